#include "mail/mailout_destinations.h"

#include "data/text_list.h"
#include "platform/codepage.h"

#include <algorithm>

namespace postvane {

namespace {

std::string_view trimmed(std::string_view item) {
    const std::size_t first = item.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = item.find_last_not_of(" \t");
    return item.substr(first, last - first + 1);
}

} // namespace

DestinationCursor::DestinationCursor(std::string_view text)
    : m_text(text), m_count(countItems(text, ',')) {}

std::string DestinationCursor::next() {
    if (m_position > m_count)
        return {};
    ++m_position;
    const std::size_t end = std::min(m_text.find(',', m_offset), m_text.size());
    const std::string_view item = m_text.substr(m_offset, end - m_offset);
    m_offset = end + 1;
    return codepage::cut(trimmed(item), kMaximumDestinationLength);
}

} // namespace postvane
