// mime_date: the value of the Date header, made once per mailout.
//
//   makeDateText()              now, in local time (TZ), e.g. "Sat, 12 Dec 2026 09:30:00 +0100"
//   makeDateText(when)          the same for a given moment
//   formatDateText(local, utcOffsetSeconds)
//                               "ddd, dd MMM yyyy HH:mm:ss" with English names, a blank,
//                               "+" for an offset of zero or more east of UTC and "-" west
//                               of it, then the absolute offset as hhmm
#pragma once

#include <ctime>
#include <string>

namespace postvane {

std::string makeDateText();
std::string makeDateText(std::time_t when);
std::string formatDateText(const std::tm& local, long utcOffsetSeconds);

} // namespace postvane
