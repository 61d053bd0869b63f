// mailout_pace: the spacing of message starts that keeps a mailout within a
// provider's sending limit (the "MaxPerHour" setting), and the status text that
// tells the user the rate and when the mailout will end.
//
// The starts are spread evenly - one every 3600 / maxPerHour seconds - never a
// burst followed by a sleep, so no hour ever holds more than the limit.
//
//   MailoutPace(maxPerHour)    0: no limit (every start is allowed at once)
//   limited()                  a limit is set
//   interval()                 the time between two starts (zero without a limit)
//   reserve(now)               the moment the next message may start - `now`, or one
//                              interval after the previous start, whichever is later -
//                              and takes it, so the next caller gets the one after
//   paceStatusText(maxPerHour, remaining, now)
//                              MSG_SENDPACE with the rate and the local time at which
//                              `remaining` more messages will have started
// Not thread-safe: a job with several connections reserves under its own lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace postvane {

class MailoutPace {
public:
    using Clock = std::chrono::steady_clock;

    explicit MailoutPace(std::uint32_t maxPerHour);

    bool limited() const { return m_interval.count() > 0; }
    Clock::duration interval() const { return m_interval; }
    Clock::time_point reserve(Clock::time_point now);

private:
    Clock::duration m_interval{};
    std::optional<Clock::time_point> m_previous;
};

std::string paceStatusText(std::uint32_t maxPerHour, std::uint64_t remaining, std::time_t now);

} // namespace postvane
