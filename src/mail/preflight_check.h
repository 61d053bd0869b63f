// preflight_check: what is checked before a mailout sends anything - in the
// window's send question and in the command-mode log.
//
//   preflightCheck(account, message, destinations, fields)
//          `destinations` is the "," separated list the mailout will send to,
//          `fields` the store of the account's address fields (may be null).
//          Counts the recipients, repeated addresses (any case), invalid ones
//          (IsValidEmailAddress), and - for a message with placeholders - the
//          recipients for whom a placeholder without a fallback has no value.
//          Errors (nothing may be sent): no recipient, a placeholder naming no
//          field (ERR_SENDFIELD), a sender address whose domain is not of the form
//          label.label (letters, digits, hyphens, no hyphen at a label's edge;
//          characters beyond ASCII allowed for international domains).
//          Warnings: repeats, invalid addresses, missing values, no unsubscribe
//          URL or address on a list of more than kUnsubscribeListSize recipients, a
//          message larger than kLargeMessageSize (body and attachments).
//   PreflightReport::lines()   the head line (count and size), then errors, then
//                              warnings, one text each
//   PreflightReport::text()    the lines joined by CR LF; with errors it starts
//                              with ERR_CHECKFAILED
//   preflightAccount(account, messageIndex, fieldsPath)
//          the check of a mailout of Messages[messageIndex] to the account's list,
//          with the field store at `fieldsPath` when that file exists (the window's
//          send question)
// Reads the language table, the attachments' sizes and the store; any thread.
#pragma once

#include "data/account.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

class FieldStore;

inline constexpr std::size_t kUnsubscribeListSize = 100;
inline constexpr std::uint64_t kLargeMessageSize = 10 * 1000 * 1000;

struct PreflightReport {
    std::size_t recipients = 0;
    std::size_t repeated = 0;
    std::size_t invalid = 0;
    std::size_t lackingValues = 0;
    std::uint64_t size = 0;
    std::string head;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

    bool ok() const { return errors.empty(); }
    std::vector<std::string> lines() const;
    std::string text() const;
};

bool isDomainForm(std::string_view domain);
PreflightReport preflightCheck(const Account& account, const MailMessage& message,
                               std::string_view destinations, FieldStore* fields);
PreflightReport preflightAccount(const Account& account, int messageIndex,
                                 const std::string& fieldsPath);

} // namespace postvane
