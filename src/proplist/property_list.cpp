/*
 * Implements the PropertyList widget. The constructor wires a hidden vertical scroll bar, two
 * timers, application focus tracking and the model's view hooks and notification sink to this
 * control. Requests arrive either through send, which unpacks wParam and lParam into pointers and
 * signed values, or through the typed members, many of which forward straight to the model.
 * Geometry lives in a mutable PropertyLayout: layout() resizes it lazily to the client area, and
 * layOut() also clamps the scroll positions and syncs the scroll bar. Painting renders the client
 * area into an image; the display texts of the visible rows are fetched first, and then a snapshot
 * of the state is painted.
 */
#include "proplist/property_list.h"

#include "data/data_folder.h"
#include "platform/program_info.h"
#include "proplist/display_text.h"
#include "proplist/property_painter.h"
#include "proplist/property_resources.h"
#include "proplist/property_storage.h"
#include "proplist/qt_values.h"
#include "proplist/user_callback.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <mutex>

namespace postvane {

namespace {

// Set by registerClass and read by isClassRegistered; nothing shown sets it back to false.
std::atomic<bool> g_registered{false};

// Function-local statics are built on first use, so the lock and the path exist whenever any
// static member first needs them.
std::mutex& keyStoreLock() {
    static std::mutex lock;
    return lock;
}
// Empty means not chosen yet; keyStoreFile fills it lazily, under keyStoreLock.
std::string& keyStorePath() {
    static std::string path;
    return path;
}

// The key store lives in the data folder (created when missing).
std::string defaultKeyStoreFile() {
    // An unresolved folder gives an empty path, which leaves the stored path empty, so
    // keyStoreFile tries again on its next call.
    const std::string folder = resolveDataFolder(kCompanyName, kProgramName);
    return folder.empty() ? std::string() : keyStoreFileIn(folder);
}

// Two overloads let both the unsigned wParam and the signed lParam become pointers without a cast
// at each case of send.
template <typename T> T* pointerOf(std::intptr_t value) {
    return reinterpret_cast<T*>(value);
}
template <typename T> T* pointerOf(std::uintptr_t value) {
    return reinterpret_cast<T*>(value);
}

// Reads the unsigned wParam as signed, so an index sent as -1 arrives as -1: an all-ones wParam
// gives w = -1.
long long signedOf(std::uintptr_t value) {
    return static_cast<long long>(value);
}

} // namespace

// m_staticEdge is declared before m_model, so its default of false is set first and the write made
// by styleFromText inside m_model's initialiser is kept.
PropertyList::PropertyList(QWidget* parent, int id, std::string_view styleText)
    : QWidget(parent), m_id(id), m_model(styleFromText(styleText, &m_staticEdge)),
      m_font(QApplication::font()) {
    registerClass();
    setObjectName(QString::fromLatin1(kClassName));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_scrollBar = new QScrollBar(Qt::Vertical, this);
    m_scrollBar->hide();
    // The layout needs the style's scroll bar width to take part 4 off the right of the grid.
    m_layout.setScrollBarWidth(style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        // syncScrollBar sets the value with signals blocked; this check also skips a value that
        // already matches, so no edit is cancelled for nothing.
        if (value == m_layout.scrollPosition())
            return;
        cancelEdit();
        m_layout.setScrollPosition(m_model, value);
        update();
    });
    m_editors = new PropertyEditors(this, *this);
    // Both timers tick every 100 ms once started, driving hoverTick and autoScrollTick.
    m_hoverTimer.setInterval(100);
    m_autoScrollTimer.setInterval(100);
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] { hoverTick(); });
    connect(&m_autoScrollTimer, &QTimer::timeout, this, [this] { autoScrollTick(); });
    // The destructor drops this connection before QWidget's destructor runs, so focus changes
    // while the children are destroyed never reach a half-destroyed control.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* old, QWidget* now) { focusChanged(old, now); });
    // reset runs last, after the view and the sink are set, so the hooks and notifications it
    // triggers reach this widget.
    m_model.setView(this);
    m_model.setNotifySink(
        [this](int code, int item, std::intptr_t extra) { deliver(code, item, extra); });
    m_model.reset();
}

PropertyList::~PropertyList() {
    disconnect(qApp, nullptr, this, nullptr);
    // Cleared so any model work during member destruction calls nothing on this object.
    m_model.setNotifySink({});
    m_model.setView(nullptr);
}

// Each letter found anywhere in the text sets the bit of its position (C bit 0 through G bit 7);
// for example "LSE" gives 2 + 8 = 0x0A and a static edge.
std::uint8_t PropertyList::styleFromText(std::string_view text, bool* staticEdge) {
    if (staticEdge != nullptr)
        *staticEdge = text.find('E') != std::string_view::npos;
    // Only a wholly empty text gets this default; a text of just "E" gives style 0.
    if (text.empty())
        return PRPS_LIST | PRPS_SIZEDIVIDER | PRPS_STATUS;
    static constexpr std::string_view letters = "CLVSBITG";
    std::uint8_t style = 0;
    for (std::size_t bit = 0; bit < letters.size(); ++bit)
        if (text.find(letters[bit]) != std::string_view::npos)
            style |= static_cast<std::uint8_t>(1u << bit);
    return style;
}

bool PropertyList::registerClass() {
    // Each call only sets the flag and returns true.
    g_registered.store(true);
    return true;
}

bool PropertyList::isClassRegistered() {
    return g_registered.load();
}

int PropertyList::screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The DPI falls back to 96 when there is no primary screen or when it reports 0 or less; a
    // value of 95.6 rounds to 96.
    const int dpi = screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
    return dpi > 0 ? dpi : 96;
}

void PropertyList::setKeyStoreFile(std::string path) {
    // The same lock guards the lazy fill in keyStoreFile, so a set and a first read cannot
    // interleave.
    std::lock_guard guard(keyStoreLock());
    keyStorePath() = std::move(path);
}

std::string PropertyList::keyStoreFile() {
    std::lock_guard guard(keyStoreLock());
    if (keyStorePath().empty())
        keyStorePath() = defaultKeyStoreFile();
    return keyStorePath();
}

void PropertyList::setListStyle(std::uint8_t style) {
    // The edit is cancelled first because the style decides which parts exist; layOut(true) then
    // clamps the old scroll position into the new range.
    cancelEdit();
    m_model.setStyle(style);
    layOut(true);
}

void PropertyList::setNotifyHandler(std::function<void(const PropertyNotify&)> handler) {
    m_notifyHandler = std::move(handler);
}

void PropertyList::deliver(int code, int item, std::intptr_t extra) {
    const PropertyNotify notification{this, m_id, code, item, extra};
    // A set handler takes precedence; the parent is asked only when there is none.
    if (m_notifyHandler) {
        // A copy keeps the handler alive even if it replaces itself.
        const auto handler = m_notifyHandler;
        handler(notification);
        return;
    }
    // dynamic_cast gives null both for a missing parent and for one that does not implement
    // PropertyNotifyReceiver, and then the notification is dropped.
    if (auto* receiver = dynamic_cast<PropertyNotifyReceiver*>(parentWidget()))
        receiver->propertyNotify(notification);
}

// ---- the message entry ----

std::intptr_t PropertyList::send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
    const long long w = signedOf(wParam);
    switch (message) {
    case WM_SETFONT:
        // Only the low 32 bits of wParam are the handle; any nonzero lParam asks for a repaint.
        return setControlFontHandle(static_cast<std::uint32_t>(wParam), lParam != 0);
    case WM_GETFONT:
        return controlFontHandle();
    case PRPM_GETCOLORS:
        return getColors(pointerOf<tColors>(wParam));
    case PRPM_SETCOLORS:
        return setColors(pointerOf<const tColors>(wParam));
    case PRPM_GETDIVIDER:
        return divider();
    case PRPM_SETDIVIDER:
        return setDivider(w);
    case PRPM_GETROWHEIGHT:
        return rowHeight(w);
    case PRPM_SETROWHEIGHT:
        return setRowHeight(w, lParam);
    case PRPM_INSERTITEM:
        return insertItem(w, pointerOf<const PropertyItem>(lParam));
    case PRPM_SETITEM:
        return setItem(w, pointerOf<const PropertyItem>(lParam));
    case PRPM_GETITEM:
        return getItem(w, pointerOf<PropertyItem>(lParam));
    case PRPM_DELETEITEM:
        return deleteItem(w);
    case PRPM_DELETEALL:
        return deleteAll();
    case PRPM_GETSELECTION:
        return selection();
    case PRPM_SELECTITEM:
        return selectItem(w, lParam != 0);
    case PRPM_GETCOUNT:
        return count();
    case PRPM_LOADVALUES:
        return loadValues(w, pointerOf<const char>(lParam));
    case PRPM_SAVEVALUES:
        return saveValues(w, pointerOf<const char>(lParam));
    case PRPM_DELETEVALUES:
        return deleteValues(w, pointerOf<const char>(lParam));
    case PRPM_RESETVALUES:
        return resetValues(pointerOf<const char>(wParam));
    case PRPM_FINDITEM:
        return findItem(pointerOf<const char>(wParam), pointerOf<const char>(lParam));
    case PRPM_HITTEST:
        // The point is packed with x in the low 16 bits and y in the next 16, each sign-extended:
        // wParam 0x00140005 gives x 5 and y 20, and a low word of 0xFFFF gives x = -1.
        return hitTest(static_cast<std::int16_t>(wParam & 0xFFFF),
                       static_cast<std::int16_t>((wParam >> 16) & 0xFFFF));
    case PRPM_ENSUREVISIBLE:
        return ensureVisible(w, lParam != 0);
    case PRPM_GETPARTRECT:
        return partRect(w, pointerOf<PropertyRect>(lParam));
    case PRPM_SETMETRIC:
        return setMetric(w, lParam);
    case PRPM_SETSTATUSTEXT:
        return setStatusText(pointerOf<const char>(wParam), pointerOf<const char>(lParam));
    case PRPM_INSERTSECTION:
        return insertSection(w, pointerOf<const PropertySection>(lParam));
    case PRPM_SETSECTIONINFO:
        return setSectionInfo(w, pointerOf<const PropertySection>(lParam));
    case PRPM_GETSECTIONINFO:
        return getSectionInfo(w, pointerOf<PropertySection>(lParam));
    case PRPM_DELETESECTION:
        return deleteSection(w, lParam != 0);
    case PRPM_FINDSECTION:
        return findSection(pointerOf<const char>(wParam));
    case PRPM_GETSECTIONCOUNT:
        return sectionCount();
    case PRPM_SETCURSECTION:
        return setCurrentSection(w);
    case PRPM_GETCURSECTION:
        return currentSection();
    case PRPM_EDITITEM:
        return editItem(w);
    case PRPM_GETEDITITEM:
        return editedItem();
    case PRPM_ENDEDIT:
        return endEdit(wParam != 0);
    case PRPM_SETWORDLIST:
        return setWordList(w, pointerOf<const char>(lParam));
    case PRPM_SETIMAGELIST:
        return setImageList(w, static_cast<std::uint32_t>(lParam));
    case PRPM_GETIMAGELIST:
        return imageList(w);
    case PRPM_RESET:
        reset();
        return 0;
    case PRPM_PAINT:
        // wParam carries the QPainter and lParam the rectangle to copy.
        return paint(pointerOf<QPainter>(wParam), pointerOf<const PropertyRect>(lParam));
    default:
        return 0;
    }
}

// ---- typed requests that need the widget ----

int PropertyList::getColors(tColors* colors) const {
    if (colors == nullptr)
        return 0;
    *colors = m_model.colors();
    return 1;
}

int PropertyList::setColors(const tColors* colors) {
    return colors == nullptr ? 0 : m_model.setColors(*colors);
}

StorageOptions PropertyList::storageOptions() const {
    return StorageOptions{keyStoreFile(), screenDpi()};
}

int PropertyList::loadValues(long long kind, const char* path) {
    // Only the two store kinds are accepted; the open edit is dropped because the loaded values
    // replace what it shows.
    if (kind != kStoreIni && kind != kStoreKeys)
        return 0;
    cancelEdit();
    const int loaded = postvane::loadValues(m_model, kind, path, storageOptions());
    update();
    return loaded;
}

int PropertyList::saveValues(long long kind, const char* path) {
    return postvane::saveValues(m_model, kind, path, storageOptions());
}

int PropertyList::deleteValues(long long kind, const char* path) {
    return postvane::deleteValues(m_model, kind, path, storageOptions());
}

const PropertyLayout& PropertyList::layout() const {
    const QRect client = clientArea();
    // The maximum scroll position depends on the grid height, so a new size re-clamps it: if the
    // maximum falls from 200 to 50, a position of 120 becomes 50. The scroll bar widget itself is
    // not touched here.
    if (client.width() != m_layout.clientWidth() || client.height() != m_layout.clientHeight()) {
        m_layout.setClientSize(client.width(), client.height());
        m_layout.setScrollPosition(m_model, m_layout.scrollPosition());
    }
    return m_layout;
}

int PropertyList::hitTest(int x, int y) const {
    // hitTestRow gives the 1-based row under the point, or 0; itemOfRow turns that row into an
    // item index.
    return m_model.itemOfRow(layout().hitTestRow(m_model, x, y, HitZone::Row));
}

int PropertyList::partRect(long long part, PropertyRect* rect) const {
    // Part numbers outside 0..5 and parts that are not present give 0 and leave *rect unchanged.
    if (rect == nullptr || part < kPartClient || part > kPartImageBox)
        return 0;
    const PropertyRect found = layout().part(m_model, static_cast<int>(part));
    if (found.isEmpty())
        return 0;
    *rect = found;
    return 1;
}

int PropertyList::setMetric(long long which, std::intptr_t value) {
    // Metric 5 carries an image pointer instead of a number; any other metric goes to the model,
    // and only a nonzero result lays the control out again.
    if (which == 5)
        return setImageBoxImage(pointerOf<const PropertyImage>(value));
    const int result = m_model.setMetric(which, value);
    if (result != 0)
        layOut(true);
    return result;
}

int PropertyList::setImageBoxImage(const PropertyImage* image) {
    // Null clears the image; a non-null image with a bad kind or size changes nothing and gives 0.
    if (image != nullptr &&
        (image->kind > kImageListIndex || image->width < 0 || image->width > kMaximumMetric ||
         image->height < 0 || image->height > kMaximumMetric))
        return 0;
    cancelEdit();
    m_imageBox = image != nullptr ? *image : PropertyImage{};
    m_layout.setImageBoxImage(m_imageBox.width, m_imageBox.height);
    layOut(true);
    return 1;
}

std::uint32_t PropertyList::setImageList(long long which, std::uint32_t handle) {
    // There are three lists (0..2); a result of 0 means either out of range or no previous handle.
    if (which < 0 || which > 2)
        return 0;
    const std::uint32_t previous = m_imageLists[which];
    m_imageLists[which] = handle;
    update();
    return previous;
}

std::uint32_t PropertyList::imageList(long long which) const {
    return which < 0 || which > 2 ? 0 : m_imageLists[which];
}

void PropertyList::reset() {
    // Font, image box and image lists return to their initial values before the model reset, so
    // whatever that reset triggers already sees them.
    m_font = QApplication::font();
    m_fontHandle = 0;
    m_imageBox = PropertyImage{};
    m_layout.setImageBoxImage(0, 0);
    m_imageLists[0] = m_imageLists[1] = m_imageLists[2] = 0;
    m_model.reset();
}

QFont PropertyList::setControlFont(const QFont& font, bool repaint) {
    const QFont previous = m_font;
    m_font = font;
    m_fontHandle = 0; // a font given directly has no handle
    if (repaint)
        update();
    return previous;
}

std::uint32_t PropertyList::setControlFontHandle(std::uint32_t handle, bool repaint) {
    // Handle 0 selects the application font; an unknown nonzero handle returns 0 and changes
    // nothing.
    const QFont* font = handle != 0 ? fontOf(handle) : nullptr;
    if (handle != 0 && font == nullptr)
        return 0;
    const std::uint32_t previous = m_fontHandle;
    // setControlFont clears m_fontHandle, so the new handle can only be stored after that call.
    setControlFont(font != nullptr ? *font : QApplication::font(), repaint);
    m_fontHandle = handle;
    return previous;
}

QRect PropertyList::clientArea() const {
    // The static edge takes one pixel from each side: a 200x100 widget has the client rectangle
    // (1, 1, 198, 98).
    const int edge = m_staticEdge ? 1 : 0;
    return rect().adjusted(edge, edge, -edge, -edge);
}

// ---- view hooks ----

void PropertyList::cancelEdit() {
    // Cancelling is ending without accepting the editor's value.
    endEdit(false);
}

void PropertyList::rowsRebuilt() {
    // Rebuilt rows start again from scroll position 0.
    layOut(false);
}

void PropertyList::bringRowIntoView(int row) {
    // layout() is called for its side effect, so the grid size is current before the scroll
    // distance is worked out.
    layout();
    m_layout.bringRowIntoView(m_model, row);
    syncScrollBar();
    update();
}

void PropertyList::repaintAll() {
    update();
}

void PropertyList::currentSectionShown(int section) {
    layout();
    m_layout.showSectionButton(m_model, section);
    update();
}

int PropertyList::fontTextHeight(const FontDescription& font) const {
    // The text height is the bounding box of "W" in that font.
    return QFontMetrics(toQFont(font)).boundingRect(QStringLiteral("W")).height();
}

// ---- layout ----

void PropertyList::layOut(bool keepScrollPosition) {
    const QRect client = clientArea();
    m_layout.setClientSize(client.width(), client.height());
    m_layout.setScrollPosition(m_model, keepScrollPosition ? m_layout.scrollPosition() : 0);
    // The section bar offset is reset to 0 only when it now exceeds its maximum; otherwise it is
    // kept.
    if (m_layout.sectionBarOffset() > m_layout.sectionBarMaximum(m_model))
        m_layout.setSectionBarOffset(m_model, 0);
    syncScrollBar();
    update();
}

void PropertyList::syncScrollBar() {
    const PropertyRect bar = m_layout.part(m_model, kPartScrollBar);
    if (bar.isEmpty()) {
        m_scrollBar->hide();
        return;
    }
    const QRect client = clientArea();
    const PropertyRect grid = m_layout.part(m_model, kPartGrid);
    // Blocked so that setRange and setValue emit no valueChanged, which would cancel an edit.
    const QSignalBlocker blocker(m_scrollBar);
    // Part rectangles are in client coordinates, so they are shifted by the static edge into
    // widget coordinates.
    m_scrollBar->setGeometry(client.left() + bar.left, client.top() + bar.top, bar.width(),
                             bar.height());
    m_scrollBar->setRange(0, m_layout.scrollMaximum(m_model));
    // One page is one grid height and one step is the default row height.
    m_scrollBar->setPageStep(grid.height());
    m_scrollBar->setSingleStep(m_model.defaultRowHeight());
    m_scrollBar->setValue(m_layout.scrollPosition());
    m_scrollBar->show();
}

// ---- painting ----

std::string PropertyList::valueDisplayText(int index) {
    // The zeroed buffer means a parent that does not answer leaves the first char at 0, which
    // falls through to the item's own text.
    std::array<char, kDisplayTextSize> buffer{};
    m_model.notify(PRPN_GETDISPTEXT, index, reinterpret_cast<std::intptr_t>(buffer.data()));
    // The terminator is forced in case the answer filled the whole buffer.
    buffer.back() = '\0';
    if (buffer[0] != '\0')
        return buffer.data();
    const StoredItem* item = m_model.item(index);
    if (item == nullptr)
        return {};
    if (item->type != PRP_USER)
        return displayText(*item, screenDpi());
    const std::uint32_t callback = item->values.callback;
    // m_callbackRunning stops a nested request, for example from a repaint during the callback,
    // from running callbacks again; it gets an empty text instead.
    if (m_callbackRunning || !isCallableUserCallback(callback))
        return {};
    m_callbackRunning = true;
    // The size is one less than the buffer, keeping the last byte for the forced terminator.
    callUserCallback(callback, this, index, kUserCommandDisplayText, buffer.data(),
                     buffer.size() - 1);
    m_callbackRunning = false;
    buffer.back() = '\0';
    return buffer.data();
}

QImage PropertyList::renderImage() {
    const PropertyLayout& geometry = layout();
    // At least 1x1, so a client area of zero size still gives a valid image.
    QImage image(std::max(1, geometry.clientWidth()), std::max(1, geometry.clientHeight()),
                 QImage::Format_RGB32);
    if (m_painting) { // a notification asked for a repaint while painting
        image.fill(palette().color(QPalette::Button));
        return image;
    }
    m_painting = true;
    // The display texts are fetched first: the parent may change the control while
    // answering, and painting then reads the state it left.
    std::map<int, std::string> texts;
    const PropertyRect grid = geometry.part(m_model, kPartGrid);
    // The walk starts at the row under the grid's top-left corner and goes down until a row's top
    // reaches the grid bottom or the rows run out; a result of 0 there skips the loop.
    for (int row = geometry.hitTestRow(m_model, grid.left, grid.top, HitZone::Row);
         row >= 1 && row <= static_cast<int>(m_model.rows().size()); ++row) {
        // layout() is called on each pass so that a size change made by a notification handler is
        // read before the row's position.
        const PropertyRect rect = layout().rowRect(m_model, row);
        if (rect.top >= grid.bottom)
            break;
        const int item = m_model.itemOfRow(row);
        texts[item] = valueDisplayText(item);
    }
    PaintSnapshot snapshot = paintSnapshot();
    // texts is captured by reference; the lambda is used only by paintPropertyList below, while
    // texts still lives.
    snapshot.displayText = [&texts](int item) {
        const auto found = texts.find(item);
        return found == texts.end() ? std::string() : found->second;
    };
    QPainter painter(&image);
    paintPropertyList(painter, snapshot, image.rect());
    m_painting = false;
    return image;
}

PaintSnapshot PropertyList::paintSnapshot() const {
    PaintSnapshot snapshot;
    snapshot.model = &m_model;
    snapshot.layout = &layout();
    snapshot.palette = palette();
    snapshot.font = m_font;
    // ownsWidget decides whether the present focus widget counts as this control's.
    snapshot.focused = ownsWidget(QApplication::focusWidget());
    snapshot.enabled = isEnabled();
    snapshot.hoverSection = m_hoverSection;
    snapshot.editedItem = m_editedItem;
    snapshot.buttonOnly = m_buttonOnly;
    snapshot.autoScroll = m_autoScroll;
    snapshot.imageBox = m_imageBox;
    std::copy(std::begin(m_imageLists), std::end(m_imageLists), snapshot.imageLists);
    snapshot.dpi = screenDpi();
    return snapshot;
}

int PropertyList::paint(QPainter* painter, const PropertyRect* rect) {
    // The painter must be active and the rectangle non-empty, or nothing is drawn.
    if (painter == nullptr || rect == nullptr || !painter->isActive() || rect->isEmpty())
        return 0;
    const QRect area = toQRect(*rect);
    // The whole client area is rendered, but only the requested rectangle is copied, to the same
    // place.
    painter->drawImage(area, renderImage(), area);
    return 1;
}

void PropertyList::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect client = clientArea();
    // The edge is drawn in widget coordinates, before the painter moves to the client origin.
    if (m_staticEdge) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    painter.translate(client.topLeft());
    // The dirty rectangle moves into client coordinates and is cut to the client size, so the
    // image never covers the static edge.
    const QRect area = event->rect().translated(-client.topLeft()) & QRect(QPoint(), client.size());
    if (area.isEmpty())
        return;
    painter.drawImage(area, renderImage(), area);
}

void PropertyList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    cancelEdit();
    layOut(true);
}

void PropertyList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Enabled state is part of the paint snapshot, so an enable change needs a repaint.
    if (event->type() == QEvent::EnabledChange)
        update();
}

} // namespace postvane
