#include "data/field_order.h"

#include "data/address_fingerprint.h"
#include "data/case_blind.h"
#include "data/sort_key.h"
#include "platform/large_pages.h"

#include <algorithm>
#include <array>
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

// The view's rows in ascending order of their lower-cased addresses - the order of
// the store's rows - for a text with capitals. The view is sorted by its bytes
// already: the rows with capitals are sorted and merged into the others.
LargeVector<std::uint32_t> caseBlindOrder(const AddressView& view, std::string_view text) {
    LargeVector<std::uint32_t> order(view.size());
    for (std::size_t index = 0; index < order.size(); ++index)
        order[index] = std::uint32_t(view.sortOrder() == AddressSortOrder::Ascending
                                         ? index
                                         : order.size() - 1 - index);
    const auto address = [&](std::uint32_t row) { return view.rowText(text, row); };
    const auto before = [&](std::uint32_t left, std::uint32_t right) {
        return compareCaseBlind(address(left), address(right)) < 0;
    };
    const auto lower = std::stable_partition(order.begin(), order.end(), [&](std::uint32_t row) {
        return !hasUpperAscii(address(row));
    });
    std::stable_sort(lower, order.end(), before);
    std::inplace_merge(order.begin(), lower, order.end(), before);
    return order;
}

// The value of each view row: the store's rows and the view's rows are walked
// together, both in address order. One block holds the values one after the
// other, each kept with an id ("" being 0) and where it ends; a row holds only
// its value's id. A value that repeats the one before it (in the store's order)
// is kept once, and while there are few distinct values (at most one for every
// kRowsPerValue rows) every one is kept once. A value that would end beyond 4 GiB
// of kept values counts as "".
class RowValues {
public:
    RowValues(const AddressView& view, std::string_view text)
        : m_view(view), m_text(text),
          m_order(view.hasUpperCase() ? caseBlindOrder(view, text) : LargeVector<std::uint32_t>()),
          m_rowIds(view.size(), 0), m_maxIdPlaces(idPlaces(view.size())),
          m_ids(std::min(m_maxIdPlaces, kFirstIdPlaces)) {
        enterId(textFingerprint(""), 0);
    }

    void read(FieldStore& store, std::string_view account, std::size_t column) {
        store.columnValues(account, column, [this](std::string_view address,
                                                   std::string_view value) {
            // Store addresses are lower case and unique, so they only grow. Rows are
            // matched by their fingerprints; the addresses themselves (which lie all
            // over the text) are compared only to find which side is behind.
            const std::uint64_t print = caseBlindFingerprint(address);
            bool matched = false;
            for (; m_next < m_view.size(); ++m_next) {
                const std::uint32_t row = rowAt(m_next);
                // Once a row has matched, a row that differs comes after the address.
                const int order = m_view.fingerprint(row) == print ? 0
                                  : matched                        ? 1
                                                                   : compare(row, address);
                if (order > 0)
                    break;
                if (order < 0)
                    continue;
                if (!matched)
                    keep(value);
                matched = true;
                m_rowIds[row] = m_lastId;
            }
        });
    }

    std::size_t keptCount() const { return m_bounds.size() - 1; }
    std::string_view keptValue(std::uint32_t id) const {
        return std::string_view(m_block.data() + m_bounds[id], m_bounds[id + 1] - m_bounds[id]);
    }
    // The kept values are given up, and the room of their bounds (keptCount() + 1
    // numbers) handed over for other use.
    LargeVector<std::uint32_t> releaseValues() {
        m_block = {};
        return std::move(m_bounds);
    }
    std::uint32_t idOf(std::uint32_t row) const { return m_rowIds[row]; }
    void prefetchKept(std::uint32_t id) const { __builtin_prefetch(&m_bounds[id]); }
    void prefetchValue(std::uint32_t id, std::size_t depth) const {
        __builtin_prefetch(m_block.data() + std::min(m_bounds[id] + depth, m_block.size()));
    }

private:
    // A place of the table of ids by the values' fingerprints (open addressing, at
    // most half full).
    static constexpr std::uint32_t kNoId = UINT32_MAX;
    struct IdSlot {
        std::uint32_t tag = 0;
        std::uint32_t id = kNoId;
    };
    static constexpr std::size_t kRowsPerValue = 8;
    static constexpr std::size_t kFirstIdPlaces = 1024;

    // Places for twice as many values as there may be few of.
    static std::size_t idPlaces(std::size_t rows) {
        std::size_t places = 16;
        while (places < 2 * (rows / kRowsPerValue))
            places *= 2;
        return places;
    }

    // The row at a place of the address order: the view's own order, or its rows
    // re-sorted where capitals make the two orders differ.
    std::uint32_t rowAt(std::size_t place) const {
        if (!m_order.empty())
            return m_order[place];
        return std::uint32_t(m_view.sortOrder() == AddressSortOrder::Ascending
                                 ? place
                                 : m_view.size() - 1 - place);
    }
    // A view row's address against a store address.
    int compare(std::uint32_t row, std::string_view storeAddress) const {
        const std::string_view address = m_view.rowText(m_text, row);
        return m_order.empty() ? address.compare(storeAddress)
                               : compareCaseBlind(address, storeAddress);
    }

    void keep(std::string_view value) {
        if (value == keptValue(m_lastId))
            return;
        const std::uint64_t print = textFingerprint(value);
        if (m_fewValues) {
            if (const std::uint32_t id = knownId(value, print); id != kNoId) {
                m_lastId = id;
                return;
            }
        }
        if (m_block.size() + value.size() > UINT32_MAX) {
            m_lastId = 0;
            return;
        }
        m_lastId = std::uint32_t(keptCount());
        m_block.insert(m_block.end(), value.begin(), value.end());
        m_bounds.push_back(std::uint32_t(m_block.size()));
        if (!m_fewValues)
            return;
        enterId(print, m_lastId);
        if (keptCount() >= m_ids.size() / 2)
            growIds();
    }

    // The id of a kept value, or kNoId.
    std::uint32_t knownId(std::string_view value, std::uint64_t print) const {
        const std::uint32_t tag = std::uint32_t(print >> 32);
        const std::size_t mask = m_ids.size() - 1;
        for (std::size_t place = print & mask;; place = (place + 1) & mask) {
            const IdSlot& slot = m_ids[place];
            if (slot.id == kNoId || (slot.tag == tag && keptValue(slot.id) == value))
                return slot.id;
        }
    }

    void enterId(std::uint64_t print, std::uint32_t id) {
        std::size_t place = print & (m_ids.size() - 1);
        while (m_ids[place].id != kNoId)
            place = (place + 1) & (m_ids.size() - 1);
        m_ids[place] = IdSlot{std::uint32_t(print >> 32), id};
    }

    // The table at twice the size (a small one stays in the cache), or given up
    // when the values are many: from then on only repeats of the value before
    // share an id.
    void growIds() {
        if (m_ids.size() >= m_maxIdPlaces) {
            m_fewValues = false;
            m_ids = {};
            // Room for a value in every row at the length seen so far, so that the
            // values are not copied as they grow (room never used costs no memory).
            const std::size_t rows = m_view.size() + 1;
            m_bounds.reserve(rows + 1);
            m_block.reserve(std::min<std::size_t>(m_block.size() / keptCount() * rows * 5 / 4,
                                                  UINT32_MAX));
            return;
        }
        m_ids.assign(m_ids.size() * 2, IdSlot{});
        for (std::uint32_t id = 0; id < keptCount(); ++id)
            enterId(textFingerprint(keptValue(id)), id);
    }

    const AddressView& m_view;
    std::string_view m_text;
    LargeVector<std::uint32_t> m_order; // only where capitals change the order
    std::size_t m_next = 0;             // the first place of the address order not yet passed
    LargeVector<std::uint32_t> m_rowIds;
    LargeVector<char> m_block;
    LargeVector<std::uint32_t> m_bounds{0, 0}; // value id spans [m_bounds[id], m_bounds[id + 1])
    std::uint32_t m_lastId = 0;
    bool m_fewValues = true;
    std::size_t m_maxIdPlaces;
    std::vector<IdSlot> m_ids;
};

// A kept value's id with eight bytes of the value from some depth on and how many
// bytes of it are left from there (9 meaning "more than eight"), packed so that
// entries compare as plain numbers: `high` is the eight bytes, `low` the bytes
// left and the id - both turned round for a descending order, except the id, so
// entries of equal keys stay in id order either way.
struct SortEntry {
    std::uint64_t high;
    std::uint64_t low;

    std::uint32_t id() const { return std::uint32_t(low); }
    bool operator<(const SortEntry& other) const {
        return high != other.high ? high < other.high : low < other.low;
    }
};

constexpr std::uint64_t kMore = kSortKeyBytes + 1;

SortEntry entryFor(std::string_view value, std::size_t depth, std::uint32_t id, bool descending) {
    const std::uint64_t key = sortKeyAt(value, depth);
    const std::uint64_t left =
        std::min<std::uint64_t>(value.size() - std::min(depth, value.size()), kMore);
    return descending ? SortEntry{~key, (kMore - left) << 32 | id}
                      : SortEntry{key, left << 32 | id};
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
// bytes every entry shares cost no pass. Entries come out in the order they went
// in among equal keys.
void radixSort(SortEntry* begin, SortEntry* end) {
    constexpr int kBytes = 9;
    std::vector<std::array<std::size_t, 256>> counts(kBytes);
    for (auto entry = begin; entry != end; ++entry)
        for (int index = 0; index < kBytes; ++index)
            ++counts[std::size_t(index)][keyByte(*entry, index)];
    const std::size_t size = std::size_t(end - begin);
    LargeVector<SortEntry> spare(size);
    // Each pass moves the entries from one buffer to the other.
    SortEntry* from = begin;
    SortEntry* to = spare.data();
    for (int index = kBytes - 1; index >= 0; --index) {
        std::array<std::size_t, 256>& count = counts[std::size_t(index)];
        if (count[keyByte(*from, index)] == size)
            continue;
        std::size_t total = 0;
        for (std::size_t& place : count)
            total += std::exchange(place, total);
        for (const SortEntry* entry = from; entry != from + size; ++entry)
            to[count[keyByte(*entry, index)]++] = *entry;
        std::swap(from, to);
    }
    if (from != begin)
        std::copy(from, from + size, begin);
}

constexpr std::ptrdiff_t kRadixFrom = 4096; // smaller runs are sorted by comparison

struct Range {
    std::size_t begin;
    std::size_t end;
    std::size_t depth;
};

// The entries' keys from `depth` on. Their values lie all over the block: each
// value's bounds are fetched early, and its bytes a little later.
void rekey(SortEntry* begin, SortEntry* end,
           const RowValues& values, std::size_t depth, bool descending) {
    constexpr std::ptrdiff_t kPlaceAhead = 16;
    constexpr std::ptrdiff_t kBytesAhead = 8;
    for (auto entry = begin; entry != end; ++entry) {
        if (end - entry > kPlaceAhead)
            values.prefetchKept(entry[kPlaceAhead].id());
        if (end - entry > kBytesAhead)
            values.prefetchValue(entry[kBytesAhead].id(), depth);
        *entry = entryFor(values.keptValue(entry->id()), depth, entry->id(), descending);
    }
}

// Entries ordered by value, and whether each one's value is that of the entry
// before it.
struct SortedValues {
    LargeVector<SortEntry> entries;
    std::vector<bool> sameAsBefore;
};

// The values ordered eight bytes at a time: every run that agrees on eight bytes
// and goes on beyond them is sorted again by the next eight; a run that agrees on
// them and ends there holds one value.
SortedValues sortedValues(const RowValues& values, bool descending) {
    const std::size_t count = values.keptCount();
    SortedValues sorted{LargeVector<SortEntry>(count), std::vector<bool>(count, false)};
    LargeVector<SortEntry>& entries = sorted.entries;
    for (std::uint32_t id = 0; id < count; ++id)
        entries[id] = entryFor(values.keptValue(id), 0, id, descending);
    std::vector<Range> pending{Range{0, entries.size(), 0}};
    while (!pending.empty()) {
        const Range range = pending.back();
        pending.pop_back();
        SortEntry* const begin = entries.data() + range.begin;
        SortEntry* const end = entries.data() + range.end;
        if (range.depth != 0)
            rekey(begin, end, values, range.depth, descending);
        if (end - begin < kRadixFrom)
            std::sort(begin, end);
        else if (!std::is_sorted(begin, end)) // entries of one key come in id order
            radixSort(begin, end);
        for (auto run = begin; run != end;) {
            auto runEnd = run + 1;
            while (runEnd != end && sameBytes(*runEnd, *run))
                ++runEnd;
            const std::size_t first = std::size_t(run - entries.data());
            const std::size_t stop = std::size_t(runEnd - entries.data());
            if (stop - first > 1 && goesOn(*run, descending))
                pending.push_back(Range{first, stop, range.depth + kSortKeyBytes});
            else
                for (std::size_t place = first + 1; place < stop; ++place)
                    sorted.sameAsBefore[place] = true;
            run = runEnd;
        }
    }
    return sorted;
}

// The rows in the order of their values: the kept values are sorted, equal ones
// given one rank, and the rows placed by their values' ranks, each rank's rows in
// row order (a counting sort).
LargeVector<std::uint32_t> orderByValues(RowValues& values, std::size_t rows, bool descending) {
    LargeVector<std::uint32_t> rankOf;
    std::uint32_t rank = 0;
    {
        const SortedValues sorted = sortedValues(values, descending);
        // The values are not read again: the room of their bounds takes the ranks.
        rankOf = values.releaseValues();
        for (std::size_t place = 0; place < sorted.entries.size(); ++place) {
            if (place != 0 && !sorted.sameAsBefore[place])
                ++rank;
            rankOf[sorted.entries[place].id()] = rank;
        }
    }
    LargeVector<std::uint32_t> next(std::size_t(rank) + 2, 0); // where each rank's rows go
    for (std::size_t row = 0; row < rows; ++row)
        ++next[rankOf[values.idOf(std::uint32_t(row))] + 1];
    for (std::size_t place = 1; place < next.size(); ++place)
        next[place] += next[place - 1];
    LargeVector<std::uint32_t> order(rows);
    for (std::size_t row = 0; row < rows; ++row)
        order[next[rankOf[values.idOf(std::uint32_t(row))]]++] = std::uint32_t(row);
    return order;
}

} // namespace

LargeVector<std::uint32_t> fieldOrder(FieldStore& store, std::string_view account,
                                      std::size_t column, AddressView& view,
                                      std::string_view text, bool descending) {
    view.addFingerprints(text);
    if (!view.hasFingerprints() || text.size() != view.builtLength()) {
        // Not the text the view was built from: its rows read as empty.
        LargeVector<std::uint32_t> order(view.size());
        for (std::size_t row = 0; row < order.size(); ++row)
            order[row] = std::uint32_t(row);
        return order;
    }
    RowValues values(view, text);
    values.read(store, account, column);
    return orderByValues(values, view.size(), descending);
}

} // namespace postvane
