// The pace of a limited mailout: starts spread evenly, a late start never followed
// by a burst that catches up, no limit meaning no wait, and the status text.
#include "mail/mailout_pace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

namespace postvane {
namespace {

using namespace std::chrono_literals;
using Clock = MailoutPace::Clock;

struct PaceCase {
    const char* what;
    std::uint32_t maxPerHour;
    std::vector<Clock::duration> asked;   // when each start is asked for
    std::vector<Clock::duration> granted; // when it may happen
};

TEST(MailoutPace, StartsAreSpreadEvenlyAndNeverBunchedUp) {
    const std::vector<PaceCase> cases = {
        {"no limit", 0, {0s, 0s, 0s}, {0s, 0s, 0s}},
        {"3600 an hour: one a second", 3600, {0s, 0s, 0s, 0s}, {0s, 1s, 2s, 3s}},
        {"a late start is not followed by a burst", 3600, {0s, 5s, 5s, 5200ms}, {0s, 5s, 6s, 7s}},
        {"asked in the middle of an interval", 7200, {0s, 100ms, 2s}, {0s, 500ms, 2s}},
        {"one an hour", 1, {0s, 1s}, {0s, 3600s}},
    };
    for (const PaceCase& c : cases) {
        MailoutPace pace(c.maxPerHour);
        EXPECT_EQ(pace.limited(), c.maxPerHour != 0) << c.what;
        const Clock::time_point origin = Clock::now();
        for (std::size_t index = 0; index < c.asked.size(); ++index)
            EXPECT_EQ(pace.reserve(origin + c.asked[index]) - origin, c.granted[index])
                << c.what << ", start " << index;
    }
}

TEST(MailoutPace, StatusTextNamesTheRateAndTheLocalEndTime) {
    const char* saved = std::getenv("TZ");
    const std::string before = saved ? saved : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    const std::time_t noon = 1797163200; // 2026-12-13 12:00:00 UTC
    EXPECT_EQ(paceStatusText(3600, 7200, noon),
              "Sending at most 3600 messages per hour; the mailout ends at about 13-12-2026 14:00.");
    EXPECT_EQ(paceStatusText(200, 50, noon),
              "Sending at most 200 messages per hour; the mailout ends at about 13-12-2026 12:15.");
    if (saved)
        ::setenv("TZ", before.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

} // namespace
} // namespace postvane
