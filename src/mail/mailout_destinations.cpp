/*
 * Walks a comma-separated text once, handing out each item as a trimmed, length-capped view into
 * it.
 */
#include "mail/mailout_destinations.h"

#include "data/blank_text.h"
#include "data/text_list.h"
#include "platform/codepage.h"

#include <algorithm>

namespace postvane {

DestinationCursor::DestinationCursor(std::string_view text)
    : m_text(text), m_count(countItems(text, ',')) {}

std::string_view DestinationCursor::nextView() {
    if (m_position > m_count)
        return {};
    ++m_position;
    // find gives npos on the last item and min clamps it to the end, so "a, b" yields "a", then
    // "b" after trimming.
    const std::size_t end = std::min(m_text.find(',', m_offset), m_text.size());
    const std::string_view item = m_text.substr(m_offset, end - m_offset);
    m_offset = end + 1;
    const std::string_view trimmed = trimBlanks(item);
    return trimmed.substr(0, codepage::cutLength(trimmed, kMaximumDestinationLength));
}

} // namespace postvane
