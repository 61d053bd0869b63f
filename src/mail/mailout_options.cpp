/*
 * Turns the program settings into the MailoutOptions of one job and parses the RetryDelays list.
 * The per-job choices (start, destinations, fields, emptyBodyReason) keep their defaults here, for
 * the caller to set.
 */
#include "mail/mailout_options.h"

#include "data/field_store.h"

#include "data/record_file_names.h"
#include "data/settings.h"
#include "data/text_list.h"
#include "mail/mailout_record.h"

#include <charconv>

namespace postvane {

MailoutOptions mailoutOptions(const ProgramSettings& settings) {
    MailoutOptions options;
    options.messagesPerConnection = std::uint32_t(messagesPerConnection(settings.maxPerConnect));
    options.ignoreErrors = settings.ignoreErrors != 0;
    options.tagText = settings.tagText.str();
    options.computerName = settings.computer.str();
    options.characterSet = settings.characterSet.str();
    options.caFile = readProgramSetting("TlsCaFile");
    options.retryDelays = parseRetryDelays(readProgramSetting("RetryDelays", kDefaultRetryDelays));
    options.maxPerHour = settings.maxPerHour;
    options.connections = settings.connections;
    // With no data folder both paths stay empty, so the job keeps no record and finds no field
    // store file.
    if (!dataFolderPath().empty())
        options.recordPath = dataFolderPath() + "/" + kMailoutRecordFileName;
    if (!dataFolderPath().empty())
        options.fieldsPath = dataFolderPath() + "/" + kFieldStoreFileName;
    return options;
}

std::vector<std::uint32_t> parseRetryDelays(std::string_view text) {
    constexpr std::size_t kMaximumDelays = 10;
    constexpr std::uint32_t kMaximumDelay = 86400;
    std::vector<std::uint32_t> delays;
    // Example: " 60, x,0, 90000 ,300" gives {60, 300}. The spaces are trimmed, "x" fails
    // from_chars, and 0 and 90000 are out of range. An item like "12abc" is skipped because
    // from_chars stops before its end.
    for (std::string_view item : splitItems(text, ',')) {
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t'))
            item.remove_prefix(1);
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t'))
            item.remove_suffix(1);
        std::uint32_t seconds = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), seconds);
        if (error != std::errc() || end != item.data() + item.size() || seconds == 0 ||
            seconds > kMaximumDelay)
            continue;
        // Items after the tenth valid one are still checked but dropped, so the first ten valid
        // delays are kept in order.
        if (delays.size() < kMaximumDelays)
            delays.push_back(seconds);
    }
    return delays;
}

} // namespace postvane
