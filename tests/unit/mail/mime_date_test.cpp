/*
 * Checks the two date writers used for message Date fields. formatDateText turns a broken-down
 * time and an offset in seconds into a day name, the date, the time and a signed four-digit zone.
 * makeDateText does the same for an instant in whatever zone the process is set to, and the
 * TimeZone guard switches that zone for each case.
 */
#include "mail/mime_date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace postvane {
namespace {

// tm_year counts from 1900 and tm_mon from zero, so 11 is December; tm_wday 6 names Saturday, and
// tm_sec stays zero from the value-initialisation.
std::tm saturdayMorning() {
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 12;
    local.tm_wday = 6;
    local.tm_hour = 9;
    local.tm_min = 30;
    return local;
}

struct OffsetCase {
    long offsetSeconds;
    std::string zone;
};

TEST(FormatDateText, WritesEnglishNamesAndTheSignedOffset) {
    // Offsets become a signed hours-and-minutes pair: 19800 s is 5 h 30 min, giving +0530, and
    // -12600 s gives -0330.
    const std::vector<OffsetCase> cases = {
        {3600, "+0100"},  {0, "+0000"},      {-18000, "-0500"},
        {19800, "+0530"}, {-12600, "-0330"}, {50400, "+1400"},
    };
    for (const OffsetCase& test : cases)
        EXPECT_EQ(formatDateText(saturdayMorning(), test.offsetSeconds),
                  "Sat, 12 Dec 2026 09:30:00 " + test.zone);

    // tm_mon and tm_wday are left at zero, which gives January and Sunday; day and seconds are
    // padded to two digits.
    std::tm january{};
    january.tm_year = 2027 - 1900;
    january.tm_mday = 3;
    january.tm_hour = 23;
    january.tm_min = 5;
    january.tm_sec = 9;
    EXPECT_EQ(formatDateText(january, 0), "Sun, 03 Jan 2027 23:05:09 +0000");
}

// Runs with the time zone set to `zone`, restoring the previous one afterwards.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // The old value is copied into a string before setenv runs, since setenv may replace the
        // storage getenv pointed into.
        if (const char* old = std::getenv("TZ"))
            m_previous = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // TZ is unset if it had no value before, and tzset makes later local-time conversions reread
    // it.
    ~TimeZone() {
        if (m_previous)
            ::setenv("TZ", m_previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> m_previous;
};

struct ZoneCase {
    const char* zone;
    std::string text;
};

TEST(MakeDateText, FollowsTheLocalTimeZone) {
    const std::time_t moment = 1797067800; // Sat, 12 Dec 2026 09:30:00 UTC
    // POSIX TZ offsets count west of UTC as positive, so EST5 gives -0500 and <+0530>-5:30 gives
    // +0530; at -1200 the instant falls on the previous evening.
    const std::vector<ZoneCase> cases = {
        {"UTC0", "Sat, 12 Dec 2026 09:30:00 +0000"},
        {"EST5", "Sat, 12 Dec 2026 04:30:00 -0500"},
        {"<+0530>-5:30", "Sat, 12 Dec 2026 15:00:00 +0530"},
        {"<-12>12", "Fri, 11 Dec 2026 21:30:00 -1200"},
    };
    for (const ZoneCase& test : cases) {
        // The guard is created inside the loop, so each case's zone is undone before the next one
        // is set.
        TimeZone zone(test.zone);
        EXPECT_EQ(makeDateText(moment), test.text) << test.zone;
    }
}

} // namespace
} // namespace postvane
