// PropertyList, second half: editing, the choosers, the keyboard and the mouse.
#include "platform/codepage.h"
#include "proplist/property_choosers.h"
#include "proplist/property_list.h"
#include "proplist/property_painter.h"
#include "proplist/property_resources.h"
#include "proplist/qt_values.h"
#include "proplist/user_callback.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

namespace postvane {

namespace {

// Pixels on either side of the divider, or of a sizable row's bottom edge, in which `hotSpot`
// reports a drag spot.
constexpr int kHotDistance = 3;
// An editor opens only if the value column keeps this many pixels: with a grid 200 wide, a divider
// at 180 fails, since 200 - 25 = 175 < 180.
constexpr int kMinimumValueWidth = 25;
// Pixels moved by one Shift+arrow step, both for the divider and for a row's height.
constexpr int kDividerStep = 5;

// For these types, one click in the value column opens an editor even on a row that was not yet
// selected (see `mousePressEvent`).
bool isButtonType(std::uint8_t type) {
    return type == PRP_USER || type == PRP_FONT || type == PRP_COLOR;
}

// The first colour not equal to `kColorNotSet` wins, so the list order sets the priority;
// `fallback` is used only when all are unset.
QColor firstSet(std::initializer_list<std::uint32_t> colors, const QColor& fallback) {
    for (std::uint32_t color : colors)
        if (color != kColorNotSet)
            return colorFromRef(color);
    return fallback;
}

} // namespace

// ---- starting and ending an edit ----

int PropertyList::editItem(long long item) {
    // `true` switches to the item's section first. An item that cannot be listed returns 0 without
    // an edit.
    if (m_model.selectItem(item, true) == 0)
        return 0;
    return beginEdit();
}

// Opens an editor on the selected row after closing any open edit without accepting it. Returns 1
// only when the edit still belongs to that item after the `PRPN_BEGINEDIT` handler runs. A handler
// that ends or moves the edit makes it return 0.
int PropertyList::beginEdit() {
    endEdit(false);
    const int row = m_model.selectedRow();
    const StoredItem* item = m_model.item(m_model.itemOfRow(row));
    // No selection, a disabled item or a hidden item gives no edit.
    if (item == nullptr || item->disabled != 0 || item->hidden != 0)
        return 0;
    const PropertyRect grid = layout().part(m_model, kPartGrid);
    if (grid.width() - kMinimumValueWidth < m_model.divider())
        return 0;
    // The row is scrolled into view first, so that the row rectangle taken next is already in
    // scrolled coordinates.
    m_layout.bringRowIntoView(m_model, row);
    syncScrollBar();
    PropertyRect rect = m_layout.rowRect(m_model, row);
    // A row cut by the grid's bottom edge gets a shortened editor that stays inside the grid.
    if (rect.bottom > grid.bottom)
        rect.bottom = grid.bottom - 1;
    const QPoint origin = clientArea().topLeft();
    // The editor spans from the divider to the grid's right edge, in widget coordinates: with the
    // client origin at x 2, grid.left 0 and divider 100, x0 is 102.
    EditorGeometry geometry;
    geometry.x0 = origin.x() + grid.left + m_model.divider();
    geometry.width = grid.right - (grid.left + m_model.divider());
    geometry.top = origin.y() + rect.top;
    geometry.height = rect.height();
    geometry.gridRight = origin.x() + grid.right;
    const tColors& colors = m_model.colors();
    // The item's own colours win, then the list's selected-value colours, then its plain value
    // colours, then the palette.
    const QColor text = firstSet({item->valueColor, colors.clrValTextSel, colors.clrValText},
                                 palette().color(QPalette::Text));
    const QColor background =
        firstSet({item->valueBackColor, colors.clrValBackSel, colors.clrValBack},
                 palette().color(QPalette::Base));
    const QFont* own = fontOf(item->font);
    const int index = m_model.itemOfRow(row);
    // The edited item is set before the editor opens and before the notification, so handlers see
    // the edit as active.
    m_editedItem = index;
    m_buttonOnly =
        m_editors->open(*item, geometry, m_model.style(), own ? *own : m_font, text, background);
    update();
    m_model.notify(PRPN_BEGINEDIT, index);
    return m_editedItem == index ? 1 : 0;
}

int PropertyList::endEdit(bool accept) {
    // Returns 0 when nothing is being edited. The field is cleared before anything else, so nested
    // calls from handlers or focus changes find nothing to end.
    if (m_editedItem == 0)
        return 0;
    const int item = m_editedItem;
    m_editedItem = 0;
    if (accept) {
        // If the item was removed meanwhile, the value in the editor is dropped. Otherwise it is
        // taken and then clamped to the item's limits.
        if (StoredItem* stored = m_model.mutableItem(item)) {
            m_editors->takeValue(*stored);
            clampItemValue(*stored);
        }
    }
    // Focus returns to the list only if it was inside the list or its editors, so closing the
    // editor does not take the focus from elsewhere.
    if (ownsWidget(QApplication::focusWidget()))
        setFocus();
    m_editors->close();
    m_buttonOnly = true;
    update();
    // The end notification carries 1 on accept and 0 on cancel. A value change is reported on
    // every accept, whether or not the value differs.
    m_model.notify(PRPN_ENDEDIT, item, accept ? 1 : 0);
    if (accept)
        m_model.notify(PRPN_ITEMCHANGED, item, PRPF_VALUE);
    return 1;
}

// ---- editor host ----

void PropertyList::editorAccept() {
    endEdit(true);
}
void PropertyList::editorCancel() {
    endEdit(false);
}

void PropertyList::editorMove(int delta) {
    // The row count and the row are read before the edit ends, and the move wraps: with 5 rows, 5
    // + 1 goes to 1 and 1 - 1 goes to 5.
    const int count = static_cast<int>(m_model.rows().size());
    const int row = m_model.selectedRow();
    endEdit(true);
    if (count == 0)
        return;
    int next = row + delta;
    if (next < 1)
        next = count;
    else if (next > count)
        next = 1;
    m_model.selectRow(next);
    beginEdit();
}

// Bounds may be given either way round; min 10 and max 0 give the range 0..10. The sum is taken in
// `long long`, so it cannot overflow before the clamp: 9 + 5 becomes 10. A step that changes
// nothing sends nothing.
void PropertyList::editorSpin(int delta, bool notify) {
    StoredItem* item = m_model.mutableItem(m_editedItem);
    if (item == nullptr)
        return;
    ItemTypeValues& values = item->values;
    const std::int32_t low = std::min(values.minimum, values.maximum);
    const std::int32_t high = std::max(values.minimum, values.maximum);
    const long long next = std::clamp<long long>(values.number + delta, low, high);
    if (next == values.number)
        return;
    values.number = static_cast<std::int32_t>(next);
    m_editors->setSpinValue(values.number);
    update();
    if (notify)
        m_model.notify(PRPN_ITEMCHANGED, m_editedItem, PRPF_VALUE);
}

void PropertyList::editorTab(bool backward) {
    // With `PRPS_TABITEMS`, Tab accepts the edit and opens the next row; otherwise the focus
    // leaves the control.
    if ((m_model.style() & PRPS_TABITEMS) != 0)
        editorMove(backward ? -1 : 1);
    else
        focusNeighbour(backward);
}

QStringList PropertyList::editorWords(int list) const {
    // Empty pieces from repeated spaces are skipped. An unknown list number gives no words.
    QStringList words;
    for (const QString& word :
         QString::fromStdString(std::string(m_model.wordList(list))).split(QLatin1Char(' ')))
        if (!word.isEmpty())
            words << word;
    return words;
}

void PropertyList::editorButton() {
    const int item = m_editedItem;
    if (item != 0)
        runChooser(item);
}

// User items run their callback with a copy of the text. `m_callbackRunning` blocks a nested run,
// and a nonzero result accepts the edit. Every dialog sets `m_chooserOpen`, so `focusChanged` does
// not end the edit while the dialog holds the focus. After any dialog, the result applies only if
// this item is still being edited.
void PropertyList::runChooser(int index) {
    const StoredItem* item = m_model.item(index);
    if (item == nullptr)
        return;
    const std::uint8_t type = item->type;
    const ItemTypeValues values = item->values; // a copy: the dialog may change the item
    // Dialogs are owned by the parent widget when there is one.
    QWidget* owner = parentWidget() != nullptr ? parentWidget() : this;
    if (type == PRP_USER) {
        if (m_callbackRunning || !isCallableUserCallback(values.callback))
            return;
        std::string text = values.text;
        m_callbackRunning = m_chooserOpen = true;
        const long changed = callUserCallback(values.callback, this, index, kUserCommandButton,
                                              text.data(), text.size());
        m_callbackRunning = m_chooserOpen = false;
        if (m_editedItem == index)
            endEdit(changed != 0);
        return;
    }
    m_chooserOpen = true;
    // A chosen path goes into the editor's text, and the edit stays open for further typing. A
    // cancelled or empty choice keeps the current text.
    if (type == PRP_FOLDER || type == PRP_FILE) {
        const std::string current = postvane::pathText(m_editors->pathText());
        const std::optional<std::string> chosen =
            type == PRP_FOLDER
                ? propertyChoosers().chooseFolder(this, values.prompt, current)
                : propertyChoosers().chooseFile(owner, values.filter, values.save != 0, current);
        m_chooserOpen = false;
        if (m_editedItem != index)
            return;
        if (chosen && !chosen->empty())
            m_editors->setPathText(qtPath(*chosen));
        m_editors->focusPath();
        return;
    }
    bool accepted = false;
    // A chosen font is stored, the row refitted and the list laid out again. A chosen colour is
    // stored directly. Either one ends the edit as accepted; a cancelled dialog ends it as
    // cancelled.
    if (type == PRP_FONT) {
        const std::optional<FontDescription> font =
            propertyChoosers().chooseFont(owner, values.font, values.fixedPitch != 0, screenDpi());
        m_chooserOpen = false;
        StoredItem* stored = m_model.mutableItem(index);
        if (font && stored != nullptr && m_editedItem == index) {
            stored->values.font = *font;
            m_model.refitFontRow(*stored);
            layOut(true);
            accepted = true;
        }
    } else if (type == PRP_COLOR) {
        const std::optional<std::uint32_t> color =
            propertyChoosers().chooseColor(owner, values.color);
        m_chooserOpen = false;
        StoredItem* stored = m_model.mutableItem(index);
        if (color && stored != nullptr && m_editedItem == index) {
            stored->values.color = *color;
            accepted = true;
        }
    }
    // Also reached by types with no dialog, which end their edit as cancelled.
    m_chooserOpen = false;
    if (m_editedItem == index)
        endEdit(accepted);
}

// ---- focus ----

bool PropertyList::ownsWidget(const QWidget* widget) const {
    // The editors count as part of the list, so moving the focus between the grid and an editor is
    // not a focus change.
    return widget != nullptr && (widget == this || m_editors->owns(widget));
}

void PropertyList::focusChanged(QWidget* old, QWidget* now) {
    // Only crossings in or out of the list matter. Leaving the list accepts the edit, except while
    // a chooser is open.
    const bool wasInside = ownsWidget(old);
    const bool isInside = ownsWidget(now);
    if (wasInside == isInside)
        return;
    if (isInside) {
        update();
        m_model.notify(NM_SETFOCUS, 0);
        return;
    }
    if (m_chooserOpen)
        return;
    endEdit(true);
    update();
    m_model.notify(NM_KILLFOCUS, 0);
}

void PropertyList::focusNeighbour(bool backward) {
    // Walks the focus chain, skipping the list's own editors and any widget that does not take Tab
    // focus, is disabled or is hidden. Stops on returning to the list or after 10000 steps.
    QWidget* widget = this;
    for (int guard = 0; guard < 10000; ++guard) {
        widget = backward ? widget->previousInFocusChain() : widget->nextInFocusChain();
        if (widget == nullptr || widget == this)
            return;
        if (!ownsWidget(widget) && (widget->focusPolicy() & Qt::TabFocus) != 0 &&
            widget->isEnabled() && widget->isVisible()) {
            widget->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    }
}

// ---- keyboard in the grid and the section bar ----

// The whole text of a label or value that its cell cuts, as a tooltip; nothing for
// a text that fits (padding as property_painter draws it).
QString PropertyList::cutTextAt(const QPoint& point) {
    // The status area's cut text takes priority; otherwise the label or value under the point is
    // checked.
    const PropertyLayout& geometry = layout();
    if (toQRect(geometry.part(m_model, kPartStatus)).contains(point))
        return statusCutText(paintSnapshot());
    const int row = geometry.hitTestRow(m_model, point.x(), point.y(), HitZone::Row);
    const StoredItem* item = row != 0 ? m_model.item(m_model.itemOfRow(row)) : nullptr;
    if (item == nullptr)
        return {};
    const PropertyRect grid = geometry.part(m_model, kPartGrid);
    const int divider = grid.left + m_model.divider();
    const bool onLabel = point.x() < divider;
    const QString text = qtText(onLabel ? item->label : valueDisplayText(m_model.itemOfRow(row)));
    // With the divider at 100 and an image, a label has 100 - 11 - 20 = 69 pixels of room. A value
    // has the column width less 6.
    const int room =
        onLabel ? m_model.divider() - 11 - (item->image != 0 ? 20 : 0) : grid.right - divider - 6;
    // A text containing a carriage return never gets this tooltip.
    if (text.contains(QLatin1Char('\r')) || QFontMetrics(m_font).horizontalAdvance(text) <= room)
        return {};
    return text;
}

// Tooltips show only cut text and are hidden otherwise. Tab and Backtab go to `keyPressEvent`
// before `QWidget::event` can use them to move the focus.
bool PropertyList::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = cutTextAt(clientPoint(help->pos()));
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void PropertyList::moveSelectionTo(int row) {
    // An empty list selects nothing; otherwise the row is clamped to 1..count. An editor opens
    // only when the selection actually changed and `PRPS_CLICKEDIT` is set.
    const int count = static_cast<int>(m_model.rows().size());
    row = count == 0 ? 0 : std::clamp(row, 1, count);
    if (m_model.selectRow(row) && row != 0 && (m_model.style() & PRPS_CLICKEDIT) != 0)
        beginEdit();
}

void PropertyList::stepSection(int direction, bool toEnd) {
    // Steps through visible sections only, without wrapping. With visible sections {1, 3, 4} and 3
    // current, +1 gives 4, and +1 from 4 does nothing. A current section that is hidden or unset
    // moves to the first visible one.
    std::vector<int> visible;
    for (int section = 1; section <= m_model.sectionCount(); ++section)
        if (m_model.section(section)->info.hidden == 0)
            visible.push_back(section);
    if (visible.empty())
        return;
    if (toEnd) {
        m_model.setCurrentSection(direction < 0 ? visible.front() : visible.back());
        return;
    }
    const auto current = std::find(visible.begin(), visible.end(), m_model.currentSection());
    if (current == visible.end()) {
        m_model.setCurrentSection(visible.front());
        return;
    }
    const long position = (current - visible.begin()) + direction;
    if (position >= 0 && position < static_cast<long>(visible.size()))
        m_model.setCurrentSection(visible[static_cast<std::size_t>(position)]);
}

// Returns false for any other key, so the caller passes it on to `QWidget`.
bool PropertyList::handleSectionBarKey(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Backtab:
        stepSection(-1, false);
        return true;
    case Qt::Key_Down:
    case Qt::Key_Tab:
        stepSection(1, false);
        return true;
    case Qt::Key_Home:
        stepSection(-1, true);
        return true;
    case Qt::Key_End:
        stepSection(1, true);
        return true;
    default:
        return false;
    }
}

// Each key the grid pane acts on returns true; other keys return false.
bool PropertyList::handleGridKey(int key, Qt::KeyboardModifiers modifiers) {
    const int count = static_cast<int>(m_model.rows().size());
    const int row = m_model.selectedRow();
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    const PropertyRect grid = layout().part(m_model, kPartGrid);
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        StoredItem* item = m_model.mutableItem(m_model.itemOfRow(row));
        // Shift+Up on a sizable row makes it 5 pixels shorter, from 20 to 15, within
        // 1..`kMaximumRowHeight`. With no selection, either arrow selects row 1.
        if (shift && item != nullptr && item->sizable != 0 &&
            (m_model.style() & PRPS_SIZEDIVIDER) != 0) {
            const int step = key == Qt::Key_Up ? -kDividerStep : kDividerStep;
            item->height = std::clamp(m_model.itemHeight(*item) + step, 1, kMaximumRowHeight);
            layOut(true);
            m_model.notify(PRPN_ITEMCHANGED, m_model.itemOfRow(row), PRPF_HEIGHT);
            return true;
        }
        moveSelectionTo(row == 0 ? 1 : row + (key == Qt::Key_Up ? -1 : 1));
        return true;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The page is the grid height, at least 1. After scrolling, Page Up selects the top row.
        // Page Down selects the bottom row, or the last row when the rows end above the grid's
        // bottom.
        const int page = std::max(1, grid.height());
        m_layout.setScrollPosition(m_model, m_layout.scrollPosition() +
                                                (key == Qt::Key_PageUp ? -page : page));
        syncScrollBar();
        update();
        if (key == Qt::Key_PageUp) {
            moveSelectionTo(m_layout.hitTestRow(m_model, grid.left, grid.top, HitZone::Row));
        } else {
            const int bottom =
                m_layout.hitTestRow(m_model, grid.left, grid.bottom - 1, HitZone::Row);
            moveSelectionTo(bottom != 0 ? bottom : count);
        }
        return true;
    }
    case Qt::Key_Home:
        // Home and End select the first or last row, then scroll fully to that end.
        moveSelectionTo(1);
        m_layout.setScrollPosition(m_model, 0);
        syncScrollBar();
        update();
        return true;
    case Qt::Key_End:
        moveSelectionTo(count);
        m_layout.setScrollPosition(m_model, m_layout.scrollMaximum(m_model));
        syncScrollBar();
        update();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter with no selection is reported to the owner; otherwise it opens the editor.
        if (row == 0)
            m_model.notify(NM_RETURN, 0);
        else
            beginEdit();
        return true;
    case Qt::Key_Escape:
        // Escape clears the selection.
        m_model.selectRow(0);
        return true;
    case Qt::Key_Tab:
    // Reached only with `PRPS_TABITEMS`, since `handleControlKey` sends Tab elsewhere otherwise.
    // It wraps like `editorMove`, and Shift+Tab also counts as backward.
    case Qt::Key_Backtab: {
        if (count == 0)
            return true;
        const bool backward = key == Qt::Key_Backtab || shift;
        int next = row + (backward ? -1 : 1);
        if (next < 1)
            next = count;
        else if (next > count)
            next = 1;
        moveSelectionTo(next);
        return true;
    }
    default:
        return false;
    }
}

void PropertyList::keyPressEvent(QKeyEvent* event) {
    // A key an editor leaves alone (Shift, Ctrl, a function key ...) travels up to
    // the control; it belongs to the editor and must not end the edit.
    const QWidget* focus = QApplication::focusWidget();
    // The key is swallowed, leaving the edit open.
    if (focus != nullptr && focus != this && m_editors->owns(focus)) {
        event->accept();
        return;
    }
    handleControlKey(event);
}

// Any key that reaches the control first cancels an open edit, discarding the typed value.
void PropertyList::handleControlKey(QKeyEvent* event) {
    endEdit(false);
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const std::uint8_t style = m_model.style();
    const bool gridPane = m_model.focusedPane() == FocusedPane::Grid;
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && (style & PRPS_TABITEMS) == 0) {
        focusNeighbour(key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier) != 0);
        return;
    }
    // Shift+Left/Right in the grid moves the divider by 5, within 1..grid width. Otherwise, with
    // both the section bar and the list, these keys switch panes. Entering the grid with nothing
    // selected selects the first row.
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        const bool right = key == Qt::Key_Right;
        if (gridPane && (modifiers & Qt::ShiftModifier) != 0 && (style & PRPS_SIZEDIVIDER) != 0) {
            const int width = layout().part(m_model, kPartGrid).width();
            const int divider = m_model.divider() + (right ? kDividerStep : -kDividerStep);
            m_model.setDivider(std::clamp(divider, 1, std::max(1, width)));
        } else if ((style & PRPS_SECTIONBAR) != 0 && (style & PRPS_LIST) != 0) {
            m_model.setFocusedPane(gridPane ? FocusedPane::SectionBar : FocusedPane::Grid);
            if (!gridPane && m_model.selection() == 0 && !m_model.rows().empty())
                moveSelectionTo(1);
            update();
        }
        return;
    }
    const bool handled = gridPane ? handleGridKey(key, modifiers) : handleSectionBarKey(key);
    // Keys that neither pane uses go to the default handler.
    if (!handled)
        QWidget::keyPressEvent(event);
}

void PropertyList::wheelEvent(QWheelEvent* event) {
    // Each wheel event moves the selection by one row, whatever its size. Scrolling toward the
    // user acts as Down. It also cancels an open edit, because it goes through `handleControlKey`.
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return;
    QKeyEvent key(QEvent::KeyPress, delta < 0 ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
    handleControlKey(&key);
    event->accept();
}

// ---- mouse ----

QPoint PropertyList::clientPoint(const QPointF& position) const {
    // Converts widget coordinates into the client-area coordinates that the layout uses.
    return position.toPoint() - clientArea().topLeft();
}

PropertyList::Drag PropertyList::hotSpot(const QPoint& point, int* rowItem) const {
    // There is no drag spot without `PRPS_SIZEDIVIDER` or while an edit is open.
    if ((m_model.style() & PRPS_SIZEDIVIDER) == 0 || m_editedItem != 0)
        return Drag::None;
    const PropertyLayout& geometry = layout();
    const PropertyRect grid = geometry.part(m_model, kPartGrid);
    const int row = geometry.hitTestRow(m_model, point.x(), point.y(), HitZone::Row);
    if (row != 0 && std::abs(point.x() - (grid.left + m_model.divider())) <= kHotDistance)
        return Drag::Divider;
    // The row under the point and the row above it are both tried. With row 2's bottom at y 40, a
    // point at y 42 lies in row 3 but still grabs row 2's edge.
    for (int candidate : {row, row - 1}) {
        const StoredItem* item = m_model.item(m_model.itemOfRow(candidate));
        if (item == nullptr || item->sizable == 0)
            continue;
        const PropertyRect rect = geometry.rowRect(m_model, candidate);
        if (std::abs(point.y() - rect.bottom) <= kHotDistance &&
            grid.contains(point.x(), point.y())) {
            if (rowItem != nullptr)
                *rowItem = m_model.itemOfRow(candidate);
            return Drag::RowEdge;
        }
    }
    return Drag::None;
}

void PropertyList::mousePressEvent(QMouseEvent* event) {
    const QPoint point = clientPoint(event->position());
    // Only the left button is handled here.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A press accepts any open edit first.
    endEdit(true);
    setFocus(Qt::MouseFocusReason);
    const PropertyLayout& geometry = layout();
    const PropertyRect grid = geometry.part(m_model, kPartGrid);
    if (geometry.part(m_model, kPartSectionBar).contains(point.x(), point.y())) {
        pressSectionBar(point);
    } else if (grid.contains(point.x(), point.y())) {
        m_model.setFocusedPane(FocusedPane::Grid);
        int rowItem = 0;
        m_drag = hotSpot(point, &rowItem);
        m_dragItem = rowItem;
        if (m_drag == Drag::None) {
            const int row = geometry.hitTestRow(m_model, point.x(), point.y(), HitZone::Row);
            if (row != 0) {
                const bool wasSelected = row == m_model.selectedRow();
                m_model.selectRow(row);
                const StoredItem* item = m_model.item(m_model.itemOfRow(row));
                const bool inValue = point.x() >= grid.left + m_model.divider();
                // The editor opens on any click with `PRPS_CLICKEDIT`. Otherwise it needs a click
                // in the value column of a row that was already selected, or of a button-type
                // item.
                if ((m_model.style() & PRPS_CLICKEDIT) != 0 ||
                    (inValue && item != nullptr && (wasSelected || isButtonType(item->type))))
                    beginEdit();
            }
        }
        update();
    }
    // Every left press is reported, even one outside the grid and the section bar.
    m_model.notify(NM_CLICK, 0);
}

void PropertyList::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = clientPoint(event->position());
    // The point is kept for `hoverTick`.
    m_mousePoint = point;
    const PropertyRect grid = layout().part(m_model, kPartGrid);
    if (m_drag == Drag::Divider) {
        // The divider follows the mouse, held within 1..grid width - 1.
        m_model.setDivider(std::clamp(point.x() - grid.left, 1, std::max(1, grid.width() - 1)));
        return;
    }
    if (m_drag == Drag::RowEdge) {
        // The drag stops if the item was removed or is no longer listed. Otherwise the height is
        // the mouse's distance below the row's top, and each move reports the change.
        StoredItem* item = m_model.mutableItem(m_dragItem);
        const int row = m_model.rowOfItem(m_dragItem);
        if (item == nullptr || row == 0) {
            m_drag = Drag::None;
            return;
        }
        const int top = m_layout.rowRect(m_model, row).top;
        item->height = std::clamp(point.y() - top, 1, kMaximumRowHeight);
        layOut(true);
        m_model.notify(PRPN_ITEMCHANGED, m_dragItem, PRPF_HEIGHT);
        return;
    }
    // Without a drag, the cursor shows which drag a press would start. Entering the section bar
    // starts the hover timer and checks the hover at once.
    const Drag hot = hotSpot(point, nullptr);
    if (hot == Drag::Divider)
        setCursor(Qt::SizeHorCursor);
    else if (hot == Drag::RowEdge)
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
    if (layout().part(m_model, kPartSectionBar).contains(point.x(), point.y()) &&
        !m_hoverTimer.isActive()) {
        m_hoverTimer.start();
        hoverTick();
    }
}

void PropertyList::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // Right-button releases are only reported.
        m_model.notify(NM_RCLICK, 0);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // A row-edge drag sends one last height report when it ends. Releasing also stops any arrow
    // autoscroll in the section bar.
    if (m_drag == Drag::RowEdge)
        m_model.notify(PRPN_ITEMCHANGED, m_dragItem, PRPF_HEIGHT);
    m_drag = Drag::None;
    m_dragItem = 0;
    if (m_autoScroll != 0) {
        m_autoScroll = 0;
        m_autoScrollTimer.stop();
        update();
    }
}

void PropertyList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        m_model.notify(NM_RDBLCLK, 0);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // A double click on the divider fits it to the labels, and every left double click is
    // reported.
    if (hotSpot(clientPoint(event->position()), nullptr) == Drag::Divider)
        autoSizeDivider();
    m_model.notify(NM_DBLCLK, 0);
}

void PropertyList::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // An outside point makes `hoverTick` clear the hover and stop its timer. During a drag, the
    // drag cursor stays.
    m_mousePoint = QPoint(-1, -1);
    if (m_drag == Drag::None)
        unsetCursor();
    hoverTick();
}

void PropertyList::autoSizeDivider() {
    // Only listed rows count. Each label gets the width of two extra spaces, plus 22 for an image.
    // A widest label of 130 gives a divider of 136, capped below `kDividerLimit` so that
    // `setDivider` accepts it.
    const QFontMetrics metrics(m_font);
    int widest = 0;
    for (int item : m_model.rows()) {
        const StoredItem& stored = *m_model.item(item);
        QString label = qtText(stored.label);
        int width = metrics.horizontalAdvance(label + QStringLiteral("  "));
        if (stored.image != 0)
            width += 22;
        widest = std::max(widest, width);
    }
    const int divider = std::min(widest + 6, kDividerLimit - 1);
    if (divider != m_model.divider())
        m_model.setDivider(divider);
}

// ---- section bar ----

void PropertyList::pressSectionBar(const QPoint& point) {
    // A press on an arrow strip starts the autoscroll, but only when the bar can scroll that way.
    // Otherwise, the button under the point becomes the current section.
    m_model.setFocusedPane(FocusedPane::SectionBar);
    const PropertyLayout& geometry = layout();
    const PropertyRect bar = geometry.part(m_model, kPartSectionBar);
    const int maximum = geometry.sectionBarMaximum(m_model);
    const int offset = geometry.sectionBarOffset();
    const bool upArrow = offset > 0 && point.y() < bar.top + PropertyLayout::kArrowHeight;
    const bool downArrow =
        offset < maximum && maximum > 0 && point.y() >= bar.bottom - PropertyLayout::kArrowHeight;
    if (upArrow || downArrow) {
        m_autoScroll = upArrow ? -1 : 1;
        m_autoScrollSpeed = 1;
        autoScrollTick();
        m_autoScrollTimer.start();
        return;
    }
    for (const SectionButton& button : geometry.sectionButtons(m_model))
        if (button.rect.contains(point.x(), point.y()))
            m_model.setCurrentSection(button.section);
    update();
}

void PropertyList::autoScrollTick() {
    // Each tick moves 4 pixels more than the last: 4, 8, 12, so three ticks move 24. The offset
    // setter bounds the result. The tick stops once the release clears `m_autoScroll`.
    if (m_autoScroll == 0) {
        m_autoScrollTimer.stop();
        return;
    }
    m_layout.setSectionBarOffset(m_model, m_layout.sectionBarOffset() +
                                              4 * m_autoScrollSpeed * m_autoScroll);
    ++m_autoScrollSpeed;
    update();
}

void PropertyList::hoverTick() {
    // Repaints only when the hovered button changes. The timer stops once the mouse is outside the
    // bar.
    const QPoint point = m_mousePoint;
    const PropertyLayout& geometry = layout();
    int hovered = 0;
    const bool inBar = geometry.part(m_model, kPartSectionBar).contains(point.x(), point.y());
    if (inBar)
        for (const SectionButton& button : geometry.sectionButtons(m_model))
            if (button.rect.contains(point.x(), point.y()))
                hovered = button.section;
    if (hovered != m_hoverSection) {
        m_hoverSection = hovered;
        update();
    }
    if (!inBar)
        m_hoverTimer.stop();
}

} // namespace postvane
