// address_import: the new addresses of a paste or an import, collected without
// touching the account - the caller appends them (address_changes.h) only when
// the whole operation succeeded.
//
//   NewAddresses                    the addresses found, "," separated in the order
//                                   found, their count, and the result to report
//   collectPastedAddresses(text, accountList, progress, firstLine)
//       `text` is the trimmed, lower-case clipboard text (address_tokens.h). The
//       address of every token in one of the forms of address_forms.h ("<addr>",
//       "mailto:addr", ...) that is not an item of `accountList` is taken, repeats
//       within the text each time; other tokens (a name's words) are skipped. Tokens
//       with an "@" in none of the forms are noted as invalid with their line:
//       `firstLine` is the line `text` starts on in the clipboard (the line breaks
//       trimmed from its start, address_tokens.h, come before it). The progress
//       range is the number of tokens, advanced every kAddressProgressStep tokens.
//       NoValidAddress when nothing was taken.
//   importAddressFile(path, progress)
//       reads the file piece by piece (memory stays bounded by the addresses found,
//       whatever the file's size); the address of every cleaned token in one of the
//       forms of address_forms.h is taken once (a repeat within the file is skipped;
//       the account is not looked at); invalid tokens are noted with their line. The file is read as UTF-8 when it is valid
//       UTF-8 (a byte-order mark is skipped, address_tokens.h), else as
//       Windows-1252. The progress range is the file length in bytes, the position the number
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
                                    AddressProgress* progress, std::size_t firstLine = 1);
NewAddresses importAddressFile(const std::string& path, AddressProgress* progress);

} // namespace postvane
