/*
 * Builds the test message sent when no message is selected, from the MSG_TEST2 text, and reads the
 * UTC clock into a SystemTime.
 */
#include "mail/mailout_message.h"

#include "lang/program_text.h"

#include <chrono>
#include <ctime>

namespace postvane {

MailMessage defaultTestMessage(std::string_view characterSet) {
    const std::string text = ProgramText("MSG_TEST2");
    const std::size_t separator = text.find('|');
    MailMessage message;
    message.Subject = std::string_view(text).substr(0, separator);
    // Without a "|", substr with npos takes the whole text as the subject and the body stays
    // empty.
    if (separator != std::string::npos)
        message.Body = text.substr(separator + 1);
    message.ContentType = "text/plain";
    message.CharacterSet = characterSet;
    return message;
}

SystemTime currentUtcTime() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm utc{};
    // gmtime_r writes into the local utc rather than a static buffer. tm_year counts from 1900 and
    // tm_mon from 0, hence the additions below.
    gmtime_r(&seconds, &utc);
    SystemTime time;
    time.year = std::uint16_t(utc.tm_year + 1900);
    time.month = std::uint16_t(utc.tm_mon + 1);
    time.dayOfWeek = std::uint16_t(utc.tm_wday);
    time.day = std::uint16_t(utc.tm_mday);
    time.hour = std::uint16_t(utc.tm_hour);
    time.minute = std::uint16_t(utc.tm_min);
    time.second = std::uint16_t(utc.tm_sec);
    // The milliseconds are the remainder of the clock's milliseconds since the epoch divided by
    // 1000: 1712345 ms gives 345.
    time.milliseconds =
        std::uint16_t(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return time;
}

} // namespace postvane
