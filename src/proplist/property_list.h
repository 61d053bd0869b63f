// property_list: the property list control ("PrpT32"), a two-column property grid
// widget. It owns a PropertyModel (items, sections, rules, notifications), a
// PropertyLayout (geometry, scrolling) and the child editors (PropertyEditors),
// and turns requests, keys and mouse actions into model changes, layout and
// repaints; painting goes through property_painter into an off-screen image.
//
// Requests come two ways with the same results: typed member functions, and
// send(message, wParam, lParam) with the PRPM_* numbers, where pointers travel as
// integers (tColors*, PropertyItem*, PropertySection*, PropertyRect*,
// PropertyImage*, const char* texts, QPainter* for PRPM_PAINT). Null pointers,
// out-of-range indexes and unknown messages give 0 and change nothing.
//
// Notifications (PRPN_*, NM_*) go synchronously to the handler set with
// setNotifyHandler, or else to the parent widget when it implements
// PropertyNotifyReceiver; each carries this control, its ID, the code, the item
// and the extra value. Handlers may change the control; requests re-check their
// arguments afterwards.
//
// Editing: beginEdit()/editItem() open the editor of the selected row's type
// (PRPN_BEGINEDIT); endEdit(accept) takes or drops the editor's value and sends
// PRPN_ENDEDIT, then PRPN_ITEMCHANGED on accept. Edits end accepted on Enter, a
// click in the grid, the focus leaving the control (unless a chooser is open) and
// moving to another row; cancelled on Escape, keys in the grid, restructuring
// requests, anything that lays the control out again (size, style, metrics) and
// the scroll bar. The "..." button runs the U callback or a chooser
// (property_choosers).
//
//   styleFromText(text, &staticEdge)   "CLVSBITG" letters to style bits, "E" the
//                                      static edge; an empty text gives L, V, S
//   registerClass()                    once per process; later calls do nothing
//   screenDpi()                        vertical logical DPI of the primary screen
//   setKeyStoreFile(path)              the file of store kind 1 (process-wide;
//                                      default: keystore.ini in the data folder)
// GUI thread only.
#pragma once

#include "proplist/property_editors.h"
#include "proplist/property_layout.h"
#include "proplist/property_model.h"
#include "proplist/property_storage.h"
#include "proplist/property_types.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QPainter;
class QScrollBar;

namespace postvane {

struct PaintSnapshot;

class PropertyNotifyReceiver {
public:
    virtual ~PropertyNotifyReceiver() = default;
    virtual void propertyNotify(const PropertyNotify& notification) = 0;
};

class PropertyEditors;

class PropertyList : public QWidget, private PropertyModelView, private EditorHost {
    Q_OBJECT

public:
    static constexpr const char* kClassName = "PrpT32";

    PropertyList(QWidget* parent, int id, std::string_view styleText);
    ~PropertyList() override;

    static std::uint8_t styleFromText(std::string_view text, bool* staticEdge = nullptr);
    static bool registerClass();
    static bool isClassRegistered();
    static int screenDpi();
    static void setKeyStoreFile(std::string path);
    static std::string keyStoreFile();

    int id() const { return m_id; }
    std::uint8_t listStyle() const { return m_model.style(); }
    void setListStyle(std::uint8_t style);
    bool hasStaticEdge() const { return m_staticEdge; }
    void setNotifyHandler(std::function<void(const PropertyNotify&)> handler);
    const PropertyModel& model() const { return m_model; }
    // The geometry for the widget's present size (a hidden widget gets no resize
    // events, so the size is taken afresh on every use).
    const PropertyLayout& layout() const;

    // The message entry.
    std::intptr_t send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

    // Typed requests (same results as the messages of the same name).
    int getColors(tColors* colors) const;
    int setColors(const tColors* colors);
    int divider() const { return m_model.divider(); }
    int setDivider(long long position) { return m_model.setDivider(position); }
    int rowHeight(long long item) const { return m_model.rowHeight(item); }
    int setRowHeight(long long item, long long height) {
        return m_model.setRowHeight(item, height);
    }
    int insertItem(long long position, const PropertyItem* item) {
        return m_model.insertItem(position, item);
    }
    int setItem(long long index, const PropertyItem* item) { return m_model.setItem(index, item); }
    int getItem(long long index, PropertyItem* item) const { return m_model.getItem(index, item); }
    int deleteItem(long long index) { return m_model.deleteItem(index); }
    int deleteAll() { return m_model.deleteAll(); }
    int selection() const { return m_model.selection(); }
    int selectItem(long long item, bool showSection = false) {
        return m_model.selectItem(item, showSection);
    }
    int count() const { return m_model.count(); }
    int loadValues(long long kind, const char* path);
    int saveValues(long long kind, const char* path);
    int deleteValues(long long kind, const char* path);
    int resetValues(const char* section) { return m_model.resetValues(section); }
    int findItem(const char* section, const char* name) const {
        return m_model.findItem(section, name);
    }
    int hitTest(int x, int y) const;
    int ensureVisible(long long item, bool showSection = false) {
        return m_model.ensureVisible(item, showSection);
    }
    int partRect(long long part, PropertyRect* rect) const;
    int setMetric(long long which, std::intptr_t value);
    int setImageBoxImage(const PropertyImage* image);
    int setStatusText(const char* title, const char* text) {
        return m_model.setStatusText(title, text);
    }
    int insertSection(long long position, const PropertySection* section) {
        return m_model.insertSection(position, section);
    }
    int setSectionInfo(long long index, const PropertySection* section) {
        return m_model.setSectionInfo(index, section);
    }
    int getSectionInfo(long long index, PropertySection* section) const {
        return m_model.getSectionInfo(index, section);
    }
    int deleteSection(long long index, bool withItems) {
        return m_model.deleteSection(index, withItems);
    }
    int findSection(const char* name) const { return m_model.findSection(name); }
    int sectionCount() const { return m_model.sectionCount(); }
    int setCurrentSection(long long section) { return m_model.setCurrentSection(section); }
    int currentSection() const { return m_model.currentSection(); }
    int editItem(long long item);
    // Starts editing the selected row (Enter, a click, a selection change with
    // style C); 1 when an editor opened.
    int beginEdit();
    int editedItem() const override { return m_editedItem; }
    int endEdit(bool accept);
    int setWordList(long long number, const char* words) {
        return m_model.setWordList(number, words);
    }
    std::uint32_t setImageList(long long which, std::uint32_t handle);
    std::uint32_t imageList(long long which) const;
    void reset();
    int paint(QPainter* painter, const PropertyRect* rect);

    // The control font (labels and values); returns the previous one.
    QFont setControlFont(const QFont& font, bool repaint);
    QFont controlFont() const { return m_font; }
    // The same by font handle (WM_SETFONT): 0 = the default font; an unknown handle
    // changes nothing and gives 0; otherwise the previous handle.
    std::uint32_t setControlFontHandle(std::uint32_t handle, bool repaint);
    std::uint32_t controlFontHandle() const { return m_fontHandle; }
    const PropertyImage& imageBoxImage() const { return m_imageBox; }
    // The client area: the widget less the static edge.
    QRect clientArea() const;
    const PropertyEditors& editors() const { return *m_editors; }
    int hoveredSection() const { return m_hoverSection; }
    // The text a row shows for an item's value (the parent's PRPN_GETDISPTEXT
    // answer first, then the U callback, then the type's own text).
    std::string valueDisplayText(int item);
    // Renders the whole client area as the control would paint it.
    QImage renderImage();
    // The whole label or value text under a client point when its cell cuts it,
    // or the whole title and description of the status area when the point is
    // in it and it cuts them (shown as the tooltip there), else "".
    QString cutTextAt(const QPoint& point);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // PropertyModelView
    void cancelEdit() override;
    void rowsRebuilt() override;
    void bringRowIntoView(int row) override;
    void repaintAll() override;
    void currentSectionShown(int section) override;
    int fontTextHeight(const FontDescription& font) const override;

    // EditorHost
    void editorAccept() override;
    void editorCancel() override;
    void editorMove(int delta) override;
    void editorButton() override;
    void editorSpin(int delta, bool notify) override;
    void editorTab(bool backward) override;
    QStringList editorWords(int list) const override;

    enum class Drag { None, Divider, RowEdge };
    QPoint clientPoint(const QPointF& position) const;
    Drag hotSpot(const QPoint& point, int* rowItem) const;
    void handleControlKey(QKeyEvent* event);
    bool handleGridKey(int key, Qt::KeyboardModifiers modifiers);
    bool handleSectionBarKey(int key);
    void moveSelectionTo(int row);
    void stepSection(int direction, bool toEnd);
    void focusNeighbour(bool backward);
    void autoSizeDivider();
    void pressSectionBar(const QPoint& point);
    void autoScrollTick();
    void hoverTick();
    void focusChanged(QWidget* old, QWidget* now);
    bool ownsWidget(const QWidget* widget) const;
    void runChooser(int item);
    void deliver(int code, int item, std::intptr_t extra);
    void layOut(bool keepScrollPosition);
    void syncScrollBar();
    StorageOptions storageOptions() const;
    // The state painting reads, without the display texts of the values.
    PaintSnapshot paintSnapshot() const;

    int m_id = 0;
    bool m_staticEdge = false;
    PropertyModel m_model;
    mutable PropertyLayout m_layout;
    QFont m_font;
    std::uint32_t m_fontHandle = 0;
    PropertyImage m_imageBox;
    std::uint32_t m_imageLists[3] = {0, 0, 0};
    int m_editedItem = 0;
    bool m_buttonOnly = true;
    bool m_chooserOpen = false;
    bool m_callbackRunning = false;
    bool m_painting = false;
    QScrollBar* m_scrollBar = nullptr;
    PropertyEditors* m_editors = nullptr;
    Drag m_drag = Drag::None;
    int m_dragItem = 0;
    int m_hoverSection = 0;
    QPoint m_mousePoint{-1, -1}; // last client point of the mouse, (-1, -1) outside
    int m_autoScroll = 0;        // -1 up, 1 down
    int m_autoScrollSpeed = 1;
    QTimer m_hoverTimer;
    QTimer m_autoScrollTimer;
    std::function<void(const PropertyNotify&)> m_notifyHandler;
};

} // namespace postvane
