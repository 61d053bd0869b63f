// accounts_format: the bytes of the accounts file "postvane.dat".
//
// Layout: "PVDAT" + the version as three digits ("102"), the u32 account count C,
// then C entries: the 912-byte account record (account_record.h) followed by
// DataLength bytes of variable data - the address list and a NUL; per message
// its 208-byte record, the body and a NUL, the attachment list and a NUL; per
// custom header the name, a NUL, the value, a NUL. Texts are UTF-8 from version
// 102 on; the texts of older files are Windows-1252 and are read as such (the
// body keeps its bytes: it is written in the message's own character set).
//
//   encodeAccountsFile(table)   the file for entries 1..N of `table` that are not
//                               empty slots (entry 0 is never written); count 0
//                               means there is nothing to write. nullopt when an
//                               account's data does not fit a 32-bit DataLength.
//   decodeAccountsFile(bytes)   the accounts 1..C of a file, in file order, and how
//                               the file was read:
//                                 Read     - every entry was read (an empty file too)
//                                 Damaged  - the file ends before an entry's record
//                                            or its DataLength bytes, or bytes follow
//                                            the last entry; everything up to the
//                                            damage is returned
//                                 Rejected - not "PVDAT", or a version above 102;
//                                            no accounts
//                               `version` is the file's format version (102 for an
//                               empty file); below 102 every text but the bodies
//                               was converted from Windows-1252, and a field that
//                               grew beyond its width was cut at a character
//                               Each entry's DataLength says where the next begins,
//                               so every entry is read: inside it, a message or header
//                               count with no data left for its list becomes 0, and a
//                               list cut short keeps its whole items (the headers
//                               after a message list cut short are not read; neither
//                               makes the file Damaged). A text without its NUL runs to the
//                               end of the entry's data.
//                               ";" in address lists becomes ",". Nothing is
//                               allocated beyond what the file's size can hold.
//   accountDataLength(account)  the DataLength the account is stored with
//   hasAccountsSignature(bytes) true when `bytes` start with an accepted signature
#pragma once

#include "data/account.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

inline constexpr std::string_view kAccountsSignature = "PVDAT";
inline constexpr int kAccountsVersion = 102;
// The last version whose texts are Windows-1252.
inline constexpr int kWindows1252AccountsVersion = 101;

struct EncodedAccounts {
    std::string bytes;
    std::size_t count = 0;
};

enum class DecodeStatus { Read, Damaged, Rejected };

struct DecodedAccounts {
    DecodeStatus status = DecodeStatus::Read;
    int version = kAccountsVersion;
    std::vector<Account> accounts; // the file's entries 1..C, in order
};

std::optional<EncodedAccounts> encodeAccountsFile(const std::vector<Account>& table);
DecodedAccounts decodeAccountsFile(std::string_view bytes);
std::uint64_t accountDataLength(const Account& account);
bool hasAccountsSignature(std::string_view bytes);

} // namespace postvane
