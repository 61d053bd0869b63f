// address_view: the sorted view of an account's address list - one row per
// address, holding where the address lies in the list text and its item number
// (its 1-based position in the text), never a copy of the address; once asked,
// also each address's case-blind fingerprint. Sorting the view never changes the
// stored order.
//
//   AddressSortOrder            Ascending ("EmailSort" 0) or Descending (1)
//   sortOrderOf(emailSort)      the order a stored "EmailSort" value means
//   emailSortOf(order)          the "EmailSort" value of an order
//   rebuild(text, order, progress)
//                               one row per item of the "," separated text (none for an
//                               empty text), sorted by the address bytes (unsigned byte
//                               order) in that order; progress (may be null) gets the
//                               range 0..rows and is advanced every kAddressProgressStep
//                               rows
//   setSortOrder(order)         re-sorts in the other order (the rows are reversed;
//                               the relative order of equal addresses is not kept)
//   clear()                     no rows
//   size() / sortOrder()
//   itemNumber(row)             the item number of a row (row < size())
//   addFingerprints(text)       the case-blind fingerprint (data/address_fingerprint.h)
//                               of every row's address, read from `text` in text
//                               order and kept until the view is rebuilt or
//                               cleared; nothing when `text` is not the view's text
//   hasFingerprints()           whether they are there (true for no rows)
//   fingerprint(row)            a row's fingerprint (once there)
//   hasUpperCase()              whether the text has ASCII capitals (once there)
//   rowText(text, row)          the address of a row, read from `text`; empty when
//                               `text` is not the text the view was built from (its
//                               length differs), so a stale view never reads past it
//   builtLength()               the length of the text the view was built from
//   kDisplayLength              a longer address is cut to 127 bytes when shown
#pragma once

#include "data/address_transfer.h"
#include "platform/large_pages.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace postvane {

enum class AddressSortOrder { Ascending, Descending };

inline constexpr std::size_t kDisplayLength = 127;

AddressSortOrder sortOrderOf(int emailSort);
int emailSortOf(AddressSortOrder order);

class AddressView {
public:
    void rebuild(std::string_view text, AddressSortOrder order, AddressProgress* progress);
    void setSortOrder(AddressSortOrder order);
    void clear();

    std::size_t size() const { return m_rows.size(); }
    AddressSortOrder sortOrder() const { return m_order; }
    std::uint32_t itemNumber(std::size_t row) const { return m_rows[row].itemNumber; }
    void addFingerprints(std::string_view text);
    bool hasFingerprints() const { return m_fingerprints.size() == m_rows.size(); }
    std::uint64_t fingerprint(std::size_t row) const { return m_fingerprints[row]; }
    bool hasUpperCase() const { return m_hasUpperCase; }
    std::string_view rowText(std::string_view text, std::size_t row) const;
    std::size_t builtLength() const { return m_builtLength; }

private:
    struct Row {
        std::uint64_t offset;
        std::uint32_t length;
        std::uint32_t itemNumber;
    };

    void sortRows(std::string_view text);

    LargeVector<Row> m_rows;
    LargeVector<std::uint64_t> m_fingerprints; // by row, once added
    bool m_hasUpperCase = false;
    std::size_t m_builtLength = 0;
    AddressSortOrder m_order = AddressSortOrder::Ascending;
};

} // namespace postvane
