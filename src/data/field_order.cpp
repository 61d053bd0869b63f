#include "data/field_order.h"

#include "data/case_blind.h"
#include "data/sort_key.h"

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
// repeats the one before it (in the store's order) is kept once.
class RowValues {
public:
    RowValues(const AddressView& view, std::string_view text)
        : m_view(view), m_text(text), m_mixedCase(hasUpperCase(text)),
          m_order(caseBlindOrder(view, text, m_mixedCase)), m_spans(view.size()) {}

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
            }
        });
    }

    std::string_view value(std::uint32_t row) const { return valueOf(m_spans[row]); }
    void prefetchPlace(std::uint32_t row) const { __builtin_prefetch(&m_spans[row]); }
    void prefetchValue(std::uint32_t row, std::size_t depth) const {
        __builtin_prefetch(m_block.data() + std::min(m_spans[row].offset + depth, m_block.size()));
    }

private:
    static constexpr std::size_t kPrefetchDistance = 16;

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
        m_last = Span{m_block.size(), value.size()};
        m_block.append(value);
    }

    const AddressView& m_view;
    std::string_view m_text;
    bool m_mixedCase; // the text has upper-case letters
    std::vector<std::uint32_t> m_order;
    std::size_t m_next = 0; // in m_order: the first row not yet passed
    std::vector<Span> m_spans;
    std::string m_block;
    Span m_last;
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
void rekey(std::vector<SortEntry>::iterator begin, std::vector<SortEntry>::iterator end,
           const RowValues& values, std::size_t depth, bool descending) {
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
std::vector<SortEntry> sortedEntries(const RowValues& values, std::size_t rows, bool descending) {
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

} // namespace

std::vector<std::uint32_t> fieldOrder(FieldStore& store, std::string_view account,
                                      std::size_t column, const AddressView& view,
                                      std::string_view text, bool descending) {
    RowValues values(view, text);
    values.read(store, account, column);
    const std::vector<SortEntry> entries = sortedEntries(values, view.size(), descending);
    std::vector<std::uint32_t> order(entries.size());
    for (std::size_t index = 0; index < entries.size(); ++index)
        order[index] = entries[index].row();
    return order;
}

} // namespace postvane
