// address_export: writing an account's addresses to a text file.
//
//   exportText(list, headerLine, progress, count)
//       the file's bytes: the header line, then every address of the "," separated
//       list in stored order, one per line, every line ending in CR LF (an empty item
//       is not an address and is left out). The progress range is the number of
//       items, advanced every kAddressProgressStep lines; `count` receives the
//       number of addresses written.
//   exportAddressFile(path, list, headerLine, progress)
//       writes exportText to `path` atomically (a temporary file in the same folder,
//       renamed over the old file only when complete): the number of addresses
//       written, or FileError (errno) with any old file left as it was
#pragma once

#include "data/address_transfer.h"

#include <string>
#include <string_view>

namespace postvane {

std::string exportText(std::string_view list, std::string_view headerLine,
                       AddressProgress* progress, std::size_t& count);
TransferResult exportAddressFile(const std::string& path, std::string_view list,
                                 std::string_view headerLine, AddressProgress* progress);

} // namespace postvane
