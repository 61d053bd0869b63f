// mailout_destinations: the destination addresses of a mailout, one at a time.
//
// The destination text is the account's address list (items joined by ",") or,
// for a test mailout, the single test address. The cursor walks it once, from
// item 1 on, without copying the list (a list may hold a million addresses).
//
//   DestinationCursor(text)  borrows `text`, which must outlive the cursor
//   count()                  the number of ","-separated items (1 for an empty text)
//   next()                   the next item with leading and trailing blanks and
//                            tabs removed, cut to 127 characters; "" after the end
//   nextView()               the same as a view into the text
//   position()               the 1-based number of the item next() returns next
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace postvane {

class DestinationCursor {
public:
    explicit DestinationCursor(std::string_view text);
    std::size_t count() const { return m_count; }
    std::size_t position() const { return m_position; }
    std::string next() { return std::string(nextView()); }
    std::string_view nextView();

private:
    std::string_view m_text;
    std::size_t m_offset = 0;
    std::size_t m_count = 0;
    std::size_t m_position = 1;
};

inline constexpr std::size_t kMaximumDestinationLength = 127;

} // namespace postvane
