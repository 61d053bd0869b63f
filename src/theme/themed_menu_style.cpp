// themed_menu_style: see themed_menu_style.h.
#include "theme/themed_menu_style.h"

#include "theme/themed_menu.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QStyleOption>

namespace postvane {

namespace {

// Side in pixels of a menu picture and of the check box.
constexpr int kImageSide = 16;
// Also returned as PM_MenuPanelWidth, so the panel's image column starts just inside the one-pixel
// frame.
constexpr int kMenuPanelWidth = 1;
// Returned as PM_MenuVMargin.
constexpr int kMenuVerticalMargin = 2;

const ThemedMenu* themedMenu(const QWidget* widget) {
    return qobject_cast<const ThemedMenu*>(widget);
}

// Only a ThemedMenu with at least one picture gets an image column; adopted plain submenus never
// do.
bool hasPictures(const QWidget* widget) {
    const ThemedMenu* menu = themedMenu(widget);
    return menu && menu->images().count() > 0;
}

// The classic check mark: seven columns of three pixels, falling then rising.
void drawCheckMark(QPainter& painter, const QRect& box, const QColor& colour) {
    static constexpr int kTops[] = {2, 3, 4, 3, 2, 1, 0};
    // Example: in the 14 x 14 box inside the check box, left and top are each inset by (14 - 7) /
    // 2 = 3. The tops 0..4 plus the 3-pixel bars cover rows 0..6, so the mark fills a centred 7 x
    // 7 area.
    const int left = box.left() + (box.width() - 7) / 2;
    const int top = box.top() + (box.height() - 7) / 2;
    for (int column = 0; column < 7; ++column)
        painter.fillRect(left + column, top + kTops[column], 1, 3, colour);
}

// A sunken edge: dark outer line top-left, light bottom-right, then the inner pair.
void drawSunkenBox(QPainter& painter, const QRect& box, const QColor& fill) {
    const QPalette palette = QApplication::palette();
    painter.fillRect(box, fill);
    // The top and left lines stop one pixel short, so the bottom and right lines own the corners.
    // The outer pass uses Mid and Light, and the inner pass, one pixel in, uses Shadow and
    // Midlight.
    const auto frame = [&painter](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.fillRect(r.left(), r.top(), r.width() - 1, 1, topLeft);
        painter.fillRect(r.left(), r.top(), 1, r.height() - 1, topLeft);
        painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
        painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
    };
    frame(box, palette.color(QPalette::Mid), palette.color(QPalette::Light));
    frame(box.adjusted(1, 1, -1, -1), palette.color(QPalette::Shadow), palette.color(QPalette::Midlight));
}

void drawSubmenuArrow(QPainter& painter, int right, int middle, const QColor& colour) {
    // Each step moves one pixel right and one down while the bar shrinks by two. Heights 7, 5, 3
    // and 1 form a right-pointing triangle whose tip is at right - 5 on the middle row.
    for (int step = 0; step < 4; ++step)
        painter.fillRect(right - 8 + step, middle - 3 + step, 1, 7 - 2 * step, colour);
}

MenuImageState imageState(bool selected, bool grayed) {
    // Grayed wins over selected, so a highlighted disabled item (allowed by styleHint) gets the
    // DisabledHighlighted picture.
    if (grayed) return selected ? MenuImageState::DisabledHighlighted : MenuImageState::Disabled;
    return selected ? MenuImageState::Highlighted : MenuImageState::Normal;
}

void drawBackground(QPainter& painter, const QRect& rect, bool selected, bool column) {
    // The selection fill covers the image column. The rect is shrunk by one on the right and
    // bottom so the 1-pixel frame stays inside the item.
    if (selected) {
        painter.fillRect(rect, menuSchemeColour(MenuColourRole::SelectedBackground));
        painter.setPen(menuSchemeColour(MenuColourRole::SelectionFrame));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        return;
    }
    painter.fillRect(rect, menuSchemeColour(MenuColourRole::Background));
    // Unselected items repaint the column from their own left edge, so it continues the panel's
    // column.
    if (column)
        painter.fillRect(QRect(rect.left(), rect.top(), kMenuImageColumnWidth, rect.height()),
                         menuSchemeColour(MenuColourRole::ImageColumn));
}

void drawMenuItem(const QStyleOptionMenuItem& option, QPainter& painter, const QWidget* widget) {
    const ThemedMenu* menu = themedMenu(widget);
    const QRect rect = option.rect;
    const int height = rect.height();
    const bool selected = option.state & QStyle::State_Selected;
    const bool grayed = !(option.state & QStyle::State_Enabled);
    const bool checked = option.checkType != QStyleOptionMenuItem::NotCheckable && option.checked;
    const MenuItemText text = parseMenuItemText(option.text);
    // An empty label also draws a separator, so a provider can show a command as a line by
    // answering "".
    const bool separator =
        option.menuItemType == QStyleOptionMenuItem::Separator || text.label.isEmpty();

    painter.save();
    painter.setFont(option.font);
    // Separators never show the selection, even when Qt marks them selected.
    drawBackground(painter, rect, selected && !separator, hasPictures(widget));
    if (separator) {
        // The line starts at the label x, leaving the image column clear.
        painter.fillRect(rect.left() + kMenuLabelX, rect.top() + height / 2,
                         rect.width() - kMenuLabelX, 1, menuSchemeColour(MenuColourRole::Separator));
        painter.restore();
        return;
    }

    const QColor textColour = grayed ? menuSchemeColour(MenuColourRole::GrayedText)
                                     : menuSchemeColour(selected ? MenuColourRole::SelectedText
                                                                 : MenuColourRole::Text);
    // Used to fill the inside of the check box, so the box matches the item background.
    const QColor fill = menuSchemeColour(selected ? MenuColourRole::SelectedBackground
                                                  : MenuColourRole::Background);
    painter.setPen(textColour);
    const int textFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.drawText(QRect(rect.left() + kMenuLabelX, rect.top(), rect.width() - kMenuLabelX, height),
                     textFlags | Qt::TextShowMnemonic, text.label.trimmed());
    if (!text.accelerator.isEmpty()) {
        // The menu-wide widest accelerator lines up every accelerator. A plain submenu has no
        // ThemedMenu and uses this item's own width. Example: item width 200 and widest 60 put the
        // accelerator at 200 - 60 - 10 = 130 from the item's left.
        const int widest = menu ? menu->widestAccelerator(painter.fontMetrics())
                                : painter.fontMetrics().horizontalAdvance(text.accelerator);
        const int x = rect.width() - widest - 10;
        painter.drawText(QRect(rect.left() + x, rect.top(), rect.width() - x, height),
                         textFlags, text.accelerator);
    }

    const QPixmap picture =
        menu ? menu->images().picture(text.image, imageState(selected, grayed)) : QPixmap();
    const int imageTop = rect.top() + height / 2 - kImageSide / 2;
    if (!picture.isNull()) {
        // A selected, enabled picture shifts one pixel left.
        const int x = selected && !grayed ? 3 : 4;
        painter.drawPixmap(QRect(rect.left() + x, imageTop, kImageSide, kImageSide), picture);
    } else if (checked) {
        const QRect box(rect.left() + 5, imageTop, kImageSide, kImageSide);
        drawSunkenBox(painter, box, fill);
        drawCheckMark(painter, box.adjusted(1, 1, -1, -1), textColour);
    }
    if (option.menuItemType == QStyleOptionMenuItem::SubMenu)
        drawSubmenuArrow(painter, rect.right() - 2, rect.top() + height / 2, textColour);
    painter.restore();
}

} // namespace

QColor menuSchemeColour(MenuColourRole role) {
    switch (role) {
    case MenuColourRole::Text:
    // Text and selected text are both black; only the background changes on selection.
    case MenuColourRole::SelectedText: return QColor(0, 0, 0);
    case MenuColourRole::Background: return QColor(255, 255, 255);
    case MenuColourRole::SelectedBackground: return QColor(189, 236, 207);
    case MenuColourRole::SelectionFrame: return QColor(49, 198, 105);
    case MenuColourRole::GrayedText: return QColor(192, 192, 192);
    case MenuColourRole::ImageColumn:
        // The palette is read on every call, so the column and separator follow palette changes at
        // the next draw.
        return QApplication::palette().color(QPalette::Active, QPalette::Button);
    case MenuColourRole::Separator:
        return QApplication::palette().color(QPalette::Active, QPalette::Dark);
    }
    // Reached only for a value outside the enum; gives an invalid colour.
    return {};
}

ThemedMenuStyle::ThemedMenuStyle() = default;

void ThemedMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    if (element == PE_PanelMenu) {
        painter->fillRect(option->rect, menuSchemeColour(MenuColourRole::Background));
        // The column is offset by the panel width, so the frame's left line stays visible.
        if (hasPictures(widget))
            painter->fillRect(QRect(option->rect.left() + kMenuPanelWidth, option->rect.top(),
                                    kMenuImageColumnWidth, option->rect.height()),
                              menuSchemeColour(MenuColourRole::ImageColumn));
        return;
    }
    if (element == PE_FrameMenu) {
        painter->save();
        // The frame uses the separator colour, the palette's Dark.
        painter->setPen(menuSchemeColour(MenuColourRole::Separator));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ThemedMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // Scroller and tear-off items are left to the base style.
    if (item && element == CE_MenuItem &&
        item->menuItemType != QStyleOptionMenuItem::Scroller &&
        item->menuItemType != QStyleOptionMenuItem::TearOff) {
        drawMenuItem(*item, *painter, widget);
        return;
    }
    if (item && element == CE_MenuEmptyArea) {
        // The empty area is painted as the panel, so the background and image column continue
        // below the last item.
        drawPrimitive(PE_PanelMenu, option, painter, widget);
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QSize ThemedMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                        const QSize& size, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type != CT_MenuItem || !item || item->menuItemType == QStyleOptionMenuItem::Scroller ||
        item->menuItemType == QStyleOptionMenuItem::TearOff)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const MenuItemText text = parseMenuItemText(item->text);
    // Eight blanks hold the gap between label and accelerator. Trimming stops an item without an
    // accelerator from counting them. Example: "&Open" with "" measures only "&Open".
    const QString measured = (text.label + QString(8, QLatin1Char(' ')) + text.accelerator).trimmed();
    // A separator keeps a width of 1: Qt leaves out items of no size at all.
    if (item->menuItemType == QStyleOptionMenuItem::Separator || measured.isEmpty())
        return {1, 8};
    const QFontMetrics& metrics = item->fontMetrics;
    // 16 on the left and 14 on the right around the measured text; example: text 100 pixels wide
    // gives 130.
    const int width = 16 + metrics.horizontalAdvance(measured) + 14;
    // Example: a font 13 pixels high gives max(13, 16) + 8 = 24; one 20 high gives 28.
    const int height = std::max(std::max(metrics.height(), 16) + 8, 16);
    return {width, height};
}

int ThemedMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                 const QWidget* widget) const {
    switch (metric) {
    case PM_MenuPanelWidth: return kMenuPanelWidth;
    // No horizontal margin, so items span the panel from edge to edge.
    case PM_MenuHMargin: return 0;
    case PM_MenuVMargin: return kMenuVerticalMargin;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int ThemedMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
    // Grayed items can be highlighted, as in the classic menus; they do nothing.
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

} // namespace postvane
