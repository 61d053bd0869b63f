// mailout_options: the program settings a mailout reads, taken once at its start.
//
//   MailoutOptions            the values of "MaxPerConnect" (as messages per
//                             connection, 0 = all over one), "IgnoreErr", "TagText",
//                             "Computer" and "CharacterSet" for one job, and
//                             "TlsCaFile" (a PEM file of certificate authorities
//                             trusted besides the system's, read from the settings
//                             file; "" for none)
//                             "RetryDelays" (comma-separated seconds between the tries
//                             of a deferred recipient, and before connecting again
//                             after a lost connection; default 60,300,900), and the
//                             path of the mailout record (mailout_record.h) in the
//                             data folder, "MaxPerHour" (messages that may start in
//                             any hour, spread evenly; 0 = no limit) and "Connections"
//                             (SMTP sessions one mailout spreads its recipients over,
//                             1..16; other values are brought into that range)
//   MailoutOptions::emptyBodyReason
//                             why the body is empty when it was read from a file
//                             that was refused (command mode: the file named and
//                             why); added after ERR_SENDMSG2. "" otherwise
//   mailoutOptions(settings)  those values of the program settings
//   parseRetryDelays(text)    the delays of a "RetryDelays" text: items that are not
//                             a whole number from 1 to 86400 are skipped; at most 10
//
// A job's own choices travel with the options: `start` (resume an interrupted job
// of the same account, message and list, or start afresh) and `destinations` (when
// set, the addresses to send to in place of the account's list: a retry of the
// failed ones). `fields` is the store of the address fields (data/field_store.h)
// whose columns the placeholders of the message may name; when null, the store at
// `fieldsPath` (kFieldStoreFileName in the data folder) if that file exists; else
// only {{email}}. With an empty record path no record is kept and nothing resumes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

struct ProgramSettings;
class FieldStore;

struct MailoutOptions {
    std::uint32_t messagesPerConnection = 0;
    bool ignoreErrors = true;
    std::string tagText;
    std::string computerName; // the name sent with EHLO/HELO
    std::string characterSet; // of the default test message
    std::string caFile;       // trusted besides the system's certificate authorities
    std::vector<std::uint32_t> retryDelays; // seconds; empty: no retries
    std::string recordPath;                 // "": no record
    std::uint32_t maxPerHour = 0;           // 0: no limit
    std::uint32_t connections = 1;          // 1..kMaximumConnections (data/settings.h)
    enum class Start { Resume, Fresh } start = Start::Resume;
    std::optional<std::string> destinations; // addresses joined by ","
    std::string emptyBodyReason; // added to ERR_SENDMSG2 when the body is empty
    std::shared_ptr<FieldStore> fields;
    std::string fieldsPath;
};

inline constexpr const char* kDefaultRetryDelays = "60,300,900";
inline constexpr const char* kDefaultHistoryDays = "90";


MailoutOptions mailoutOptions(const ProgramSettings& settings);
std::vector<std::uint32_t> parseRetryDelays(std::string_view text);

} // namespace postvane
