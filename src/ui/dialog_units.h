// dialog_units: dialog sizes given in dialog units, turned into pixels the way
// the dialogs were designed - a horizontal unit is a quarter of the dialog font's
// average character width, a vertical unit an eighth of its character height.
//
//   DialogUnits(font)          measures the font (default: the application font)
//   x(units) / y(units)        horizontal / vertical units -> pixels, rounded
//   rect(x, y, w, h)           a rectangle given in units
//   size(w, h)                 a size given in units
//   averageCharWidth() / charHeight()   the measured base units in pixels
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace postvane {

class DialogUnits {
public:
    DialogUnits();
    explicit DialogUnits(const QFont& font);

    int x(int units) const;
    int y(int units) const;
    QRect rect(int x, int y, int width, int height) const;
    QSize size(int width, int height) const;
    int averageCharWidth() const { return m_averageCharWidth; }
    int charHeight() const { return m_charHeight; }

private:
    int m_averageCharWidth = 1;
    int m_charHeight = 1;
};

} // namespace postvane
