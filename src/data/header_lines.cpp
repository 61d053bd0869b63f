/*
 * Checks header lines given one per line and turns the valid ones into name and value headers.
 * parseHeaderLine judges one line, and readHeaderLines collects the accepted headers and the
 * refused lines with their 1-based numbers. replaceShownHeaders then puts the accepted headers in
 * place of the ones that were shown; the texts for problems and counts come from ProgramText keys.
 */
#include "data/header_lines.h"

#include "data/blank_text.h"
#include "lang/program_text.h"

#include <algorithm>
#include <cctype>

namespace postvane {

bool isHeaderFieldName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Only printable ASCII other than ":" is allowed, so "X Foo" or a byte above 126 is
        // refused.
        return byte >= 33 && byte <= 126 && c != ':';
    });
}

bool isReservedHeaderName(std::string_view name) {
    std::string lowered(name);
    for (char& c : lowered)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    static const char* const exact[] = {"from", "to", "subject", "date", "message-id",
                                        "mime-version", "dkim-signature"};
    for (const char* reserved : exact)
        if (lowered == reserved)
            return true;
    // The prefixes also match any "Content-..." name and "List-Unsubscribe-Post". The names are
    // compared in lower case, so "SUBJECT" is reserved too.
    return lowered.starts_with("content-") || lowered.starts_with("list-unsubscribe");
}

HeaderLine parseHeaderLine(std::string_view line) {
    HeaderLine result;
    if (trimBlanks(line).empty()) {
        result.problem = HeaderLineProblem::Blank;
        return result;
    }
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
        result.problem = HeaderLineProblem::NoColon;
        return result;
    }
    const std::string_view name = trimBlanks(line.substr(0, colon));
    const std::string_view value = trimBlanks(line.substr(colon + 1));
    // The checks run in this order, so a bad name hides an empty value. A value that holds CR or
    // LF is reported as empty.
    if (name.empty())
        result.problem = HeaderLineProblem::EmptyName;
    else if (!isHeaderFieldName(name))
        result.problem = HeaderLineProblem::BadName;
    else if (isReservedHeaderName(name))
        result.problem = HeaderLineProblem::Reserved;
    else if (value.empty() || value.find_first_of("\r\n") != std::string_view::npos)
        result.problem = HeaderLineProblem::EmptyValue;
    else
        result.header = CustomHeader{std::string(name), std::string(value)};
    return result;
}

std::string formatHeaderLine(const CustomHeader& header) {
    return header.Name + ": " + header.Value;
}

HeaderLines readHeaderLines(const std::vector<std::string>& lines) {
    HeaderLines result;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        HeaderLine line = parseHeaderLine(lines[i]);
        if (line.problem == HeaderLineProblem::None)
            result.accepted.push_back(std::move(line.header));
        else if (line.problem != HeaderLineProblem::Blank)
            result.refused.push_back({i + 1, lines[i], line.problem});
    }
    return result;
}

void replaceShownHeaders(std::vector<CustomHeader>& headers, std::size_t shown,
                         std::vector<CustomHeader> accepted) {
    // With headers A, B, C, shown 2 and accepted X, the result is X, C. `shown` is capped at the
    // list's size.
    const std::size_t replaced = std::min(shown, headers.size());
    headers.erase(headers.begin(), headers.begin() + std::ptrdiff_t(replaced));
    headers.insert(headers.begin(), std::make_move_iterator(accepted.begin()),
                   std::make_move_iterator(accepted.end()));
}

std::string headerProblemText(HeaderLineProblem problem) {
    switch (problem) {
    case HeaderLineProblem::NoColon:
        return ProgramText("ERR_HDRCOLON");
    case HeaderLineProblem::EmptyName:
        return ProgramText("ERR_HDRNAME");
    case HeaderLineProblem::BadName:
        return ProgramText("ERR_HDRCHARS");
    case HeaderLineProblem::EmptyValue:
        return ProgramText("ERR_HDRVALUE");
    case HeaderLineProblem::Reserved:
        return ProgramText("ERR_HDRRESERVED");
    case HeaderLineProblem::None:
    case HeaderLineProblem::Blank:
        break;
    }
    return {};
}

std::string moreHeadersText(std::size_t count) {
    return replacePlaceholder(ProgramText("UI_HDRMORE"), "count", std::to_string(count));
}

} // namespace postvane
