/*
 * Spaces message starts one interval apart and formats the status text with the rate and the
 * expected end.
 */
#include "mail/mailout_pace.h"

#include "lang/program_text.h"
#include "mail/mailout_text.h"

#include <algorithm>

namespace postvane {

// 120 per hour gives an interval of 30 s. A limit of 0 leaves the interval zero, so limited() is
// false.
MailoutPace::MailoutPace(std::uint32_t maxPerHour) {
    if (maxPerHour > 0)
        m_interval = std::chrono::duration_cast<Clock::duration>(std::chrono::hours(1)) /
                     maxPerHour;
}

MailoutPace::Clock::time_point MailoutPace::reserve(Clock::time_point now) {
    // The first reservation, and every one without a limit, returns now. Later ones return the
    // later of now and one interval after the last reserved start.
    const Clock::time_point start =
        m_previous && limited() ? std::max(now, *m_previous + m_interval) : now;
    m_previous = start;
    return start;
}

std::string paceStatusText(std::uint32_t maxPerHour, std::uint64_t remaining, std::time_t now) {
    // Example: 100 remaining at 200 per hour is 1800 seconds, so the end shown is half an hour
    // from now. Without a limit the end shown is now.
    const std::uint64_t seconds = maxPerHour == 0 ? 0 : remaining * 3600 / maxPerHour;
    const std::time_t end = now + std::time_t(seconds);
    std::tm local{};
    localtime_r(&end, &local);
    char time[32];
    std::strftime(time, sizeof time, "%d-%m-%Y %H:%M", &local);
    const std::string text = fillPlaceholder(ProgramText("MSG_SENDPACE"), "rate", std::uint64_t(maxPerHour));
    return fillPlaceholder(text, "time", std::string_view(time));
}

} // namespace postvane
