// mailout_options: the program settings a mailout reads, taken once at its start.
//
//   MailoutOptions            the values of "MaxPerConnect" (as messages per
//                             connection, 0 = all over one), "IgnoreErr", "TagText",
//                             "Computer" and "CharacterSet" for one job, and
//                             "TlsCaFile" (a PEM file of certificate authorities
//                             trusted besides the system's, read from the settings
//                             file; "" for none)
//   MailoutOptions::emptyBodyReason
//                             why the body is empty when it was read from a file
//                             that was refused (command mode: the file named and
//                             why); added after ERR_SENDMSG2. "" otherwise
//   mailoutOptions(settings)  those values of the program settings
#pragma once

#include <cstdint>
#include <string>

namespace postvane {

struct ProgramSettings;

struct MailoutOptions {
    std::uint32_t messagesPerConnection = 0;
    bool ignoreErrors = true;
    std::string tagText;
    std::string computerName; // the name sent with EHLO/HELO
    std::string characterSet; // of the default test message
    std::string caFile;       // trusted besides the system's certificate authorities
    std::string emptyBodyReason; // added to ERR_SENDMSG2 when the body is empty
};

MailoutOptions mailoutOptions(const ProgramSettings& settings);

} // namespace postvane
