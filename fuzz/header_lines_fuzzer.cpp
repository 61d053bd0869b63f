// Custom header lines as typed into the header dialog (one per line). Invariants:
// an accepted header has a field name and a value without line breaks, and shown
// again in the dialog it reads back as the same header.
#include "fuzz_check.h"

#include "data/header_lines.h"

#include <string>
#include <vector>

using namespace postvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin <= text.size() && lines.size() < 64) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos)
            end = text.size();
        lines.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    const HeaderLines read = readHeaderLines(lines);
    FUZZ_CHECK(read.accepted.size() + read.refused.size() <= lines.size(),
               "each line is one header or one refusal at most");
    for (const CustomHeader& header : read.accepted) {
        FUZZ_CHECK(isHeaderFieldName(header.Name), "accepted name is a field name");
        FUZZ_CHECK(!header.Value.empty(), "accepted value is not empty");
        FUZZ_CHECK(header.Value.find_first_of("\r\n") == std::string::npos,
                   "accepted value has no line break");
        const HeaderLine again = parseHeaderLine(formatHeaderLine(header));
        FUZZ_CHECK(again.problem == HeaderLineProblem::None && again.header.Name == header.Name
                       && again.header.Value == header.Value,
                   "a shown header reads back the same");
    }
    for (const RefusedHeaderLine& refused : read.refused) {
        FUZZ_CHECK(refused.line >= 1 && refused.line <= lines.size(), "refused line number");
        FUZZ_CHECK(refused.problem != HeaderLineProblem::None, "a refusal has a reason");
        (void)headerProblemText(refused.problem);
    }
    return 0;
}
