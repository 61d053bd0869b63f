// address_changes: the changes the address commands make to an account's
// address list text ("," separated, no empty item at either end).
//
//   appendAddresses(list, added)     appends the "," separated addresses `added` in
//                                    their order, after a "," when the list is not empty
//   deleteAddressItems(list, items)  removes the items with these 1-based numbers,
//                                    exactly as deleting them one by one from the
//                                    highest number down would, in one pass over the
//                                    list; numbers that do not exist are ignored,
//                                    repeated numbers count once
//   clearAddresses(list)             the empty list, its memory given back
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

void appendAddresses(std::string& list, std::string_view added);
void deleteAddressItems(std::string& list, std::vector<std::uint32_t> items);
void clearAddresses(std::string& list);

} // namespace postvane
