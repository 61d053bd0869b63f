// address_import: the new addresses of a paste or an import, collected without
// touching the account - the caller appends them (address_changes.h) only when
// the whole operation succeeded.
//
//   NewAddresses                    the addresses found, "," separated in the order
//                                   found, their count, and the result to report
//   collectPastedAddresses(text, accountList, progress)
//       `text` is the trimmed, lower-case clipboard text (address_tokens.h). The
//       address of every token in one of the forms of address_forms.h ("<addr>",
//       "mailto:addr", ...) that is not an item of `accountList` is taken, repeats
//       within the text each time; other tokens (a name's words) are skipped. The progress range is the number of
//       tokens, advanced every kAddressProgressStep tokens. NoValidAddress when
//       nothing was taken.
//   importAddressFile(path, progress)
//       reads the file piece by piece (memory stays bounded by the addresses found,
//       whatever the file's size); the address of every cleaned token in one of the
//       forms of address_forms.h is taken once (a repeat within the file is skipped; the account is not looked
//       at). The progress range is the file length in bytes, the position the number
//       of bytes read. FileError (errno) when the file cannot
//       be opened or read, NotText when it holds binary data; the addresses found
//       before a failure are dropped. A file without any valid address succeeds with
//       a count of 0.
#pragma once

#include "data/address_transfer.h"

#include <cstdint>
#include <string>

namespace postvane {

struct NewAddresses {
    std::string list; // "," separated, no empty item
    TransferResult result;
};

NewAddresses collectPastedAddresses(std::string_view text, const std::string& accountList,
                                    AddressProgress* progress);
NewAddresses importAddressFile(const std::string& path, AddressProgress* progress);

} // namespace postvane
