// themed_menu_style: the style a ThemedMenu draws itself with. It measures and draws
// the menu items, the menu panel and its frame in the Classic scheme and leaves all
// else to the application style.
//
// Measuring: an item is 16 + width of (label, 8 blanks, accelerator; trimmed) + 14
// wide and max(text height, 16) + 8 high; a separator is 8 high.
// Drawing: a selected item is filled with the selection colour inside a frame of
// the frame colour; any other is white with, when the menu has pictures, a 24-pixel
// image column in the button colour. The label starts at x = 30 with its mnemonic
// underlined, the accelerator at item width - widest accelerator - 10, a separator
// is a line in the shadow colour from x = 30 at half height. The picture of the
// item's state sits at x = 3 (selected and enabled) or 4, centred vertically; a
// checked item without picture shows a check mark in a sunken 16 x 16 box at x = 5.
//
//   menuSchemeColour(role)   the Classic colours (button and shadow colours from the
//                            application palette)
// GUI thread only.
#pragma once

#include <QColor>
#include <QProxyStyle>

namespace postvane {

enum class MenuColourRole {
    Text, Background, SelectedText, SelectedBackground, SelectionFrame, GrayedText,
    ImageColumn, Separator
};
QColor menuSchemeColour(MenuColourRole role);

inline constexpr int kMenuImageColumnWidth = 24;
inline constexpr int kMenuLabelX = 30;

class ThemedMenuStyle : public QProxyStyle {
    Q_OBJECT
public:
    ThemedMenuStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr, QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace postvane
