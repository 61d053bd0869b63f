/*
 * Runs the checks made before a mailout sends and gathers them into a PreflightReport. One pass
 * over the comma-separated destination list produces the counts, and errors and warnings are then
 * built from program texts with their placeholders filled. preflightAccount picks the message by
 * index and opens the field store only when its file exists, then hands both to preflightCheck.
 * For a personal message whose placeholders all name fields, the store's rows are read once into a
 * set of complete recipients, so most list items are settled by a set look-up.
 */
#include "mail/preflight_check.h"

#include "data/address_tokens.h"
#include "data/case_blind.h"
#include "data/field_store.h"
#include "data/message_size.h"
#include "data/text_list.h"
#include "lang/program_text.h"
#include "mail/mailout_merge.h"
#include "mail/mailout_text.h"
#include "platform/file_system.h"

#include <optional>

#include <unordered_set>

namespace postvane {

namespace {

// Bytes from 0x80 up are let through so that the UTF-8 bytes of an international domain label
// pass.
bool isLabelByte(unsigned char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte >= 0x80;
}

std::string counted(const char* key, std::size_t count) {
    return fillPlaceholder(ProgramText(key), "count", std::uint64_t(count));
}

// The recipients of a personal message whose every placeholder has a value.
std::unordered_set<std::string> completeRecipients(const MailoutMerge& merge, FieldStore& store,
                                                   std::string_view account) {
    std::unordered_set<std::string> complete;
    // One pass over the account's rows. An address whose own values fill every placeholder goes
    // into the set; the others are left out.
    store.rows(account, [&](std::string_view address, const FieldValues& values) {
        if (!merge.lacksValue(address, &values))
            complete.emplace(address);
    });
    return complete;
}

} // namespace

// Splits on dots and needs at least two labels, each non-empty and without a hyphen at either end.
// "mail.example" passes, while "localhost", "a..b", "a.b." and "-a.b" fail.
bool isDomainForm(std::string_view domain) {
    std::size_t labels = 0;
    while (true) {
        const std::size_t dot = domain.find('.');
        const std::string_view label = domain.substr(0, dot);
        if (label.empty() || label.front() == '-' || label.back() == '-')
            return false;
        for (const char byte : label)
            if (!isLabelByte(static_cast<unsigned char>(byte)))
                return false;
        ++labels;
        if (dot == std::string_view::npos)
            break;
        domain.remove_prefix(dot + 1);
    }
    return labels >= 2;
}

std::vector<std::string> PreflightReport::lines() const {
    std::vector<std::string> all{head};
    all.insert(all.end(), errors.begin(), errors.end());
    all.insert(all.end(), warnings.begin(), warnings.end());
    return all;
}

std::string PreflightReport::text() const {
    std::string joined = ok() ? std::string() : ProgramText("ERR_CHECKFAILED") + "\r\n\r\n";
    for (const std::string& line : lines())
        joined += line + "\r\n";
    // Drops the CR LF after the last line; there is always at least the head line.
    return joined.substr(0, joined.size() - 2);
}

PreflightReport preflightAccount(const Account& account, int messageIndex,
                                 const std::string& fieldsPath) {
    std::optional<FieldStore> store;
    if (!fieldsPath.empty() && fs::fileExists(fieldsPath))
        store = FieldStore::open(fieldsPath);
    const MailMessage none;
    // An index that is negative or past the end of Messages falls back to an empty MailMessage, so
    // the check still runs and reports on that message.
    const MailMessage& message = messageIndex >= 0 && std::size_t(messageIndex) < account.Messages.size()
                                     ? account.Messages[std::size_t(messageIndex)]
                                     : none;
    return preflightCheck(account, message, account.Addresses, store ? &*store : nullptr);
}

PreflightReport preflightCheck(const Account& account, const MailMessage& message,
                               std::string_view destinations, FieldStore* fields) {
    PreflightReport report;
    const std::vector<std::string> columns =
        fields ? fields->columns(account.Name.view()) : std::vector<std::string>();
    const MailoutMerge merge(account, message, columns);
    const std::string missing = merge.missingName();
    std::unordered_set<std::string> complete;
    // When a placeholder names no field, lacking values are not counted and ERR_SENDFIELD is
    // reported instead.
    const bool countLacking = merge.personal() && missing.empty();
    if (countLacking && fields)
        complete = completeRecipients(merge, *fields, account.Name.view());
    // Views into the list, compared without regard to case: a list of a million
    // addresses is checked without a copy of each.
    CaseBlindSet seen;
    forEachItem(destinations, ',', [&](std::string_view item) {
        if (item.empty())
            return;
        ++report.recipients;
        if (!IsValidEmailAddress(item))
            ++report.invalid;
        if (countLacking) {
            // The address is lowered before the set look-up. Only an address not found in the set
            // is passed to merge.lacksValue.
            const std::string address = toLowerAscii(item);
            if (!complete.contains(address) && merge.lacksValue(address, nullptr))
                ++report.lackingValues;
        }
        // An invalid address is still added to the set. Three copies of one address, in any mix of
        // case, count as two repeats.
        if (!seen.insert(item).second)
            ++report.repeated;
    });
    report.size = messageSize(message);
    report.head = fillPlaceholder(counted("MSG_CHECKHEAD", report.recipients), "size",
                                  sizeText(report.size));
    if (report.recipients == 0)
        report.errors.push_back(ProgramText("ERR_CHECKNONE"));
    if (!missing.empty())
        report.errors.push_back(fillPlaceholder(ProgramText("ERR_SENDFIELD"), "name", missing));
    const std::string_view from = account.FromAddr.view();
    // The domain is whatever follows the last '@'. A From address without one is an error.
    const std::size_t at = from.rfind('@');
    if (at == std::string_view::npos || !isDomainForm(from.substr(at + 1)))
        report.errors.push_back(fillPlaceholder(ProgramText("ERR_CHECKFROM"), "addr", from));
    if (report.repeated > 0)
        report.warnings.push_back(counted("MSG_CHECKDUP", report.repeated));
    if (report.invalid > 0)
        report.warnings.push_back(counted("MSG_CHECKINVALID", report.invalid));
    if (report.lackingValues > 0)
        report.warnings.push_back(counted("MSG_CHECKNOVALUE", report.lackingValues));
    // Needs more than kUnsubscribeListSize recipients, so 101 recipients with neither an
    // unsubscribe URL nor an address give a warning and 100 do not.
    if (report.recipients > kUnsubscribeListSize && account.Mailing.UnsubscribeUrl.empty() &&
        account.Mailing.UnsubscribeMail.empty())
        report.warnings.push_back(ProgramText("MSG_CHECKNOUNSUB"));
    if (report.size > kLargeMessageSize)
        report.warnings.push_back(
            fillPlaceholder(ProgramText("MSG_CHECKSIZE"), "size", sizeText(report.size)));
    return report;
}

} // namespace postvane
