/*
 * Holds every item, section and word list of a property list, plus its colours and metrics, and
 * keeps the list of visible rows in step with them. Items and sections are addressed by 1-based
 * indices, so 0 always means none. `m_state.rows` holds the item index of each listed row and is
 * rebuilt after each change that can alter it. Any change that moves rows or the grid's edges
 * first calls `m_view->cancelEdit()`. End-of-edit handlers run during that call and may alter the
 * items, so the request is checked again afterwards. Changes are reported through `notify`, which
 * forwards them to `m_sink`.
 */
#include "proplist/property_model.h"

#include "platform/codepage.h"
#include "proplist/property_words.h"
#include "proplist/user_callback.h"

#include <algorithm>

namespace postvane {

namespace {

// A flag field is valid only as 0 or 1.
bool isFlag(std::uint8_t value) {
    return value <= 1;
}

// Indices are 1-based, so 0 and negatives are out of range, and so is anything past count; for 3
// items, 1 to 3 pass and 4 fails.
bool inRange(long long index, std::size_t count) {
    return index >= 1 && index <= static_cast<long long>(count);
}

// The text a request names for a field, or nullopt when the mask leaves it out.
std::string_view requestText(const PropertyItem& request, std::uint32_t bit, const char* text) {
    // Yields an empty view both when the bit is missing from the mask and when the given text is
    // empty, so callers cannot tell these apart.
    return (request.mask & bit) != 0 ? textOf(text) : std::string_view();
}

} // namespace

// Section names compare without regard to case, so "Size" and "SIZE" name the same section.
bool sameSection(std::string_view a, std::string_view b) {
    return equalsIgnoringCase(a, b);
}

// If both `PRPS_SECTIONBAR` and `PRPS_LIST` are set, the grid gets the focus, because the list
// check comes last.
PropertyModel::PropertyModel(std::uint8_t style) {
    m_state.style = style;
    if ((style & PRPS_SECTIONBAR) != 0)
        m_state.focusedPane = FocusedPane::SectionBar;
    if ((style & PRPS_LIST) != 0)
        m_state.focusedPane = FocusedPane::Grid;
}

// Nothing is sent when no sink is set. `PRPN_ITEMCHANGED` is guarded against re-entry: if a
// handler causes another item change while one is being reported, the second report is dropped.
// All other codes pass straight through.
void PropertyModel::notify(int code, int item, std::intptr_t extra) {
    if (!m_sink)
        return;
    if (code != PRPN_ITEMCHANGED) {
        m_sink(code, item, extra);
        return;
    }
    if (m_state.inItemChanged)
        return;
    m_state.inItemChanged = true;
    m_sink(code, item, extra);
    m_state.inItemChanged = false;
}

void PropertyModel::setStyle(std::uint8_t style) {
    // A pane that the new style removes cannot keep the focus, so the focus moves to the other
    // pane.
    const bool lostSectionBar =
        (m_state.style & PRPS_SECTIONBAR) != 0 && (style & PRPS_SECTIONBAR) == 0;
    const bool lostGrid = (m_state.style & PRPS_LIST) != 0 && (style & PRPS_LIST) == 0;
    m_state.style = style;
    if (lostSectionBar && m_state.focusedPane == FocusedPane::SectionBar)
        m_state.focusedPane = FocusedPane::Grid;
    if (lostGrid && m_state.focusedPane == FocusedPane::Grid)
        m_state.focusedPane = FocusedPane::SectionBar;
}

// ---- colours and metrics ----

int PropertyModel::setColors(const tColors& colors) {
    // The open editor took its colours when it opened, so it is cancelled before the colours
    // change. This call always returns 1.
    m_view->cancelEdit();
    m_state.colors = colors;
    m_view->repaintAll();
    return 1;
}

int PropertyModel::setDivider(long long position) {
    // Only 0 to `kDividerLimit` - 1 is accepted; any other value returns 0 and leaves the divider
    // and any edit untouched.
    if (position < 0 || position >= kDividerLimit)
        return 0;
    m_view->cancelEdit();
    m_state.divider = static_cast<int>(position);
    m_view->repaintAll();
    return 1;
}

int PropertyModel::rowHeight(long long item) const {
    // Item 0 asks for the default row height, and an unknown item gives 0. A stored height of 0
    // means the item follows the default (see `itemHeight`).
    if (item == 0)
        return m_state.defaultRowHeight;
    const StoredItem* stored = this->item(item);
    return stored != nullptr ? stored->height : 0;
}

int PropertyModel::setRowHeight(long long item, long long height) {
    // For item 0, a height below 1 restores `kDefaultRowHeight`; for an item it stores 0, so the
    // row follows the default. The final notification carries item 0 when the default changed.
    if (height > kMaximumRowHeight || (item != 0 && !inRange(item, m_state.items.size())))
        return 0;
    m_view->cancelEdit();
    if (item != 0 && !inRange(item, m_state.items.size())) // a handler removed it
        return 0;
    if (item == 0)
        m_state.defaultRowHeight = height < 1 ? kDefaultRowHeight : static_cast<int>(height);
    else
        m_state.items[item - 1].height = height < 1 ? 0 : static_cast<int>(height);
    rebuildRows();
    notify(PRPN_ITEMCHANGED, static_cast<int>(item), PRPF_HEIGHT);
    return 1;
}

int PropertyModel::setMetric(long long which, long long value) {
    // For `which` 2 and 3 the value is clamped to 0..`kMaximumMetric`; for 1 it is clamped to the
    // non-negative `int` range. Any other `which` returns 0 with no repaint.
    const int clamped = static_cast<int>(std::clamp<long long>(value, 0, kMaximumMetric));
    switch (which) {
    case 1: {
        const int height = static_cast<int>(std::clamp<long long>(value, 0, INT32_MAX));
        // The grid-height limit cancels an edit only when it actually changes.
        if (height != m_state.maximumGridHeight)
            m_view->cancelEdit();
        m_state.maximumGridHeight = height;
        break;
    }
    // The status area and the section bar move the grid's edges, so an open
    // editor would be left over the wrong place.
    case 2:
        m_view->cancelEdit();
        m_state.statusHeight = clamped;
        break;
    case 3:
        m_view->cancelEdit();
        m_state.sectionBarWidth = clamped;
        break;
    default:
        return 0;
    }
    m_view->repaintAll();
    return 1;
}

int PropertyModel::setStatusText(const char* title, const char* text) {
    // Both texts are cut to their limits. Nothing is repainted here.
    m_state.statusTitle = codepage::cut(textOf(title), kStatusTitleLimit);
    m_state.statusText = codepage::cut(textOf(text), kStatusTextLimit);
    return 1;
}

// ---- items ----

const StoredItem* PropertyModel::item(long long index) const {
    // The pointer points into the item vector, so it goes stale after any insert or erase.
    return inRange(index, m_state.items.size()) ? &m_state.items[index - 1] : nullptr;
}

StoredItem* PropertyModel::mutableItem(long long index) {
    return inRange(index, m_state.items.size()) ? &m_state.items[index - 1] : nullptr;
}

// `self` is the caller's own 1-based index, so an item never collides with itself. Both name and
// section compare without regard to case.
bool PropertyModel::nameIsTaken(std::string_view name, std::string_view section, int self) const {
    for (std::size_t i = 0; i < m_state.items.size(); ++i) {
        if (static_cast<int>(i) + 1 == self)
            continue;
        if (equalsIgnoringCase(m_state.items[i].name, name) &&
            sameSection(m_state.items[i].section, section))
            return true;
    }
    return false;
}

// Type data is checked only when the mask carries `PRPF_PARAMS` or `PRPF_VALUE`. A user item needs
// a callable callback, taken from the request when parameters are given and otherwise from the
// existing item. A list item needs non-empty choices. The other checks require 0/1 flags and at
// most 10 digits.
bool PropertyModel::validateTypeData(std::uint8_t type, const PropertyItem& request,
                                     const StoredItem* existing) const {
    if (type > kLastItemType)
        return false;
    const bool params = (request.mask & PRPF_PARAMS) != 0;
    const bool value = (request.mask & PRPF_VALUE) != 0;
    if (!params && !value)
        return true;
    const PropertyTypeData& data = request.typeData;
    switch (type) {
    case PRP_USER: {
        const std::uint32_t callback =
            params ? data.callback : (existing != nullptr ? existing->values.callback : 0);
        return isCallableUserCallback(callback);
    }
    case PRP_LIST: {
        if (params)
            return !textOf(data.choices, data.choicesLength).empty();
        return existing != nullptr && !existing->values.choices.empty();
    }
    case PRP_BOOL:
        return !value || isFlag(data.state);
    case PRP_FILE:
        return !params || isFlag(data.save);
    case PRP_FONT:
        return !params ||
               (isFlag(data.fixedPitch) && isFlag(data.drawInFont) && isFlag(data.fitRowHeight));
    case PRP_COLOR:
        return !params || isFlag(data.hideHex);
    case PRP_INTEGER:
        return !params || (isFlag(data.spin) && data.digits <= 10);
    default:
        return true;
    }
}

bool PropertyModel::validate(const PropertyItem& request, const StoredItem* existing,
                             int self) const {
    const std::uint32_t mask = request.mask;
    if (existing == nullptr) {
        if ((mask & PRPF_TYPE) == 0 || (mask & PRPF_LABEL) == 0 || textOf(request.label).empty())
            return false;
    } else if ((mask & PRPF_TYPE) != 0) {
        return false;
    }
    if (!validateTypeData(existing != nullptr ? existing->type : request.type, request, existing))
        return false;
    // Alignments must be 0 to 2, heights 0 to `kMaximumRowHeight`, and image kinds no greater than
    // `kImageListIndex`.
    if (((mask & PRPF_DISABLED) != 0 && !isFlag(request.disabled)) ||
        ((mask & PRPF_HIDDEN) != 0 && !isFlag(request.hidden)) ||
        ((mask & PRPF_SIZABLE) != 0 && !isFlag(request.sizable)) ||
        ((mask & PRPF_VALUEALIGN) != 0 && request.valueAlign > 2) ||
        ((mask & PRPF_LABELALIGN) != 0 && request.labelAlign > 2) ||
        ((mask & PRPF_IMAGE) != 0 && request.imageKind > kImageListIndex) ||
        ((mask & PRPF_HEIGHT) != 0 && (request.height < 0 || request.height > kMaximumRowHeight)))
        return false;
    const std::string_view section = requestText(request, PRPF_SECTION, request.section);
    const std::string_view name = requestText(request, PRPF_NAME, request.name);
    if (!isValidName(section) || !isValidName(name))
        return false;
    // The name and section the item will have afterwards (empty texts on set keep
    // the old ones) must not collide with another item's.
    const std::string_view finalSection =
        !section.empty() ? section : (existing != nullptr ? existing->section : std::string_view());
    const std::string_view finalName =
        !name.empty() ? name : (existing != nullptr ? existing->name : std::string_view());
    // A set that names neither a section nor a name passes even if an older clash exists. An
    // insert of "Width" in section "Size" fails when item "width" already sits in "SIZE".
    const bool placeChanges = !section.empty() || !name.empty();
    return finalName.empty() || !placeChanges || !nameIsTaken(finalName, finalSection, self);
}

// On insert, every masked text is stored, even an empty one. On set, an empty masked text keeps
// the old value. The label is the exception: it is replaced whenever it is masked. After the type
// data is copied, the value is clamped, and a font row is refitted when parameters or a value were
// given.
void PropertyModel::copyIn(const PropertyItem& request, StoredItem& item, bool inserting) {
    const std::uint32_t mask = request.mask;
    const auto keepOrReplace = [&](std::uint32_t bit, const char* text, std::string& field) {
        if ((mask & bit) == 0)
            return;
        const std::string_view given = textOf(text);
        if (inserting || !given.empty())
            field = std::string(given);
    };
    if ((mask & PRPF_TYPE) != 0)
        item.type = request.type;
    if ((mask & PRPF_LABEL) != 0)
        item.label = std::string(textOf(request.label));
    keepOrReplace(PRPF_TIP, request.tip, item.tip);
    keepOrReplace(PRPF_NAME, request.name, item.name);
    keepOrReplace(PRPF_SECTION, request.section, item.section);
    keepOrReplace(PRPF_KEY, request.key, item.key);
    if ((mask & PRPF_DISABLED) != 0)
        item.disabled = request.disabled;
    if ((mask & PRPF_HIDDEN) != 0)
        item.hidden = request.hidden;
    if ((mask & PRPF_HEIGHT) != 0)
        item.height = std::clamp(request.height, 0, kMaximumRowHeight);
    if ((mask & PRPF_SIZABLE) != 0)
        item.sizable = request.sizable;
    if ((mask & PRPF_FONT) != 0)
        item.font = request.font;
    if ((mask & PRPF_COLORS) != 0) {
        item.valueColor = request.valueColor;
        item.valueBackColor = request.valueBackColor;
    }
    if ((mask & PRPF_IMAGE) != 0) {
        item.imageKind = request.imageKind;
        item.image = request.image;
    }
    if ((mask & PRPF_VALUEALIGN) != 0)
        item.valueAlign = request.valueAlign;
    if ((mask & PRPF_LABELALIGN) != 0)
        item.labelAlign = request.labelAlign;
    if ((mask & PRPF_DATA) != 0)
        item.data = request.data;
    copyTypeDataIn(item.type, request.typeData, mask, item.values);
    clampItemValue(item);
    if ((mask & (PRPF_PARAMS | PRPF_VALUE)) != 0)
        refitFontRow(item);
}

// Refits only a font item that draws in its own font, fits its row and has a font chosen. With a
// default height of 18 and a font 24 pixels high, the row becomes max(18, 26) = 26, capped at
// `kMaximumRowHeight`.
void PropertyModel::refitFontRow(StoredItem& item) {
    const ItemTypeValues& values = item.values;
    if (item.type != PRP_FONT || values.fitRowHeight == 0 || values.drawInFont == 0 || !values.font)
        return;
    const int height = std::max(m_state.defaultRowHeight, m_view->fontTextHeight(*values.font) + 2);
    item.height = std::min(height, kMaximumRowHeight);
}

void PropertyModel::addSectionReference(const std::string& name) {
    // Items without a section count toward nothing. A name not yet known creates a new section
    // record at the end, with one reference.
    if (name.empty())
        return;
    const int found = findSection(name.c_str());
    if (found != 0) {
        ++m_state.sections[found - 1].references;
        return;
    }
    SectionRecord record;
    record.info.name = name;
    record.references = 1;
    // The current section stays as it is: with none, every item is still listed.
    m_state.sections.push_back(record);
}

void PropertyModel::releaseSectionReference(const std::string& name) {
    // A section is never removed here, even at zero references, and its count never drops below 0.
    if (name.empty())
        return;
    const int found = findSection(name.c_str());
    if (found != 0 && m_state.sections[found - 1].references > 0)
        --m_state.sections[found - 1].references;
}

// A position outside 1..count appends the item. A selection at or after the insertion point shifts
// down one: with item 3 selected, inserting at 2 makes the selection 4. Returns the new item's
// index.
int PropertyModel::insertItem(long long position, const PropertyItem* request) {
    if (request == nullptr || !validate(*request, nullptr, 0))
        return 0;
    m_view->cancelEdit();
    if (!validate(*request, nullptr, 0)) // the end-of-edit handlers may have added a twin
        return 0;
    StoredItem stored;
    copyIn(*request, stored, true);
    const int count = this->count();
    const int index = position < 1 || position > count ? count + 1 : static_cast<int>(position);
    m_state.items.insert(m_state.items.begin() + (index - 1), std::move(stored));
    if (m_state.selectedItem >= index)
        ++m_state.selectedItem;
    addSectionReference(m_state.items[index - 1].section);
    rebuildRows();
    return index;
}

int PropertyModel::setItem(long long index, const PropertyItem* request) {
    // Only an open edit is cancelled, and only then does the request need checking again.
    if (request == nullptr || !inRange(index, m_state.items.size()))
        return 0;
    if (!validate(*request, &m_state.items[index - 1], static_cast<int>(index)))
        return 0;
    // The rows are laid out afresh from the top afterwards, so an editor left open
    // (on this item or another) would stand over the wrong row.
    if (m_view->editedItem() != 0) {
        m_view->cancelEdit();
        // The end-of-edit handlers may have changed the items.
        if (!inRange(index, m_state.items.size()) ||
            !validate(*request, &m_state.items[index - 1], static_cast<int>(index)))
            return 0;
    }
    StoredItem& stored = m_state.items[index - 1];
    const std::string oldSection = stored.section;
    copyIn(*request, stored, false);
    // A move to another section shifts one reference from the old section to the new one. The
    // change notification carries the request's mask as its extra value.
    if (oldSection != stored.section) {
        releaseSectionReference(oldSection);
        addSectionReference(m_state.items[index - 1].section);
    }
    rebuildRows();
    notify(PRPN_ITEMCHANGED, static_cast<int>(index), static_cast<std::intptr_t>(request->mask));
    return 1;
}

int PropertyModel::getItem(long long index, PropertyItem* request) const {
    // Only masked fields are filled in. Texts go into the caller's buffers, limited by the sizes
    // the caller gives.
    if (request == nullptr || !inRange(index, m_state.items.size()))
        return 0;
    const StoredItem& stored = m_state.items[index - 1];
    const std::uint32_t mask = request->mask;
    if ((mask & PRPF_TYPE) != 0)
        request->type = stored.type;
    if ((mask & PRPF_LABEL) != 0)
        copyTextOut(stored.label, request->label, request->labelSize);
    if ((mask & PRPF_TIP) != 0)
        copyTextOut(stored.tip, request->tip, request->tipSize);
    if ((mask & PRPF_NAME) != 0)
        copyTextOut(stored.name, request->name, request->nameSize);
    if ((mask & PRPF_SECTION) != 0)
        copyTextOut(stored.section, request->section, request->sectionSize);
    if ((mask & PRPF_KEY) != 0)
        copyTextOut(stored.key, request->key, request->keySize);
    if ((mask & PRPF_DISABLED) != 0)
        request->disabled = stored.disabled;
    if ((mask & PRPF_HIDDEN) != 0)
        request->hidden = stored.hidden;
    if ((mask & PRPF_HEIGHT) != 0)
        request->height = stored.height;
    if ((mask & PRPF_SIZABLE) != 0)
        request->sizable = stored.sizable;
    if ((mask & PRPF_FONT) != 0)
        request->font = stored.font;
    if ((mask & PRPF_COLORS) != 0) {
        request->valueColor = stored.valueColor;
        request->valueBackColor = stored.valueBackColor;
    }
    if ((mask & PRPF_IMAGE) != 0) {
        request->imageKind = stored.imageKind;
        request->image = stored.image;
    }
    if ((mask & PRPF_VALUEALIGN) != 0)
        request->valueAlign = stored.valueAlign;
    if ((mask & PRPF_LABELALIGN) != 0)
        request->labelAlign = stored.labelAlign;
    if ((mask & PRPF_DATA) != 0)
        request->data = stored.data;
    copyTypeDataOut(stored.type, stored.values, mask, request->typeData);
    return 1;
}

void PropertyModel::removeItemAt(int index) {
    // Expects an index in range. A selection past the removed item moves up one. A selection on
    // the item itself is left as it is, so callers clear it first.
    releaseSectionReference(m_state.items[index - 1].section);
    m_state.items.erase(m_state.items.begin() + (index - 1));
    if (m_state.selectedItem > index)
        --m_state.selectedItem;
}

int PropertyModel::deleteItem(long long index) {
    // The item is checked again after the selection notification, because the handler may have
    // removed items.
    if (!inRange(index, m_state.items.size()))
        return 0;
    m_view->cancelEdit();
    if (m_state.selectedItem == index) {
        m_state.selectedItem = 0;
        notify(PRPN_SELCHANGED, 0);
        // The handler may have changed the items; act on what is there now.
        if (!inRange(index, m_state.items.size()))
            return 1;
    }
    removeItemAt(static_cast<int>(index));
    rebuildRows();
    return 1;
}

int PropertyModel::deleteAll() {
    // The edit is cancelled and the selection cleared even when there are no items, though 0 is
    // returned then. Sections stay, with their reference counts set to 0.
    m_view->cancelEdit();
    m_state.selectedItem = 0;
    if (m_state.items.empty())
        return 0;
    m_state.items.clear();
    for (SectionRecord& record : m_state.sections)
        record.references = 0;
    rebuildRows();
    return 1;
}

int PropertyModel::resetValues(const char* section) {
    // A null section resets every item; otherwise only the items in that section are reset. A
    // number goes to the smaller of its two bounds. Nothing is repainted or notified, and the
    // result is always 0.
    for (StoredItem& stored : m_state.items) {
        if (section != nullptr && !sameSection(stored.section, section))
            continue;
        ItemTypeValues& values = stored.values;
        values.text.clear();
        values.font.reset();
        values.choice = 1;
        values.state = 0;
        values.color = 0;
        values.number = std::min(values.minimum, values.maximum);
    }
    return 0;
}

int PropertyModel::findItem(const char* section, const char* name) const {
    // Returns the first item, in item order, whose name and section both match without regard to
    // case.
    if (name == nullptr)
        return 0;
    const std::string_view wanted = textOf(section);
    for (std::size_t i = 0; i < m_state.items.size(); ++i)
        if (equalsIgnoringCase(m_state.items[i].name, name) &&
            sameSection(m_state.items[i].section, wanted))
            return static_cast<int>(i) + 1;
    return 0;
}

int PropertyModel::findItemByKey(std::string_view key) const {
    // The key has the form section/name. Blanks around each part are trimmed, and text after a
    // second slash is ignored, so " Size / Width /x" finds "Width" in "Size". An empty section
    // matches an item in any section. A key without a slash finds nothing.
    const std::size_t slash = key.find('/');
    if (slash == std::string_view::npos)
        return 0;
    const std::string_view section = trimBlanks(key.substr(0, slash));
    std::string_view name = key.substr(slash + 1);
    name = trimBlanks(name.substr(0, name.find('/')));
    if (name.empty())
        return 0;
    for (std::size_t i = 0; i < m_state.items.size(); ++i) {
        const StoredItem& stored = m_state.items[i];
        if (equalsIgnoringCase(stored.name, name) &&
            (section.empty() || sameSection(stored.section, section)))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// ---- rows and selection ----

void PropertyModel::rebuildRows() {
    // With no current section, every item that is not hidden is listed. With a current section,
    // only its own items are listed, and items without a section are left out. A selection that is
    // no longer listed is cleared without a notification. The view is told after the rows change.
    m_state.rows.clear();
    const SectionRecord* current = section(m_state.currentSection);
    const std::string_view currentName = current != nullptr ? current->info.name.view() : "";
    for (std::size_t i = 0; i < m_state.items.size(); ++i) {
        const StoredItem& stored = m_state.items[i];
        if (stored.hidden != 0)
            continue;
        if (current != nullptr &&
            (stored.section.empty() || !sameSection(stored.section, currentName)))
            continue;
        m_state.rows.push_back(static_cast<int>(i) + 1);
    }
    if (m_state.selectedItem != 0 && rowOfItem(m_state.selectedItem) == 0)
        m_state.selectedItem = 0;
    m_view->rowsRebuilt();
}

// Finds the row by a linear search through the rows; an item that is not listed gives 0.
int PropertyModel::rowOfItem(long long item) const {
    if (item < 1)
        return 0;
    const auto found = std::find(m_state.rows.begin(), m_state.rows.end(), static_cast<int>(item));
    return found == m_state.rows.end() ? 0 : static_cast<int>(found - m_state.rows.begin()) + 1;
}

int PropertyModel::itemOfRow(long long row) const {
    return inRange(row, m_state.rows.size()) ? m_state.rows[row - 1] : 0;
}

int PropertyModel::itemHeight(const StoredItem& stored) const {
    // Bounded, so that sums over the rows cannot overflow.
    return stored.height > 0 ? std::min(stored.height, kMaximumRowHeight)
                             : std::min(m_state.defaultRowHeight, kMaximumRowHeight);
}

bool PropertyModel::showItemSection(long long item) {
    const StoredItem* stored = this->item(item);
    if (stored == nullptr)
        return false;
    // An item without a section selects section 0, which lists every item.
    setCurrentSection(stored->section.empty() ? 0 : findSection(stored->section.c_str()));
    return true;
}

// The row of an item about to be shown, after showing its section when asked and
// cancelling any edit; 0 when the item is out of range or not listed.
int PropertyModel::rowForShowing(long long item, bool showSection) {
    if (!inRange(item, m_state.items.size()))
        return 0;
    if (showSection)
        showItemSection(item);
    // The edit is cancelled after the section switch, and the row is looked up only then, because
    // the switch rebuilds the rows.
    m_view->cancelEdit();
    return rowOfItem(item);
}

int PropertyModel::selectItem(long long item, bool showSection) {
    // Unlike `selectRow`, this scrolls to the item, repaints and notifies even when the item is
    // already selected.
    const int row = rowForShowing(item, showSection);
    if (row == 0)
        return 0;
    m_state.selectedItem = static_cast<int>(item);
    m_view->bringRowIntoView(row);
    m_view->repaintAll();
    notify(PRPN_SELCHANGED, static_cast<int>(item));
    return 1;
}

bool PropertyModel::selectRow(long long row) {
    // Re-selecting the same item returns false and sends nothing. A row out of range gives item 0,
    // so the selection is cleared and still notified.
    const int item = itemOfRow(row);
    if (item == m_state.selectedItem)
        return false;
    m_state.selectedItem = item;
    if (item != 0)
        m_view->bringRowIntoView(static_cast<int>(row));
    m_view->repaintAll();
    notify(PRPN_SELCHANGED, item);
    return true;
}

int PropertyModel::ensureVisible(long long item, bool showSection) {
    // Like `selectItem`, but it only scrolls, leaving the selection alone.
    const int row = rowForShowing(item, showSection);
    if (row == 0)
        return 0;
    m_view->bringRowIntoView(row);
    return 1;
}

// ---- sections ----

const SectionRecord* PropertyModel::section(long long index) const {
    return inRange(index, m_state.sections.size()) ? &m_state.sections[index - 1] : nullptr;
}

int PropertyModel::findSection(const char* name) const {
    // Returns the first section whose name matches without regard to case, or 0.
    if (name == nullptr)
        return 0;
    for (std::size_t i = 0; i < m_state.sections.size(); ++i)
        if (equalsIgnoringCase(m_state.sections[i].info.name.view(), name))
            return static_cast<int>(i) + 1;
    return 0;
}

// The name must be valid and unused, and it is checked again after the edit is cancelled. The new
// record starts with one reference for each existing item that already names it. With the section
// bar style and no current section, the new section becomes current and is notified.
int PropertyModel::insertSection(long long position, const PropertySection* section) {
    if (section == nullptr)
        return 0;
    const std::string name(section->name.view());
    if (name.empty() || !isValidName(name) || findSection(name.c_str()) != 0)
        return 0;
    m_view->cancelEdit();
    if (findSection(name.c_str()) != 0)
        return 0;
    const int count = sectionCount();
    const int index = position < 1 || position > count ? count + 1 : static_cast<int>(position);
    SectionRecord record;
    record.info = *section;
    for (const StoredItem& stored : m_state.items)
        if (sameSection(stored.section, name))
            ++record.references;
    m_state.sections.insert(m_state.sections.begin() + (index - 1), record);
    // A current section at or after the insertion point shifts down to keep pointing at the same
    // record.
    if (m_state.currentSection >= index)
        ++m_state.currentSection;
    const bool becomesCurrent =
        (m_state.style & PRPS_SECTIONBAR) != 0 && m_state.currentSection == 0;
    if (becomesCurrent)
        m_state.currentSection = index;
    rebuildRows();
    if (becomesCurrent)
        notify(PRPN_SECTIONCHANGED, index);
    return index;
}

int PropertyModel::setSectionInfo(long long index, const PropertySection* section) {
    // A new name may equal only this section's own name. Both checks are repeated after the edit
    // is cancelled.
    if (section == nullptr || !inRange(index, m_state.sections.size()))
        return 0;
    const std::string name(section->name.view());
    const int other = findSection(name.c_str());
    if (name.empty() || !isValidName(name) || (other != 0 && other != index))
        return 0;
    m_view->cancelEdit();
    const int twin = findSection(name.c_str());
    if (!inRange(index, m_state.sections.size()) || (twin != 0 && twin != index))
        return 0;
    SectionRecord& record = m_state.sections[index - 1];
    // Items follow their section when it is renamed, so the group stays together.
    const std::string oldName(record.info.name.view());
    for (StoredItem& stored : m_state.items)
        if (!stored.section.empty() && sameSection(stored.section, oldName))
            stored.section = name;
    // The whole record info is replaced by the request, but the reference count stays.
    record.info = *section;
    rebuildRows();
    return 1;
}

int PropertyModel::getSectionInfo(long long index, PropertySection* section) const {
    if (section == nullptr || !inRange(index, m_state.sections.size()))
        return 0;
    *section = m_state.sections[index - 1].info;
    return 1;
}

int PropertyModel::deleteSection(long long index, bool withItems) {
    // With `withItems` false, the items keep their section text and lose only the record.
    if (!inRange(index, m_state.sections.size()))
        return 0;
    m_view->cancelEdit();
    if (!inRange(index, m_state.sections.size()))
        return 0;
    const std::string name(m_state.sections[index - 1].info.name.view());
    if (withItems) {
        // The selection goes first (with its notification), then the items.
        const StoredItem* selected = item(m_state.selectedItem);
        if (selected != nullptr && sameSection(selected->section, name)) {
            m_state.selectedItem = 0;
            notify(PRPN_SELCHANGED, 0);
        }
        // Items are removed from the back, so the positions still to be checked do not shift.
        for (int position = count(); position >= 1; --position)
            if (sameSection(m_state.items[position - 1].section, name))
                removeItemAt(position);
    }
    // The section is found again by name, because the selection handler may have moved or removed
    // it.
    const int removed = findSection(name.c_str());
    if (removed == 0) { // a handler removed it meanwhile
        rebuildRows();
        return 1;
    }
    m_state.sections.erase(m_state.sections.begin() + (removed - 1));
    const int previous = m_state.currentSection;
    // When the current section is removed, the first section becomes current with the section bar
    // style and at least one section left; otherwise no section is current (0) and every item is
    // listed. Only this case is notified.
    if (m_state.currentSection == removed)
        m_state.currentSection =
            (m_state.style & PRPS_SECTIONBAR) != 0 && !m_state.sections.empty() ? 1 : 0;
    else if (m_state.currentSection > removed)
        --m_state.currentSection;
    rebuildRows();
    if (previous == removed)
        notify(PRPN_SECTIONCHANGED, m_state.currentSection);
    return 1;
}

int PropertyModel::setCurrentSection(long long section) {
    // Section 0 is valid and lists every item. Choosing the section that is already current
    // returns 1 without doing anything else.
    if (section < 0 || section > sectionCount())
        return 0;
    if (section == m_state.currentSection)
        return 1;
    m_view->cancelEdit();
    if (section > sectionCount())
        return 0;
    m_state.currentSection = static_cast<int>(section);
    rebuildRows();
    notify(PRPN_SECTIONCHANGED, m_state.currentSection);
    m_view->currentSectionShown(m_state.currentSection);
    return 1;
}

// ---- word lists ----

int PropertyModel::setWordList(long long number, const char* words) {
    // Words are sorted by their upper-case ASCII form and joined with single spaces, so "pear
    // Apple  fig" becomes "Apple fig pear".
    std::vector<std::string> list;
    for (std::string_view word : splitFields(textOf(words), ' '))
        if (!word.empty())
            list.emplace_back(word);
    std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return upperAscii(a) < upperAscii(b);
    });
    std::string joined;
    for (const std::string& word : list)
        joined += (joined.empty() ? "" : " ") + word;
    // Number 0 creates a list in the first empty slot, or appends one, and returns its number; an
    // empty word list creates nothing. Setting an existing list to empty text frees its slot for
    // the next creation.
    if (number == 0) {
        if (joined.empty())
            return 0;
        const auto empty =
            std::find(m_state.wordLists.begin(), m_state.wordLists.end(), std::string());
        if (empty != m_state.wordLists.end()) {
            *empty = joined;
            return static_cast<int>(empty - m_state.wordLists.begin()) + 1;
        }
        m_state.wordLists.push_back(joined);
        return static_cast<int>(m_state.wordLists.size());
    }
    // Only a list that exists and is not empty can be replaced.
    if (!inRange(number, m_state.wordLists.size()) || m_state.wordLists[number - 1].empty())
        return 0;
    m_state.wordLists[number - 1] = joined;
    return static_cast<int>(number);
}

std::string_view PropertyModel::wordList(long long number) const {
    // An unknown number gives an empty view. A view stays valid only until the lists change.
    return inRange(number, m_state.wordLists.size())
               ? std::string_view(m_state.wordLists[number - 1])
               : std::string_view();
}

void PropertyModel::reset() {
    m_view->cancelEdit();
    m_state.defaultRowHeight = kDefaultRowHeight;
    m_state.divider = kDefaultDivider;
    m_state.sectionBarWidth = kDefaultSectionBarWidth;
    m_state.maximumGridHeight = 0;
    m_state.statusHeight = kDefaultStatusHeight;
    m_state.colors = tColors{};
    // `deleteAll` runs before the sections are cleared, because it resets their reference counts.
    deleteAll();
    m_state.sections.clear();
    m_state.currentSection = 0;
    m_state.wordLists.clear();
    rebuildRows();
}

} // namespace postvane
