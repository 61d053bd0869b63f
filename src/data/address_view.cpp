/*
 * Keeps a sorted index of the items of a comma-separated address text; each row holds an item's
 * offset, its length and its number in text order from 1. rebuild splits the text and sorts the
 * rows, making descending order the reversed ascending one, so setSortOrder only reverses.
 * addFingerprints maps per-item fingerprints onto the rows. The text length seen at rebuild is
 * kept to check that later calls get the same text.
 */
#include "data/address_view.h"

#include "data/address_fingerprint.h"
#include "data/sort_key.h"

#include <algorithm>

namespace postvane {
namespace {

struct SortKey {
    std::uint64_t key;
    std::uint32_t row;
};

struct Range {
    std::size_t begin;
    std::size_t end;
    std::size_t depth;
};

} // namespace

AddressSortOrder sortOrderOf(int emailSort) {
    // Only the value 1 gives descending; any other setting falls back to ascending.
    return emailSort == 1 ? AddressSortOrder::Descending : AddressSortOrder::Ascending;
}

int emailSortOf(AddressSortOrder order) {
    return order == AddressSortOrder::Descending ? 1 : 0;
}

void AddressView::rebuild(std::string_view text, AddressSortOrder order,
                          AddressProgress* progress) {
    m_rows.clear();
    m_fingerprints = {};
    m_hasUpperCase = false;
    m_builtLength = text.size();
    m_order = order;
    if (text.empty())
        return;
    // There is one row per comma plus one: "a,b" gives rows at offsets 0 and 2 with item numbers 1
    // and 2, and an empty item gets a row of length zero.
    const std::size_t rows = std::size_t(std::count(text.begin(), text.end(), ',')) + 1;
    m_rows.reserve(rows);
    if (progress != nullptr)
        progress->setRange(std::int64_t(rows));
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = std::min(text.find(',', begin), text.size());
        m_rows.push_back(Row{begin, std::uint32_t(end - begin), std::uint32_t(m_rows.size() + 1)});
        if (progress != nullptr && m_rows.size() % kAddressProgressStep == 0)
            progress->advance(std::int64_t(m_rows.size()));
        if (end == text.size())
            break;
        begin = end + 1;
    }
    sortRows(text);
    if (order == AddressSortOrder::Descending)
        std::reverse(m_rows.begin(), m_rows.end());
}

void AddressView::setSortOrder(AddressSortOrder order) {
    if (order == m_order)
        return;
    std::reverse(m_rows.begin(), m_rows.end());
    // Fingerprints follow the row order, so both are reversed together to stay aligned.
    std::reverse(m_fingerprints.begin(), m_fingerprints.end());
    m_order = order;
}

// The items' fingerprints come in text order; each row takes its item's.
void AddressView::addFingerprints(std::string_view text) {
    if (text.size() != m_builtLength || hasFingerprints())
        return;
    ItemFingerprints prints = fingerprintItems(text);
    if (prints.byItem.size() != m_rows.size())
        return;
    m_fingerprints.resize(m_rows.size());
    constexpr std::size_t kAhead = 16;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        // Rows are in sorted order, so reads from byItem jump around; fetching the item sixteen
        // rows ahead hides part of that memory latency.
        if (row + kAhead < m_rows.size())
            __builtin_prefetch(&prints.byItem[m_rows[row + kAhead].itemNumber - 1]);
        m_fingerprints[row] = prints.byItem[m_rows[row].itemNumber - 1];
    }
    m_hasUpperCase = prints.hasUpperCase;
}

void AddressView::clear() {
    m_rows.clear();
    // Unlike rebuild, which keeps the capacity for the next build, clear gives the memory back.
    m_rows.shrink_to_fit();
    m_fingerprints = {};
    m_hasUpperCase = false;
    m_builtLength = 0;
}

std::string_view AddressView::rowText(std::string_view text, std::size_t row) const {
    if (text.size() != m_builtLength || row >= m_rows.size())
        return {};
    const Row& entry = m_rows[row];
    return text.substr(std::size_t(entry.offset), entry.length);
}

// Ascending, eight bytes at a time: the rows are sorted by their first eight
// bytes, then every run that agrees on them (and goes on beyond them) by the
// next eight, and so on, so shared beginnings ("info@", "newsletter.") cost one
// pass per eight bytes rather than a byte-wise comparison in every step.
void AddressView::sortRows(std::string_view text) {
    LargeVector<SortKey> keys(m_rows.size());
    for (std::size_t index = 0; index < keys.size(); ++index)
        keys[index].row = std::uint32_t(index);
    // An explicit stack of ranges is used rather than recursion, so addresses sharing a long
    // beginning do not deepen the call stack.
    std::vector<Range> pending{Range{0, keys.size(), 0}};
    while (!pending.empty()) {
        const Range range = pending.back();
        pending.pop_back();
        for (std::size_t index = range.begin; index < range.end; ++index) {
            const Row& row = m_rows[keys[index].row];
            // Keys are recomputed at this range's depth; rows outside the range keep the keys that
            // already separated them.
            keys[index].key = sortKeyAt(text.substr(row.offset, row.length), range.depth);
        }
        std::sort(keys.begin() + std::ptrdiff_t(range.begin),
                  keys.begin() + std::ptrdiff_t(range.end),
                  [](const SortKey& left, const SortKey& right) { return left.key < right.key; });
        // With "newsletter.a@x" and "newsletter.b@y", the first keys are equal, so their run is
        // pushed again eight bytes deeper, where the next keys tell them apart.
        for (std::size_t run = range.begin; run < range.end;) {
            std::size_t runEnd = run + 1;
            while (runEnd < range.end && keys[runEnd].key == keys[run].key)
                ++runEnd;
            // A key whose last byte is 0 ends every address of its run: they are equal.
            if (runEnd - run > 1 && (keys[run].key & 0xff) != 0)
                pending.push_back(Range{run, runEnd, range.depth + kSortKeyBytes});
            run = runEnd;
        }
    }
    LargeVector<Row> sorted;
    sorted.reserve(m_rows.size());
    // keys now lists the row indices in sorted order; the rows are copied out in that order and
    // swapped in.
    for (const SortKey& key : keys)
        sorted.push_back(m_rows[key.row]);
    m_rows.swap(sorted);
}

} // namespace postvane
