/*
 * Splits a CSV text into records by moving one position cursor and a line counter through a
 * string_view. next skips blank line ends, notes where the record began, then reads fields in
 * turn. A field that starts with a quote goes to readQuoted; any other field is cut at the
 * separator or line end. skipLineEnd takes CR LF as one break. An unclosed quote sets a problem
 * that makes every later next call return false. detectCsvSeparator stands apart and looks only at
 * the first line.
 */
#include "data/csv_reader.h"

#include <array>

namespace postvane {

// Counts each candidate outside quotes up to the first unquoted line break. The strict greater
// test keeps the earlier candidate on a tie, so "a;b,c" gives ','.
char detectCsvSeparator(std::string_view text) {
    constexpr std::array<char, 3> kCandidates{',', ';', '\t'};
    std::array<std::size_t, 3> counts{};
    bool quoted = false;
    for (const char byte : text) {
        if (byte == '"')
            quoted = !quoted;
        else if (!quoted && (byte == '\n' || byte == '\r'))
            break;
        else if (!quoted)
            for (std::size_t index = 0; index < kCandidates.size(); ++index)
                counts[index] += byte == kCandidates[index] ? 1 : 0;
    }
    std::size_t best = 0;
    for (std::size_t index = 1; index < kCandidates.size(); ++index)
        if (counts[index] > counts[best])
            best = index;
    return kCandidates[best];
}

bool CsvReader::atLineEnd(std::size_t position) const {
    return position < m_text.size() && (m_text[position] == '\n' || m_text[position] == '\r');
}

// Callers reach this only at a CR or LF. CR LF moves two bytes but counts as one line.
void CsvReader::skipLineEnd() {
    if (m_text[m_position] == '\r' && m_position + 1 < m_text.size() &&
        m_text[m_position + 1] == '\n')
        ++m_position;
    ++m_position;
    ++m_line;
}

// The quoted field starting at m_position (its opening quote); the text after
// the closing quote up to the next separator or line end is kept as it stands.
bool CsvReader::readQuoted(std::string& field) {
    const std::size_t startLine = m_line;
    ++m_position;
    while (true) {
        // Each pass copies the text up to the next quote. A quote that is directly followed by
        // another adds one literal quote and goes on, so "a""b" gives a"b.
        const std::size_t quote = m_text.find('"', m_position);
        if (quote == std::string_view::npos) {
            m_problem = CsvProblem::UnclosedQuote;
            m_recordLine = startLine;
            return false;
        }
        const std::string_view piece = m_text.substr(m_position, quote - m_position);
        // Line breaks inside the quotes still advance m_line, with CR LF counted once, so that
        // line() stays right for the records that follow.
        for (std::size_t index = 0; index < piece.size(); ++index)
            if (piece[index] == '\n' || (piece[index] == '\r' &&
                                          (index + 1 == piece.size() || piece[index + 1] != '\n')))
                ++m_line;
        field.append(piece);
        m_position = quote + 1;
        if (m_position < m_text.size() && m_text[m_position] == '"') {
            field += '"';
            ++m_position;
            continue;
        }
        break;
    }
    // Bytes after the closing quote are appended, so "ab"cd gives abcd.
    while (m_position < m_text.size() && m_text[m_position] != m_separator &&
           !atLineEnd(m_position))
        field += m_text[m_position++];
    return true;
}

bool CsvReader::next(std::vector<std::string>& fields) {
    if (m_problem != CsvProblem::None)
        return false;
    // Blank lines between records are skipped here and never give an empty record. A line holding
    // only a separator still gives two empty fields.
    while (atLineEnd(m_position))
        skipLineEnd();
    if (m_position >= m_text.size())
        return false;
    m_recordLine = m_line;
    std::size_t count = 0;
    while (true) {
        // Strings left from earlier records are reused and only cleared, so their capacity carries
        // over. The resize below drops any extra strings left by a longer record.
        if (fields.size() <= count)
            fields.emplace_back();
        std::string& field = fields[count++];
        field.clear();
        if (m_position < m_text.size() && m_text[m_position] == '"') {
            if (!readQuoted(field))
                return false;
        } else {
            const std::size_t start = m_position;
            while (m_position < m_text.size() && m_text[m_position] != m_separator &&
                   !atLineEnd(m_position))
                ++m_position;
            field.assign(m_text.substr(start, m_position - start));
        }
        if (m_position < m_text.size() && m_text[m_position] == m_separator) {
            ++m_position;
            continue;
        }
        // At the end of the text no line end follows, so the last record does not need a final
        // break.
        if (m_position < m_text.size())
            skipLineEnd();
        break;
    }
    fields.resize(count);
    return true;
}

} // namespace postvane
