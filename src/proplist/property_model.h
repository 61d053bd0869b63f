// property_model: the state and rules of one property list control - items,
// sections, the listed rows, the selection, the current section, colours, metrics,
// word lists, validation and the notifications - without any window. The widget
// (property_list) wraps it; this layer is what the private messages do.
//
// Results follow the message table: 0 means "refused, nothing changed"; indexes
// of items, rows and sections count from 1 and 0 means none.
//
//   insertItem(position, request)   validates (below) and inserts before `position`
//                                   (< 1 or beyond the count: appends); the index
//   setItem(index, request)         validates and copies the fields named by the
//                                   mask; notifies PRPN_ITEMCHANGED (extra = mask)
//   getItem(index, request)         copies the named fields into the caller's buffers
//   deleteItem / deleteAll / resetValues / findItem / findItemByKey
//   selectItem(item, showSection)   selects a listed item; PRPN_SELCHANGED
//   insertSection / setSectionInfo / getSectionInfo / deleteSection / findSection
//   setCurrentSection(section)      lists only that section's items; PRPN_SECTIONCHANGED
//   setWordList(number, text)       stores a sorted word list; its number
//
// Validation of insert and set (any failure: 0, no change): insert needs
// PRPF_TYPE and a non-empty label, set refuses PRPF_TYPE; type data checked per
// type (U: a registered callback, L: a choices text, flags 0 or 1, digits <= 10);
// flags 0/1, alignments <= 2, image kind <= 3, row height 0..250; section and item
// names only spaces, letters and digits, item names unique within their section.
//
// Notifications go to the sink synchronously; a PRPN_ITEMCHANGED raised while
// another one is being handled is dropped. The view hooks let the widget cancel an
// edit, lay out, scroll and repaint at the moments the messages name. Not
// thread-safe: one thread (the control's) uses it.
#pragma once

#include "proplist/font_description.h"
#include "proplist/property_item.h"
#include "proplist/property_types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

// What the model asks of whoever shows it. Every hook has a harmless default.
class PropertyModelView {
public:
    virtual ~PropertyModelView() = default;
    virtual int editedItem() const { return 0; }
    virtual void cancelEdit() {}
    virtual void rowsRebuilt() {}         // lay out, grid scrolled to the top, repaint
    virtual void bringRowIntoView(int) {} // 1-based row
    virtual void repaintAll() {}
    virtual void currentSectionShown(int) {} // scroll the section bar to the button
    // Height in pixels of "W" in the font (for F items that fit their row).
    virtual int fontTextHeight(const FontDescription& font) const {
        return fontHeightMagnitude(font.height);
    }
};

using PropertyNotifySink = std::function<void(int code, int item, std::intptr_t extra)>;

struct SectionRecord {
    PropertySection info;
    int references = 0;
};

enum class FocusedPane : std::uint8_t { None = 0, Grid = 1, SectionBar = 3 };

// The instance state of one control: style, colours, metrics, status texts,
// items, sections, the listed rows, the selection, the current section and the
// word lists. Plain data; PropertyModel keeps it consistent.
struct PropertyListState {
    bool inItemChanged = false; // a PRPN_ITEMCHANGED is being delivered

    std::uint8_t style = 0;
    FocusedPane focusedPane = FocusedPane::None;
    tColors colors;
    int defaultRowHeight = 20;
    int divider = 135;
    int sectionBarWidth = 100;
    int maximumGridHeight = 0;
    int statusHeight = 75;
    std::string statusTitle;
    std::string statusText;

    std::vector<StoredItem> items;
    std::vector<SectionRecord> sections;
    std::vector<int> rows;
    int selectedItem = 0;
    int currentSection = 0;
    std::vector<std::string> wordLists;
};

class PropertyModel {
public:
    static constexpr int kDefaultRowHeight = 20;
    static constexpr int kDefaultDivider = 135;
    static constexpr int kDefaultSectionBarWidth = 100;
    static constexpr int kDefaultStatusHeight = 75;
    static constexpr std::size_t kStatusTitleLimit = 127;
    static constexpr std::size_t kStatusTextLimit = 255;

    explicit PropertyModel(std::uint8_t style = PRPS_LIST | PRPS_SIZEDIVIDER | PRPS_STATUS);

    const PropertyListState& state() const { return m_state; }
    void setView(PropertyModelView* view) { m_view = view != nullptr ? view : &m_noView; }
    void setNotifySink(PropertyNotifySink sink) { m_sink = std::move(sink); }
    // Delivers a notification, dropping a nested PRPN_ITEMCHANGED.
    void notify(int code, int item, std::intptr_t extra = 0);

    std::uint8_t style() const { return m_state.style; }
    void setStyle(std::uint8_t style);
    FocusedPane focusedPane() const { return m_state.focusedPane; }
    void setFocusedPane(FocusedPane pane) { m_state.focusedPane = pane; }

    // Colours and metrics.
    const tColors& colors() const { return m_state.colors; }
    int setColors(const tColors& colors);
    int divider() const { return m_state.divider; }
    int setDivider(long long position);
    int rowHeight(long long item) const;
    int setRowHeight(long long item, long long height);
    int defaultRowHeight() const { return m_state.defaultRowHeight; }
    int sectionBarWidth() const { return m_state.sectionBarWidth; }
    int maximumGridHeight() const { return m_state.maximumGridHeight; }
    int statusHeight() const { return m_state.statusHeight; }
    int setMetric(long long which, long long value); // 1, 2 and 3
    int setStatusText(const char* title, const char* text);
    const std::string& statusTitle() const { return m_state.statusTitle; }
    const std::string& statusText() const { return m_state.statusText; }

    // Items.
    int insertItem(long long position, const PropertyItem* request);
    int setItem(long long index, const PropertyItem* request);
    int getItem(long long index, PropertyItem* request) const;
    int deleteItem(long long index);
    int deleteAll();
    int count() const { return static_cast<int>(m_state.items.size()); }
    int resetValues(const char* section);
    int findItem(const char* section, const char* name) const;
    int findItemByKey(std::string_view key) const;
    const StoredItem* item(long long index) const;
    StoredItem* mutableItem(long long index);
    // F items with both the draw-in-font and fit-row flags take their font's height.
    void refitFontRow(StoredItem& item);

    // Rows and selection.
    const std::vector<int>& rows() const { return m_state.rows; }
    int rowOfItem(long long item) const; // 1-based row, 0 when not listed
    int itemOfRow(long long row) const;  // item index, 0 when out of range
    int itemHeight(const StoredItem& item) const;
    int selection() const { return m_state.selectedItem; }
    int selectedRow() const { return rowOfItem(m_state.selectedItem); }
    int selectItem(long long item, bool showSection);
    // Selects a row (0 = none) as the keyboard and the mouse do; notifies when the
    // selection changes. Returns true when it changed.
    bool selectRow(long long row);
    int ensureVisible(long long item, bool showSection);

    // Sections.
    int insertSection(long long position, const PropertySection* section);
    int setSectionInfo(long long index, const PropertySection* section);
    int getSectionInfo(long long index, PropertySection* section) const;
    int deleteSection(long long index, bool withItems);
    int findSection(const char* name) const;
    int sectionCount() const { return static_cast<int>(m_state.sections.size()); }
    const SectionRecord* section(long long index) const;
    int setCurrentSection(long long section);
    int currentSection() const { return m_state.currentSection; }

    // Word lists (1-based numbers; an empty slot is an empty text).
    int setWordList(long long number, const char* words);
    std::string_view wordList(long long number) const;

    void reset();

private:
    bool validate(const PropertyItem& request, const StoredItem* existing, int self) const;
    bool validateTypeData(std::uint8_t type, const PropertyItem& request,
                          const StoredItem* existing) const;
    bool nameIsTaken(std::string_view name, std::string_view section, int self) const;
    void copyIn(const PropertyItem& request, StoredItem& item, bool inserting);
    void addSectionReference(const std::string& name);
    void releaseSectionReference(const std::string& name);
    void rebuildRows();
    void removeItemAt(int index);
    bool showItemSection(long long item);
    int rowForShowing(long long item, bool showSection);

    PropertyModelView m_noView;
    PropertyModelView* m_view = &m_noView;
    PropertyNotifySink m_sink;
    PropertyListState m_state;
};

// Whether an item belongs to a section name (both without, or equal ignoring case).
bool sameSection(std::string_view a, std::string_view b);

} // namespace postvane
