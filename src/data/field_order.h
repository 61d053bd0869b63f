// field_order: the rows of an address view ordered by the values of one field
// column of the field store (data/field_store.h) - what a click on a field
// column's header shows.
//
//   fieldOrder(store, account, column, view, text, descending)
//        the view's rows (indices into `view`, built from `text`) ordered by the
//        value each row's address has in field column `column` (0 = the first
//        field), compared as unsigned bytes; an address without a row in the
//        store has the value "". Addresses are matched in any ASCII case. Rows of
//        equal values keep the view's order, in both directions. The view's
//        fingerprints are added when it has none (and kept for the next call).
//        For a text the view was not built from, the view's order.
// Reads the store once, one column only, and matches its rows to the view's by
// the addresses' fingerprints. Each row holds only the id of its value; the
// values are kept once each in one block (while they are few; otherwise a run of
// one value once), only those are sorted, and the rows follow by a counting sort.
#pragma once

#include "data/address_view.h"
#include "data/field_store.h"
#include "platform/large_pages.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace postvane {

LargeVector<std::uint32_t> fieldOrder(FieldStore& store, std::string_view account,
                                      std::size_t column, AddressView& view,
                                      std::string_view text, bool descending);

} // namespace postvane
