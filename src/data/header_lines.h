// header_lines: the custom header lines of an account as the user types them
// ("Name: value"), checked before they reach the account.
//
// A line is split at its FIRST colon, so a value may hold colons (URLs, times of
// day). Name and value are trimmed of blanks (spaces and tabs). The name must be a
// header field name: printable ASCII without blanks and colons (33..126 except
// ":"). Empty name or empty value is refused, and so is a name of a header the
// program writes itself (From, To, Subject, Date, Message-ID, MIME-Version,
// Content-*, DKIM-Signature, List-Unsubscribe*): receivers refuse a message that
// carries such a header twice. A line that is empty or blank is no header and no
// error.
//
//   parseHeaderLine(line)        the header of one line, or the reason it is refused
//                                (HeaderLineProblem::Blank for an empty line)
//   formatHeaderLine(header)     "Name: value", the form the dialog shows
//   readHeaderLines(lines)       every line in order: the accepted headers, and the
//                                refused lines with their 1-based line number
//   replaceShownHeaders(headers, shown, accepted)
//                                the first `shown` headers replaced by `accepted`,
//                                the headers after them kept in their order
//   isReservedHeaderName(name)   true for the names the program writes itself (any case)
//   headerProblemText(problem)   the reason shown to the user (language key
//                                "ERR_HDR..." when a language file has it, else English)
//   moreHeadersText(count)       the note that `count` further headers exist and are kept
#pragma once

#include "data/account.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

inline constexpr std::size_t kHeaderDialogLines = 10;
inline constexpr std::size_t kHeaderLineLength = 1023;

enum class HeaderLineProblem { None, Blank, NoColon, EmptyName, BadName, EmptyValue, Reserved };

struct HeaderLine {
    HeaderLineProblem problem = HeaderLineProblem::None;
    CustomHeader header; // set when problem is None
};

struct RefusedHeaderLine {
    std::size_t line = 0; // 1-based
    std::string text;
    HeaderLineProblem problem = HeaderLineProblem::None;
};

struct HeaderLines {
    std::vector<CustomHeader> accepted;
    std::vector<RefusedHeaderLine> refused;
};

HeaderLine parseHeaderLine(std::string_view line);
std::string formatHeaderLine(const CustomHeader& header);
HeaderLines readHeaderLines(const std::vector<std::string>& lines);
void replaceShownHeaders(std::vector<CustomHeader>& headers, std::size_t shown,
                         std::vector<CustomHeader> accepted);
bool isHeaderFieldName(std::string_view name);
bool isReservedHeaderName(std::string_view name);
std::string headerProblemText(HeaderLineProblem problem);
std::string moreHeadersText(std::size_t count);

} // namespace postvane
