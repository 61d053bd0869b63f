/*
 * Draws a property list control from a read-only PaintSnapshot: paintPropertyList builds a Painter
 * that fills the dirty area with the button colour and then paints the image box, section bar,
 * grid and status area. Each part is drawn only when its layout rectangle meets the dirty area,
 * and it is clipped to that rectangle. Geometry comes from PropertyLayout and colours from the
 * model's colour slots. Any slot left at kColorNotSet falls back to a palette role or a fixed
 * colour. statusContent and statusPlaces serve both the status painting and statusCutText, so the
 * tooltip decision measures the same text in the same rectangles that were drawn.
 */
#include "proplist/property_painter.h"

#include "platform/codepage.h"
#include "proplist/property_resources.h"
#include "proplist/qt_values.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QTextLayout>

#include <algorithm>

namespace postvane {

namespace {

// Swatch width used for colour values whose item gives a swatchWidth of 0.
constexpr int kSwatchDefault = 20;
// Pixels kept free at the right of the edited value for its edit button, for the item types that
// have one.
constexpr int kButtonRoom = 20;

// Resolves a colour slot: kColorNotSet gives the caller's fallback, and any other value is
// converted by colorFromRef.
QColor slotOr(std::uint32_t slot, const QColor& fallback) {
    return slot == kColorNotSet ? fallback : colorFromRef(slot);
}

bool isSet(std::uint32_t color) {
    return color != kColorNotSet;
}

// Maps the stored alignment code: 1 is centre, 2 is right, and every other value, including 0, is
// left.
Qt::Alignment horizontalAlignment(std::uint8_t align) {
    return align == 1 ? Qt::AlignHCenter : align == 2 ? Qt::AlignRight : Qt::AlignLeft;
}

// A one-pixel edge: light on the top and left, dark on the bottom and right
// (raised), or the other way round (sunken).
void drawEdge(QPainter& painter, const QRect& rect, bool raised, const QPalette& palette) {
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    painter.setPen(raised ? light : dark);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(raised ? dark : light);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

// The pixmap an image record names: a handle, or an index into the place's list.
const QPixmap* imageFor(std::uint8_t kind, std::uint32_t handle, std::uint32_t list) {
    // Handle 0 means no image for every kind.
    if (handle == 0)
        return nullptr;
    // Kinds other than list indexes use the handle directly in the image table.
    if (kind != kImageListIndex)
        return imageOf(handle);
    const QList<QPixmap>* images = imageListOf(list);
    // List indexes are 1-based: handle 3 picks element 2. A handle above the list size, or a list
    // handle that is not registered, gives no image.
    if (images == nullptr || handle > static_cast<std::uint32_t>(images->size()))
        return nullptr;
    return &(*images)[static_cast<int>(handle) - 1];
}

// Null or empty pixmaps are skipped; otherwise the pixmap is scaled to fill target.
void drawImage(QPainter& painter, const QPixmap* image, const QRect& target) {
    if (image != nullptr && !image->isNull())
        painter.drawPixmap(target, *image);
}

// What the status area shows: the hovered section's name and description, else
// the selected item's label and tip, else the control's status title and text.
struct StatusContent {
    QString title;
    QString text;
    const QPixmap* image = nullptr;
};

StatusContent statusContent(const PaintSnapshot& snapshot) {
    const PropertyModel& model = *snapshot.model;
    const SectionRecord* hovered = model.section(snapshot.hoverSection);
    const StoredItem* selected = model.item(model.selection());
    // A hovered section wins only when it has a description; otherwise the selected item's label
    // and tip are shown, with the image taken from the items' list (imageLists[0]). The model's
    // status title and text come last and have no image.
    if (hovered != nullptr && !hovered->info.description.view().empty())
        return {qtText(std::string(hovered->info.name.view())),
                qtText(std::string(hovered->info.description.view())),
                imageFor(hovered->info.imageKind, hovered->info.image, snapshot.imageLists[1])};
    if (selected != nullptr)
        return {qtText(selected->label), qtText(selected->tip),
                imageFor(selected->imageKind, selected->image, snapshot.imageLists[0])};
    return {qtText(model.statusTitle()), qtText(model.statusText()), nullptr};
}

QFont boldFont(const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    return bold;
}

// Where the status area's title (one line, bold) and text (wrapped) go.
struct StatusPlaces {
    QRect title;
    QRect text;
};

// Example: a 200x80 area at the origin with an image gives a title rectangle with x from 31 to 192
// and top 8. The text rectangle starts one bold 'A' height plus 6 below that top and moves back to
// x 9, so it wraps under the 16-pixel image that paintStatus draws at x 10.
StatusPlaces statusPlaces(const QRect& area, bool withImage, const QFont& font) {
    StatusPlaces places;
    places.title = area.adjusted(7, 7, -7, -7);
    if (withImage)
        places.title.adjust(24, 1, 0, 0);
    places.text = places.title;
    places.text.setTop(places.title.top() +
                       QFontMetrics(boldFont(font)).boundingRect(QStringLiteral("A")).height() + 5);
    if (withImage)
        places.text.adjust(-22, 1, 0, 0);
    return places;
}

// Shared by drawing and measuring wrapped status text, so the fit test and the drawing break lines
// the same way.
constexpr int kWrappedTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// True when the word-wrapped text, measured within the area's width, is no taller than the area.
bool wrappedTextFits(const QFont& font, const QRect& area, const QString& text) {
    return QFontMetrics(font).boundingRect(area, kWrappedTextFlags, text).height() <= area.height();
}

// Single-line check: compares the text's advance width with the area's width and ignores height.
bool lineFits(const QFont& font, const QRect& area, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text) <= area.width();
}

// Holds references to the snapshot and to its model, layout and palette for one paint pass, so it
// must not outlive the snapshot.
class Painter {
public:
    Painter(QPainter& painter, const PaintSnapshot& snapshot)
        : m_painter(painter), m_snapshot(snapshot), m_model(*snapshot.model),
          m_layout(*snapshot.layout), m_palette(snapshot.palette) {}

    // The background fill covers the whole dirty area first, so any gap between parts shows the
    // button colour. Where parts overlap, a later part draws over an earlier one.
    void paint(const QRect& area) {
        m_painter.fillRect(area, m_palette.color(QPalette::Button));
        paintPart(kPartImageBox, area, &Painter::paintImageBox);
        paintPart(kPartSectionBar, area, &Painter::paintSectionBar);
        paintPart(kPartGrid, area, &Painter::paintGrid);
        paintPart(kPartStatus, area, &Painter::paintStatus);
    }

private:
    // Skips a part whose rectangle is empty or misses the dirty area. save/restore keeps each
    // part's clip, pen, brush and font from leaking into the next part.
    void paintPart(int part, const QRect& area, void (Painter::*draw)(const QRect&)) {
        const QRect rect = toQRect(m_layout.part(m_model, part));
        if (rect.isEmpty() || !rect.intersects(area))
            return;
        m_painter.save();
        m_painter.setClipRect(rect);
        (this->*draw)(rect);
        m_painter.restore();
    }

    QColor system(QPalette::ColorRole role) const { return m_palette.color(role); }
    // Grey text is the palette's disabled Text colour.
    QColor grayText() const { return m_palette.color(QPalette::Disabled, QPalette::Text); }

    void paintImageBox(const QRect& rect) {
        const tColors& colors = m_model.colors();
        m_painter.fillRect(rect, slotOr(colors.clrImgBack, system(QPalette::Button)));
        const PropertyImage& image = m_snapshot.imageBox;
        // The image is stretched over the whole box, and its list handle comes from imageLists[2].
        drawImage(m_painter, imageFor(image.kind, image.handle, m_snapshot.imageLists[2]), rect);
    }

    // ---- section bar ----

    void paintSectionBar(const QRect& rect) {
        // Buttons come from the layout, which places them the same way for hit testing. Only
        // buttons that meet the bar are drawn, and the scroll arrows and a sunken border go on
        // top.
        const tColors& colors = m_model.colors();
        m_painter.fillRect(rect, slotOr(colors.clrSecBack, QColor(128, 128, 128)));
        for (const SectionButton& button : m_layout.sectionButtons(m_model)) {
            const QRect box = toQRect(button.rect);
            if (box.intersects(rect))
                paintSectionButton(button.section, box);
        }
        paintScrollArrows(rect);
        drawEdge(m_painter, rect.adjusted(0, 0, -1, -1), false, m_palette);
    }

    // The current section is drawn sunken, or with a two-pixel clrSecBdr border when that slot is
    // set and the section bar has focus. A hovered section that is not current is drawn raised.
    void paintSectionButton(int index, const QRect& box) {
        const tColors& colors = m_model.colors();
        const PropertySection& section = m_model.section(index)->info;
        const bool current = index == m_model.currentSection();
        if (isSet(colors.clrSecBtn))
            m_painter.fillRect(box, colorFromRef(colors.clrSecBtn));
        if (current) {
            if (isSet(colors.clrSecBdr) && m_model.focusedPane() == FocusedPane::SectionBar) {
                m_painter.setPen(QPen(colorFromRef(colors.clrSecBdr), 2));
                m_painter.drawRect(box.adjusted(1, 1, -1, -1));
            } else {
                drawEdge(m_painter, box.adjusted(0, 0, -1, -1), false, m_palette);
            }
        } else if (index == m_snapshot.hoverSection) {
            drawEdge(m_painter, box.adjusted(0, 0, -1, -1), true, m_palette);
        }
        const QFont* ownFont = fontOf(section.font);
        const QFont font = ownFont != nullptr ? *ownFont : m_snapshot.font;
        // Caption height is the font's 'A' height plus 4 pixels.
        const int captionHeight = QFontMetrics(font).boundingRect(QStringLiteral("A")).height() + 4;
        // The current section's picture and caption move 2 pixels right and down so that it looks
        // pressed.
        const int shift = current ? 2 : 0;
        const QPixmap* image = imageFor(section.imageKind, section.image, m_snapshot.imageLists[1]);
        QRect captionRect = box.translated(shift, shift);
        if (image != nullptr) {
            // Centres the 32x32 image on the box, raised by half a caption height so that image
            // and caption are centred together. Example: centre y 50 and caption height 18 give a
            // top of 50-9-16 = 25.
            const int top = box.center().y() - captionHeight / 2 - 16 + shift;
            drawImage(m_painter, image, QRect(box.center().x() - 16 + shift, top, 32, 32));
            // With an image, the caption takes the bottom 8 + captionHeight pixels of the box
            // (plus the shift), below the picture.
            captionRect.setTop(box.bottom() + 1 - (8 + captionHeight) + shift);
        }
        // When noCaption is set, only the fill, edge and image are drawn.
        if (section.noCaption != 0)
            return;
        // An empty caption falls back to the section's name.
        const std::string_view caption =
            section.caption.view().empty() ? section.name.view() : section.caption.view();
        m_painter.setFont(font);
        m_painter.setPen(slotOr(m_model.colors().clrSecText, Qt::white));
        const QString text = qtText(caption);
        m_painter.drawText(
            captionRect, Qt::AlignCenter | Qt::TextSingleLine,
            QFontMetrics(font).elidedText(text, Qt::ElideRight, captionRect.width()));
    }

    // Arrows appear only when the bar can scroll: the up arrow when the offset is past 0, the down
    // arrow when it is below maximum. Each is a 19-pixel strip inside the bar's border and is
    // drawn pressed while auto-scroll runs its way (-1 up, 1 down).
    void paintScrollArrows(const QRect& bar) {
        const int maximum = m_layout.sectionBarMaximum(m_model);
        if (maximum <= 0)
            return;
        const int offset = m_layout.sectionBarOffset();
        if (offset > 0)
            paintArrow(QRect(bar.left() + 1, bar.top() + 1, bar.width() - 2, 19), true,
                       m_snapshot.autoScroll < 0);
        if (offset < maximum)
            paintArrow(QRect(bar.left() + 1, bar.bottom() - 19, bar.width() - 2, 19), false,
                       m_snapshot.autoScroll > 0);
    }

    // Draws a raised button face; when pressed, the face is sunken and the triangle moves by
    // (1,1). The triangle is 8 wide and 4 tall around the centre and is filled in ButtonText with
    // no outline.
    void paintArrow(const QRect& rect, bool up, bool pressed) {
        m_painter.fillRect(rect, system(QPalette::Button));
        drawEdge(m_painter, rect.adjusted(0, 0, -1, -1), !pressed, m_palette);
        const QPoint centre = rect.center() + (pressed ? QPoint(1, 1) : QPoint());
        QPolygon arrow;
        if (up)
            arrow << centre + QPoint(-4, 2) << centre + QPoint(4, 2) << centre + QPoint(0, -2);
        else
            arrow << centre + QPoint(-4, -2) << centre + QPoint(4, -2) << centre + QPoint(0, 2);
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(system(QPalette::ButtonText));
        m_painter.drawPolygon(arrow);
        // The brush is reset so that later outlines in the same part are not filled.
        m_painter.setBrush(Qt::NoBrush);
    }

    // ---- grid ----

    bool customBodyWithoutRows() const {
        // True when the current section has a custom body and the model has no rows; the grid then
        // leaves out its label and value backgrounds.
        const SectionRecord* section = m_model.section(m_model.currentSection());
        return section != nullptr && section->info.customBody != 0 && m_model.rows().empty();
    }

    void paintGrid(const QRect& grid) {
        const tColors& colors = m_model.colors();
        // divider is the x of the label/value boundary, while model.divider() is the width of the
        // label column.
        const int divider = grid.left() + m_model.divider();
        if (!customBodyWithoutRows()) {
            m_painter.fillRect(QRect(grid.left(), grid.top(), m_model.divider(), grid.height()),
                               slotOr(colors.clrLblBack, system(QPalette::Button)));
            m_painter.fillRect(
                QRect(divider, grid.top(), grid.right() + 1 - divider, grid.height()),
                slotOr(colors.clrValBack, system(QPalette::Base)));
        }
        const std::vector<int>& rows = m_model.rows();
        // Rows stack down from the grid top minus the scroll position. Rows wholly above the grid
        // are skipped but still advance top, and the loop stops once a row would start below the
        // grid. Example: with scroll 30 and rows 20 high, row 0 spans -30..-10 and is skipped, and
        // row 1 spans -10..10 and is painted partly clipped.
        int top = grid.top() - m_layout.scrollPosition();
        const int selectedRow = m_model.selectedRow();
        for (std::size_t i = 0; i < rows.size() && top <= grid.bottom(); ++i) {
            const StoredItem& item = *m_model.item(rows[i]);
            const int height = m_model.itemHeight(item);
            if (top + height > grid.top()) {
                // selectedRow is 1-based, so row i is highlighted when i+1 equals it, and only
                // while the grid pane has focus and the control is focused.
                const bool highlighted = static_cast<int>(i) + 1 == selectedRow &&
                                         m_model.focusedPane() == FocusedPane::Grid &&
                                         m_snapshot.focused;
                paintRow(rows[i], item, QRect(grid.left(), top, grid.width(), height), highlighted);
            }
            top += height;
        }
    }

    // The label cell is drawn only when the divider is positive. The value cell spans from the
    // divider to the row's right edge, and grid lines go over both when the style has
    // PRPS_GRIDLINES.
    void paintRow(int index, const StoredItem& item, const QRect& row, bool highlighted) {
        if (m_model.divider() > 0)
            paintLabel(item, QRect(row.left(), row.top(), m_model.divider(), row.height()),
                       highlighted);
        const int valueLeft = row.left() + m_model.divider();
        const QRect value(valueLeft, row.top(), row.right() + 1 - valueLeft, row.height());
        paintValue(index, item, value, highlighted);
        if ((m_model.style() & PRPS_GRIDLINES) != 0)
            paintGridLines(row, highlighted);
    }

    void paintLabel(const StoredItem& item, const QRect& cell, bool highlighted) {
        const tColors& colors = m_model.colors();
        // A highlighted label is filled with the selection colour; otherwise it gets a raised edge
        // over the grid background.
        if (highlighted)
            m_painter.fillRect(cell, slotOr(colors.clrLblBackSel, system(QPalette::Highlight)));
        else
            drawEdge(m_painter, cell.adjusted(0, 0, -1, -1), true, m_palette);
        int textLeft = cell.left() + 5;
        const QPixmap* image = imageFor(item.imageKind, item.image, m_snapshot.imageLists[0]);
        // The 16x16 image needs a cell taller than 17 and a label column wider than 24. It sits 8
        // pixels in, centred vertically, and pushes the text 20 pixels further right.
        if (image != nullptr && cell.height() > 17 && m_model.divider() > 24) {
            drawImage(m_painter, image,
                      QRect(cell.left() + 8, cell.top() + cell.height() / 2 - 8, 16, 16));
            textLeft += 20;
        }
        // Text keeps 3 pixels of padding on each side. Example: a cell at x 0 with an image gives
        // textLeft 25 and a text rectangle starting at 28.
        const QRect textRect =
            QRect(textLeft, cell.top(), cell.right() + 1 - textLeft, cell.height())
                .adjusted(3, 0, -3, 0);
        // Colour precedence: disabled grey over the selected text colour over the normal label
        // colour.
        QColor color = slotOr(colors.clrLblText, system(QPalette::ButtonText));
        if (highlighted)
            color = slotOr(colors.clrLblTextSel, system(QPalette::HighlightedText));
        if (item.disabled != 0)
            color = grayText();
        m_painter.setFont(m_snapshot.font);
        m_painter.setPen(color);
        const QString text = qtText(item.label);
        const Qt::Alignment align = horizontalAlignment(item.labelAlign);
        // A label containing '\r' is treated as multi-line: carriage returns are stripped and the
        // text word-wraps from the top. Any other label is a single, vertically centred line,
        // elided with '...' at the right.
        if (item.label.find('\r') != std::string::npos) {
            QString wrapped = text;
            wrapped.remove(QLatin1Char('\r'));
            m_painter.drawText(
                textRect, align | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs, wrapped);
            return;
        }
        const QString elided =
            QFontMetrics(m_snapshot.font).elidedText(text, Qt::ElideRight, textRect.width());
        m_painter.drawText(
            textRect, align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs, elided);
    }

    // Font precedence: for a PRP_FONT item marked drawInFont with a non-empty face, the value's
    // own font; then the item's registered font; then the snapshot font.
    QFont valueFont(const StoredItem& item) const {
        if (item.type == PRP_FONT && item.values.drawInFont != 0 && item.values.font &&
            !item.values.font->face.empty())
            return toQFont(*item.values.font);
        if (const QFont* own = fontOf(item.font))
            return *own;
        return m_snapshot.font;
    }

    void paintValue(int index, const StoredItem& item, const QRect& cell, bool highlighted) {
        const tColors& colors = m_model.colors();
        // Highlighted value cells use clrValBackSel, else the item's own value background. Cells
        // that are not highlighted keep the grid's value background.
        if (highlighted) {
            if (isSet(colors.clrValBackSel))
                m_painter.fillRect(cell, colorFromRef(colors.clrValBackSel));
            else if (isSet(item.valueBackColor))
                m_painter.fillRect(cell, colorFromRef(item.valueBackColor));
        }
        int textLeft = cell.left() + 3;
        // Colour items draw a rounded swatch from x+3 to x+swatch-1, and the text starts after it.
        // Example: the default swatch of 20 at cell left 100 gives a box from x 103 to 119 and
        // text from x 123.
        if (item.type == PRP_COLOR) {
            const int swatch =
                item.values.swatchWidth == 0 ? kSwatchDefault : item.values.swatchWidth;
            const QRect box(QPoint(cell.left() + 3, cell.top() + 1),
                            QPoint(cell.left() + swatch - 1, cell.bottom() - 2));
            const std::uint32_t border =
                highlighted && isSet(colors.clrBdrSel) ? colors.clrBdrSel : colors.clrBdr;
            m_painter.setPen(slotOr(border, QColor(192, 192, 192)));
            m_painter.setBrush(colorFromRef(item.values.color));
            // Antialiasing is on only for the rounded swatch and is switched back off, so later
            // lines in this part are drawn without it.
            m_painter.setRenderHint(QPainter::Antialiasing, true);
            m_painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
            m_painter.setRenderHint(QPainter::Antialiasing, false);
            m_painter.setBrush(Qt::NoBrush);
            textLeft = cell.left() + swatch + 3;
        }
        int textRight = cell.right() + 1 - 3;
        // While this item is being edited, nothing more is painted unless buttonOnly is set, which
        // means the value stays visible. In that case the types with an edit button give up
        // kButtonRoom pixels at the right.
        if (index == m_snapshot.editedItem) {
            if (!m_snapshot.buttonOnly)
                return;
            const std::uint8_t type = item.type;
            if (type == PRP_USER || type == PRP_FOLDER || type == PRP_FILE || type == PRP_FONT ||
                type == PRP_COLOR)
                textRight -= kButtonRoom;
        }
        // Text is inset 2 pixels top and bottom; width and height are clamped at 0, so a narrow
        // cell gives an empty rectangle, never a negative one.
        const QRect textRect(textLeft, cell.top() + 2, std::max(0, textRight - textLeft),
                             std::max(0, cell.height() - 4));
        // Colour precedence: the item's valueColor, then clrValText, then the palette Text.
        // clrValTextSel overrides these when the row is highlighted, and disabled grey overrides
        // everything.
        QColor color = isSet(item.valueColor) ? colorFromRef(item.valueColor)
                                              : slotOr(colors.clrValText, system(QPalette::Text));
        if (highlighted && isSet(colors.clrValTextSel))
            color = colorFromRef(colors.clrValTextSel);
        if (item.disabled != 0)
            color = grayText();
        const QFont font = valueFont(item);
        m_painter.setFont(font);
        m_painter.setPen(color);
        // Value text comes from the snapshot's displayText callback; when no callback is set, the
        // cell shows no text.
        const QString text =
            qtText(m_snapshot.displayText ? m_snapshot.displayText(index) : std::string());
        // Memo values keep their line breaks (CRLF becomes LF) and are drawn from the top-left
        // without elision; every other value is flattened to one line.
        if (item.type == PRP_MEMO) {
            QString plain = text;
            plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            m_painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, plain);
            return;
        }
        // Folder and file paths elide in the middle so that both ends stay visible; everything
        // else elides at the right.
        const Qt::TextElideMode elide =
            item.type == PRP_FOLDER || item.type == PRP_FILE ? Qt::ElideMiddle : Qt::ElideRight;
        QString line = text;
        line.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
        m_painter.drawText(
            textRect, horizontalAlignment(item.valueAlign) | Qt::AlignVCenter | Qt::TextSingleLine,
            QFontMetrics(font).elidedText(line, elide, textRect.width()));
    }

    // Draws the divider, right and bottom lines of a row. A highlighted row with clrBdrSel set
    // also gets a top line, which boxes the selection.
    void paintGridLines(const QRect& row, bool highlighted) {
        const tColors& colors = m_model.colors();
        const std::uint32_t slot =
            highlighted && isSet(colors.clrBdrSel) ? colors.clrBdrSel : colors.clrBdr;
        m_painter.setPen(slotOr(slot, system(QPalette::Button)));
        const int divider = row.left() + m_model.divider();
        m_painter.drawLine(divider, row.top(), divider, row.bottom());
        m_painter.drawLine(row.right(), row.top(), row.right(), row.bottom());
        m_painter.drawLine(row.left(), row.bottom(), row.right(), row.bottom());
        if (highlighted && isSet(colors.clrBdrSel))
            m_painter.drawLine(row.left(), row.top(), row.right(), row.top());
    }

    // ---- status area ----

    void paintStatus(const QRect& area) {
        const tColors& colors = m_model.colors();
        m_painter.fillRect(area, slotOr(colors.clrStsBack, system(QPalette::Button)));
        drawEdge(m_painter, area.adjusted(0, 0, -1, -1), true, m_palette);
        m_painter.setPen(slotOr(colors.clrStsText, system(QPalette::ButtonText)));
        const StatusContent content = statusContent(m_snapshot);
        const StatusPlaces places = statusPlaces(area, content.image != nullptr, m_snapshot.font);
        // Same 7-pixel inset as statusPlaces; the image sits 3 pixels in from it.
        const QRect inner = area.adjusted(7, 7, -7, -7);
        drawImage(m_painter, content.image, QRect(inner.left() + 3, inner.top(), 16, 16));
        const QFont bold = boldFont(m_snapshot.font);
        m_painter.setFont(bold);
        m_painter.drawText(
            places.title, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
            QFontMetrics(bold).elidedText(content.title, Qt::ElideRight, places.title.width()));
        m_painter.setFont(m_snapshot.font);
        drawWrappedText(places.text, content.text);
    }

    // A text taller than its area (a long description in a small window) ends in
    // "..." on the last line that fits, rather than stopping mid-sentence.
    void drawWrappedText(const QRect& area, const QString& text) {
        // Text that fits is drawn in one call. Otherwise line breaks become spaces, QTextLayout
        // splits the text into area-wide lines, and each line is drawn at its baseline. The last
        // line that fits shows all remaining text, elided.
        const QFontMetrics metrics(m_painter.font());
        if (wrappedTextFits(m_painter.font(), area, text)) {
            m_painter.drawText(area, kWrappedTextFlags, text);
            return;
        }
        QString flat = text;
        flat.replace(QLatin1String("\r\n"), QLatin1String(" "))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        QTextLayout layout(flat, m_painter.font(), m_painter.device());
        // Only whole line spacings count, with at least 1 line. Example: an area 50 high with a
        // line spacing of 16 gives 3 lines.
        const int lines = std::max(1, area.height() / metrics.lineSpacing());
        layout.beginLayout();
        for (int index = 0; index < lines; ++index) {
            QTextLine line = layout.createLine();
            // Stops early when the text runs out before the line count is reached.
            if (!line.isValid())
                break;
            line.setLineWidth(area.width());
            QString shown = flat.mid(line.textStart(), line.textLength());
            if (index == lines - 1)
                shown =
                    metrics.elidedText(flat.mid(line.textStart()), Qt::ElideRight, area.width());
            m_painter.drawText(
                area.left(), area.top() + index * metrics.lineSpacing() + metrics.ascent(), shown);
        }
        layout.endLayout();
    }

    // References only: paintPropertyList uses the Painter as a temporary, so the QPainter and
    // snapshot outlive it.
    QPainter& m_painter;
    const PaintSnapshot& m_snapshot;
    const PropertyModel& m_model;
    const PropertyLayout& m_layout;
    const QPalette& m_palette;
};

} // namespace

// Converted through width and height, so the QRect covers the same pixels as the PropertyRect.
QRect toQRect(const PropertyRect& rect) {
    return QRect(rect.left, rect.top, rect.width(), rect.height());
}

// Paints nothing without both a model and a layout.
void paintPropertyList(QPainter& painter, const PaintSnapshot& snapshot, const QRect& area) {
    if (snapshot.model == nullptr || snapshot.layout == nullptr)
        return;
    Painter(painter, snapshot).paint(area);
}

// Repeats paintStatus's content and placement and reports what would be cut. The title counts as
// cut when its width overflows, and the text when its wrapped height overflows. Both are joined by
// a newline when both are cut; the result is empty when both fit, the status part is empty, or the
// model or layout is missing.
QString statusCutText(const PaintSnapshot& snapshot) {
    if (snapshot.model == nullptr || snapshot.layout == nullptr)
        return {};
    const QRect area = toQRect(snapshot.layout->part(*snapshot.model, kPartStatus));
    if (area.isEmpty())
        return {};
    const StatusContent content = statusContent(snapshot);
    const StatusPlaces places = statusPlaces(area, content.image != nullptr, snapshot.font);
    const bool titleCut = !lineFits(boldFont(snapshot.font), places.title, content.title);
    const bool textCut = !wrappedTextFits(snapshot.font, places.text, content.text);
    if (titleCut && textCut)
        return content.title + QLatin1Char('\n') + content.text;
    return titleCut ? content.title : textCut ? content.text : QString();
}

} // namespace postvane
