#include "ui/dialog_units.h"

#include <QApplication>
#include <QFontMetrics>

#include <algorithm>

namespace postvane {
namespace {

// value * numerator / denominator, rounded to the nearest whole number.
int scaleRounded(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

} // namespace

DialogUnits::DialogUnits() : DialogUnits(QApplication::font()) {}

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The average width over the letters A-Z and a-z, rounded up at the half.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_averageCharWidth = std::max(1, (letters / 26 + 1) / 2);
    m_charHeight = std::max(1, metrics.height());
}

int DialogUnits::x(int units) const {
    return scaleRounded(units, m_averageCharWidth, 4);
}
int DialogUnits::y(int units) const {
    return scaleRounded(units, m_charHeight, 8);
}

QRect DialogUnits::rect(int left, int top, int width, int height) const {
    return QRect(x(left), y(top), x(width), y(height));
}

QSize DialogUnits::size(int width, int height) const {
    return QSize(x(width), y(height));
}

} // namespace postvane
