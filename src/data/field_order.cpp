#include "data/field_order.h"

#include "data/case_blind.h"
#include "data/sort_key.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace postvane {
namespace {

// -1, 0 or 1 as `a` sorts before, with or after `b` once both are lower-cased.
int compareCaseBlind(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t index = 0; index < common; ++index) {
        const auto x = static_cast<unsigned char>(lowerAsciiByte(a[index]));
        const auto y = static_cast<unsigned char>(lowerAsciiByte(b[index]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool hasUpperCase(std::string_view text) {
    bool found = false;
    for (const char c : text) // no early exit: the loop runs on whole words
        found |= static_cast<unsigned char>(c - 'A') < 26;
    return found;
}

// The view's rows in ascending order of their lower-cased addresses - the order of
// the store's rows. The view is sorted by its bytes already, so a text without
// upper-case letters needs no sort; otherwise the rows with them are sorted and
// merged into the others.
std::vector<std::uint32_t> caseBlindOrder(const AddressView& view, std::string_view text,
                                          bool mixedCase) {
    std::vector<std::uint32_t> order(view.size());
    for (std::size_t index = 0; index < order.size(); ++index)
        order[index] = std::uint32_t(view.sortOrder() == AddressSortOrder::Ascending
                                         ? index
                                         : order.size() - 1 - index);
    if (!mixedCase)
        return order;
    const auto address = [&](std::uint32_t row) { return view.rowText(text, row); };
    const auto before = [&](std::uint32_t left, std::uint32_t right) {
        return compareCaseBlind(address(left), address(right)) < 0;
    };
    const auto lower = std::stable_partition(order.begin(), order.end(), [&](std::uint32_t row) {
        return !hasUpperCase(address(row));
    });
    std::stable_sort(lower, order.end(), before);
    std::inplace_merge(order.begin(), lower, order.end(), before);
    return order;
}

// Where a row's value lies in the block of values.
struct Span {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// The value of each view row: the store's rows and the view's rows are walked
// together, both in address order. One block holds the values; a value that
// repeats the one before it (in the store's order) is kept once, and while there
// are few distinct values every one is kept once, with an id.
class RowValues {
public:
    RowValues(const AddressView& view, std::string_view text)
        : m_view(view), m_text(text), m_mixedCase(hasUpperCase(text)),
          m_order(caseBlindOrder(view, text, m_mixedCase)), m_spans(view.size()),
          m_rowIds(view.size(), 0), m_maxIdPlaces(idPlaces(view.size())),
          m_ids(std::min(m_maxIdPlaces, kFirstIdPlaces)) {
        keepKnown(""); // "" is id 0
        m_distinct.push_back(Span{});
    }

    void read(FieldStore& store, std::string_view account, std::size_t column) {
        store.columnValues(account, column, [this](std::string_view address, std::string_view value) {
            // Store addresses are lower case and unique, so they only grow. The
            // view's addresses lie all over the text: the next ones are fetched early.
            bool kept = false;
            for (; m_next < m_order.size(); ++m_next) {
                prefetch(m_next + kPrefetchDistance);
                const int order = compare(addressAt(m_next), address);
                if (order > 0)
                    break;
                if (order < 0)
                    continue;
                if (!kept)
                    keep(value);
                kept = true;
                m_spans[m_order[m_next]] = m_last;
                m_rowIds[m_order[m_next]] = m_lastId;
            }
        });
    }

    std::string_view value(std::uint32_t row) const { return valueOf(m_spans[row]); }
    // With few distinct values (at most one for every kRowsPerValue rows) each has
    // an id, "" being 0: distinctValue(id) and idOf(row).
    bool fewValues() const { return m_fewValues; }
    std::size_t distinctCount() const { return m_distinct.size(); }
    std::string_view distinctValue(std::uint32_t id) const { return valueOf(m_distinct[id]); }
    std::uint32_t idOf(std::uint32_t row) const { return m_rowIds[row]; }
    void prefetchPlace(std::uint32_t row) const { __builtin_prefetch(&m_spans[row]); }
    void prefetchValue(std::uint32_t row, std::size_t depth) const {
        __builtin_prefetch(m_block.data() + std::min(m_spans[row].offset + depth, m_block.size()));
    }

private:
    // A place of the table of ids by the values' hashes (open addressing, at most
    // half full).
    static constexpr std::uint32_t kNoId = UINT32_MAX;
    struct IdSlot {
        std::uint32_t tag = 0;
        std::uint32_t id = kNoId;
    };
    static constexpr std::size_t kPrefetchDistance = 16;
    static constexpr std::size_t kRowsPerValue = 8;

    static constexpr std::size_t kFirstIdPlaces = 1024;

    // Places for twice as many values as there may be few of.
    static std::size_t idPlaces(std::size_t rows) {
        std::size_t places = 16;
        while (places < 2 * (rows / kRowsPerValue))
            places *= 2;
        return places;
    }

    void prefetch(std::size_t place) const {
        if (place < m_order.size())
            __builtin_prefetch(addressAt(place).data());
    }
    // A view address against a store address.
    int compare(std::string_view viewAddress, std::string_view storeAddress) const {
        return m_mixedCase ? compareCaseBlind(viewAddress, storeAddress)
                           : viewAddress.compare(storeAddress);
    }
    std::string_view addressAt(std::size_t place) const {
        return m_view.rowText(m_text, m_order[place]);
    }
    std::string_view valueOf(const Span& span) const {
        return std::string_view(m_block).substr(span.offset, span.length);
    }
    void keep(std::string_view value) {
        if (value == valueOf(m_last))
            return;
        if (m_fewValues && keepKnown(value))
            return;
        m_last = Span{m_block.size(), value.size()};
        m_block.append(value);
        m_lastId = std::uint32_t(m_distinct.size());
        if (!m_fewValues)
            return;
        m_distinct.push_back(m_last);
        if (m_distinct.size() >= m_ids.size() / 2)
            growIds();
    }

    // True when the value has an id already (it becomes the last); otherwise the
    // id it is about to get is entered.
    bool keepKnown(std::string_view value) {
        const std::size_t hash = std::hash<std::string_view>()(value);
        IdSlot& slot = slotOf(value, hash);
        if (slot.id == kNoId) {
            slot = IdSlot{std::uint32_t(hash >> 32), std::uint32_t(m_distinct.size())};
            return false;
        }
        m_last = m_distinct[slot.id];
        m_lastId = slot.id;
        return true;
    }

    // The slot of the value, or the empty one where it goes.
    IdSlot& slotOf(std::string_view value, std::size_t hash) {
        const std::uint32_t tag = std::uint32_t(hash >> 32);
        std::size_t place = hash & (m_ids.size() - 1);
        while (m_ids[place].id != kNoId &&
               (m_ids[place].tag != tag || distinctValue(m_ids[place].id) != value))
            place = (place + 1) & (m_ids.size() - 1);
        return m_ids[place];
    }

    // The table at twice the size (a small one stays in the cache), or given up
    // when the values are many: their rows are then sorted instead.
    void growIds() {
        if (m_ids.size() >= m_maxIdPlaces) {
            m_fewValues = false;
            m_ids = {};
            return;
        }
        m_ids.assign(m_ids.size() * 2, IdSlot{});
        for (std::uint32_t id = 0; id < m_distinct.size(); ++id) {
            const std::string_view value = distinctValue(id);
            const std::size_t hash = std::hash<std::string_view>()(value);
            slotOf(value, hash) = IdSlot{std::uint32_t(hash >> 32), id};
        }
    }

    const AddressView& m_view;
    std::string_view m_text;
    bool m_mixedCase; // the text has upper-case letters
    std::vector<std::uint32_t> m_order;
    std::size_t m_next = 0; // in m_order: the first row not yet passed
    std::vector<Span> m_spans;
    std::string m_block;
    Span m_last;
    std::uint32_t m_lastId = 0;
    bool m_fewValues = true;
    std::vector<std::uint32_t> m_rowIds;
    std::size_t m_maxIdPlaces;
    std::vector<IdSlot> m_ids;
    std::vector<Span> m_distinct;
};

// A row with eight bytes of its value from some depth on and how many bytes of
// the value are left from there (9 meaning "more than eight"), packed so that
// entries compare as plain numbers: `high` is the eight bytes, `low` the bytes
// left and the row - both turned round for a descending order, except the row,
// so equal values keep the view's order either way.
struct SortEntry {
    std::uint64_t high;
    std::uint64_t low;

    std::uint32_t row() const { return std::uint32_t(low); }
    bool operator<(const SortEntry& other) const {
        return high != other.high ? high < other.high : low < other.low;
    }
};

constexpr std::uint64_t kMore = kSortKeyBytes + 1;

SortEntry entryFor(std::string_view value, std::size_t depth, std::uint32_t row, bool descending) {
    const std::uint64_t key = sortKeyAt(value, depth);
    const std::uint64_t left =
        std::min<std::uint64_t>(value.size() - std::min(depth, value.size()), kMore);
    return descending ? SortEntry{~key, (kMore - left) << 32 | row} : SortEntry{key, left << 32 | row};
}

bool goesOn(const SortEntry& entry, bool descending) {
    return (entry.low >> 32) == (descending ? 0 : kMore);
}

bool sameBytes(const SortEntry& a, const SortEntry& b) {
    return a.high == b.high && (a.low >> 32) == (b.low >> 32);
}

// The byte `index` (0 = the first of the eight bytes, 8 = the bytes left) of an
// entry's sort key.
unsigned keyByte(const SortEntry& entry, int index) {
    return index < 8 ? unsigned(entry.high >> (56 - 8 * index)) & 0xFF
                     : unsigned(entry.low >> 32) & 0xFF;
}

// A stable sort by `high` and the bytes left, a byte at a time from the last;
// bytes every entry shares cost no pass. Rows come out in the order they went in
// among equal keys.
void radixSort(std::vector<SortEntry>::iterator begin, std::vector<SortEntry>::iterator end) {
    constexpr int kBytes = 9;
    std::vector<std::array<std::size_t, 256>> counts(kBytes);
    for (auto entry = begin; entry != end; ++entry)
        for (int index = 0; index < kBytes; ++index)
            ++counts[std::size_t(index)][keyByte(*entry, index)];
    const std::size_t size = std::size_t(end - begin);
    std::vector<SortEntry> spare(size);
    for (int index = kBytes - 1; index >= 0; --index) {
        std::array<std::size_t, 256>& count = counts[std::size_t(index)];
        if (count[keyByte(*begin, index)] == size)
            continue;
        std::size_t total = 0;
        for (std::size_t& place : count)
            total += std::exchange(place, total);
        for (auto entry = begin; entry != end; ++entry)
            spare[count[keyByte(*entry, index)]++] = *entry;
        std::copy(spare.begin(), spare.end(), begin);
    }
}

constexpr std::ptrdiff_t kRadixFrom = 4096; // smaller runs are sorted by comparison

struct Range {
    std::size_t begin;
    std::size_t end;
    std::size_t depth;
};

// The entries' keys from `depth` on. Their rows lie all over the values: each
// row's place is fetched early, and the value's bytes a little later.
template <typename Values>
void rekey(std::vector<SortEntry>::iterator begin, std::vector<SortEntry>::iterator end,
           const Values& values, std::size_t depth, bool descending) {
    constexpr std::ptrdiff_t kPlaceAhead = 16;
    constexpr std::ptrdiff_t kBytesAhead = 8;
    for (auto entry = begin; entry != end; ++entry) {
        if (end - entry > kPlaceAhead)
            values.prefetchPlace(entry[kPlaceAhead].row());
        if (end - entry > kBytesAhead)
            values.prefetchValue(entry[kBytesAhead].row(), depth);
        *entry = entryFor(values.value(entry->row()), depth, entry->row(), descending);
    }
}

// The rows ordered by value, eight bytes at a time: every run that agrees on eight
// bytes and goes on beyond them is sorted again by the next eight.
template <typename Values>
std::vector<SortEntry> sortedEntries(const Values& values, std::size_t rows, bool descending) {
    std::vector<SortEntry> entries(rows);
    for (std::size_t row = 0; row < rows; ++row)
        entries[row] = entryFor(values.value(std::uint32_t(row)), 0, std::uint32_t(row), descending);
    std::vector<Range> pending{Range{0, entries.size(), 0}};
    while (!pending.empty()) {
        const Range range = pending.back();
        pending.pop_back();
        const auto begin = entries.begin() + std::ptrdiff_t(range.begin);
        const auto end = entries.begin() + std::ptrdiff_t(range.end);
        if (range.depth != 0)
            rekey(begin, end, values, range.depth, descending);
        // Rows of one value come in row order: nothing to sort.
        if (end - begin >= kRadixFrom && !std::is_sorted(begin, end))
            radixSort(begin, end);
        else if (end - begin < kRadixFrom)
            std::sort(begin, end);
        for (auto run = begin; run != end;) {
            auto runEnd = run + 1;
            while (runEnd != end && sameBytes(*runEnd, *run))
                ++runEnd;
            if (runEnd - run > 1 && goesOn(*run, descending))
                pending.push_back(Range{std::size_t(run - entries.begin()),
                                        std::size_t(runEnd - entries.begin()),
                                        range.depth + kSortKeyBytes});
            run = runEnd;
        }
    }
    return entries;
}

// The distinct values of the rows, each once, to be sorted in their stead.
class DistinctValues {
public:
    explicit DistinctValues(const RowValues& values) : m_values(values) {}
    std::string_view value(std::uint32_t id) const { return m_values.distinctValue(id); }
    void prefetchPlace(std::uint32_t) const {}
    void prefetchValue(std::uint32_t, std::size_t) const {}

private:
    const RowValues& m_values;
};

// The rows in the order of their values' places among the sorted distinct values,
// each value's rows in row order (a counting sort).
std::vector<std::uint32_t> orderByDistinctValues(const RowValues& values, std::size_t rows,
                                                 bool descending) {
    const std::vector<SortEntry> sorted =
        sortedEntries(DistinctValues(values), values.distinctCount(), descending);
    std::vector<std::uint32_t> placeOf(sorted.size());
    for (std::size_t place = 0; place < sorted.size(); ++place)
        placeOf[sorted[place].row()] = std::uint32_t(place);
    std::vector<std::size_t> next(sorted.size() + 1, 0); // where each place's rows go
    for (std::size_t row = 0; row < rows; ++row)
        ++next[placeOf[values.idOf(std::uint32_t(row))] + 1];
    for (std::size_t place = 1; place < next.size(); ++place)
        next[place] += next[place - 1];
    std::vector<std::uint32_t> order(rows);
    for (std::size_t row = 0; row < rows; ++row)
        order[next[placeOf[values.idOf(std::uint32_t(row))]]++] = std::uint32_t(row);
    return order;
}

} // namespace

std::vector<std::uint32_t> fieldOrder(FieldStore& store, std::string_view account,
                                      std::size_t column, const AddressView& view,
                                      std::string_view text, bool descending) {
    RowValues values(view, text);
    values.read(store, account, column);
    if (values.fewValues())
        return orderByDistinctValues(values, view.size(), descending);
    const std::vector<SortEntry> entries = sortedEntries(values, view.size(), descending);
    std::vector<std::uint32_t> order(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index)
        order[index] = entries[index].row();
    return order;
}

} // namespace postvane
