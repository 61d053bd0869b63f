// account_mailing: where an account's mailing options (unsubscribe URL and
// address, DKIM domain, selector and key path - account.h MailingOptions) are
// kept, since the accounts file has no field for them and keeps its layout.
//
// Each account that has mailing options carries a stable id in the first eight
// bytes of its Reserved field (little-endian, 0 = none). The options live in the
// section "Mailing <id as 16 hex digits>" of the settings file, beside the
// accounts file: renaming an account keeps its id, a deleted account's section
// is removed at the next save, and a backup holds both files, so a restore
// brings both back together. The key file's path is stored, never the key.
//
//   accountId(account)            the stored id, 0 when there is none
//   setAccountId(account, id)     stores `id` in the Reserved bytes
//   ensureAccountIds(table)       every account with mailing options gets an id
//                                 of its own: a missing id is drawn at random, an
//                                 id held by an earlier account is drawn again
//   mailingSectionName(id)        "Mailing " + 16 upper-case hex digits
//   readAccountMailing(accounts, settingsPath)
//                                 fills Mailing of every account with an id from
//                                 its section (missing keys are empty)
//   writeAccountMailing(table, settingsPath)
//                                 writes the section of every account with an id
//                                 and mailing options, and removes every other
//                                 "Mailing ..." section; nothing is written when
//                                 nothing changes. False when a write failed.
//   settingsPathBeside(accountsPath)
//                                 the settings file in the accounts file's folder
#pragma once

#include "data/account.h"

#include <cstdint>
#include <string>
#include <vector>

namespace postvane {

std::uint64_t accountId(const Account& account);
void setAccountId(Account& account, std::uint64_t id);
void ensureAccountIds(std::vector<Account>& table);
std::string mailingSectionName(std::uint64_t id);
void readAccountMailing(std::vector<Account>& accounts, const std::string& settingsPath);
[[nodiscard]] bool writeAccountMailing(const std::vector<Account>& table,
                                       const std::string& settingsPath);
std::string settingsPathBeside(const std::string& accountsPath);

} // namespace postvane
