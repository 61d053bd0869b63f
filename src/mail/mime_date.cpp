/*
 * Makes the value of a Date header. makeDateText() reads the clock, makeDateText(when) breaks a
 * moment into local time with localtime_r and takes the zone offset from tm_gmtoff, and
 * formatDateText prints the day, date, time and a signed hhmm offset.
 */
#include "mail/mime_date.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace postvane {
namespace {

constexpr std::array<const char*, 7> kDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

std::string formatDateText(const std::tm& local, long utcOffsetSeconds) {
    // The sign is printed on its own, so hours and minutes come from the absolute offset: -19800
    // seconds gives 330 minutes, printed "-0530".
    const long minutes = std::labs(utcOffsetSeconds) / 60;
    char text[128];
    // The "% 7" and "% 12" keep the name tables in range.
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d %c%02ld%02ld",
                  kDayNames[std::size_t(local.tm_wday % 7)], local.tm_mday,
                  kMonthNames[std::size_t(local.tm_mon % 12)], local.tm_year + 1900, local.tm_hour,
                  local.tm_min, local.tm_sec, utcOffsetSeconds < 0 ? '-' : '+', minutes / 60 % 100,
                  minutes % 60);
    return text;
}

std::string makeDateText(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return formatDateText(local, local.tm_gmtoff);
}

std::string makeDateText() {
    return makeDateText(std::time(nullptr));
}

} // namespace postvane
