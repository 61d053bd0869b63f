// Custom header lines as the user types them: split at the first colon, a valid
// field name, trimmed name and value, refused lines with their reason, and the
// headers beyond the dialog's ten kept.
#include "data/header_lines.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

// One typed line and its expected result. The name and value are checked only when problem is
// None.
struct LineCase {
    const char* line;
    HeaderLineProblem problem;
    const char* name;
    const char* value;
};

// A fixture parameterised over LineCase, so each row of the table below runs as its own test.
class HeaderLineRules : public ::testing::TestWithParam<LineCase> {};

TEST_P(HeaderLineRules, SplitsAtTheFirstColonOrRefusesWithAReason) {
    const LineCase& c = GetParam();
    const HeaderLine result = parseHeaderLine(c.line);
    EXPECT_EQ(result.problem, c.problem) << c.line;
    if (c.problem == HeaderLineProblem::None) {
        EXPECT_EQ(result.header.Name, c.name);
        EXPECT_EQ(result.header.Value, c.value);
    } else {
        // A refused line never yields a header name.
        EXPECT_TRUE(result.header.Name.empty());
    }
}

// The table shows these rules. Blanks and tabs around the name and the value are trimmed. The line
// is split at its first colon, so later colons stay in the value ("12:30", ": two colons").
// Reserved names are refused without regard to case ("subject"), while "X-From" and "Reply-To"
// pass. A name with a blank, a non-ASCII byte or a control byte is BadName. An empty or all-blank
// line is Blank.
INSTANTIATE_TEST_SUITE_P(
    Table, HeaderLineRules,
    ::testing::Values(
        LineCase{"X-Campaign: spring", HeaderLineProblem::None, "X-Campaign", "spring"},
        LineCase{"  X-Campaign\t:   spring sale  ", HeaderLineProblem::None, "X-Campaign",
                 "spring sale"},
        LineCase{"X-Link: <https://example.org/u?id=7>", HeaderLineProblem::None,
                 "X-Link", "<https://example.org/u?id=7>"},
        LineCase{"List-Unsubscribe: <https://example.org/u?id=7>", HeaderLineProblem::Reserved,
                 "", ""},
        LineCase{"subject: again", HeaderLineProblem::Reserved, "", ""},
        LineCase{"Content-Transfer-Encoding: 8bit", HeaderLineProblem::Reserved, "", ""},
        LineCase{"DKIM-Signature: v=1", HeaderLineProblem::Reserved, "", ""},
        LineCase{"Message-ID: <a@b>", HeaderLineProblem::Reserved, "", ""},
        LineCase{"X-From: allowed", HeaderLineProblem::None, "X-From", "allowed"},
        LineCase{"Reply-To: news@example.org", HeaderLineProblem::None, "Reply-To",
                 "news@example.org"},
        LineCase{"X-Sent: 12:30", HeaderLineProblem::None, "X-Sent", "12:30"},
        LineCase{"X-Odd:: two colons in a row", HeaderLineProblem::None, "X-Odd",
                 ": two colons in a row"},
        LineCase{"X-Sender-Id:a@b", HeaderLineProblem::None, "X-Sender-Id", "a@b"},
        LineCase{"X-Empty:", HeaderLineProblem::EmptyValue, "", ""},
        LineCase{"X-Empty:    ", HeaderLineProblem::EmptyValue, "", ""},
        LineCase{": value only", HeaderLineProblem::EmptyName, "", ""},
        LineCase{"   :value", HeaderLineProblem::EmptyName, "", ""},
        LineCase{"no colon at all", HeaderLineProblem::NoColon, "", ""},
        LineCase{"X Mailer: blank inside the name", HeaderLineProblem::BadName, "", ""},
        LineCase{"X-M\xE4iler: not ASCII", HeaderLineProblem::BadName, "", ""},
        LineCase{"X-\x01: control character", HeaderLineProblem::BadName, "", ""},
        LineCase{"", HeaderLineProblem::Blank, "", ""},
        LineCase{" \t ", HeaderLineProblem::Blank, "", ""}));

TEST(HeaderLines, AcceptedInOrderAndRefusedWithTheirLineNumbers) {
    const HeaderLines lines = readHeaderLines(
        {"A: 1", "", "broken", "B: 2", ":x", "", "", "", "", "C: 3"});
    ASSERT_EQ(lines.accepted.size(), 3u);
    EXPECT_EQ(lines.accepted[0].Name, "A");
    EXPECT_EQ(lines.accepted[1].Name, "B");
    EXPECT_EQ(lines.accepted[2].Value, "3");
    ASSERT_EQ(lines.refused.size(), 2u);
    EXPECT_EQ(lines.refused[0].line, 3u);
    EXPECT_EQ(lines.refused[0].text, "broken");
    EXPECT_EQ(lines.refused[0].problem, HeaderLineProblem::NoColon);
    EXPECT_EQ(lines.refused[1].line, 5u);
    EXPECT_EQ(lines.refused[1].problem, HeaderLineProblem::EmptyName);
}

// formatHeaderLine must produce text that parseHeaderLine reads back unchanged. The cases include
// values that hold colons, including one that starts with a colon, because a value like that sits
// right against the splitting colon.
TEST(HeaderLines, ShownFormReadsBackToTheSameHeader) {
    for (const CustomHeader& header :
         {CustomHeader{"X-Sent", "12:30"}, CustomHeader{"X-Link", "<https://a/b>"},
          CustomHeader{"X-Odd", ": leading colon"}}) {
        const HeaderLine back = parseHeaderLine(formatHeaderLine(header));
        ASSERT_EQ(back.problem, HeaderLineProblem::None) << header.Name;
        EXPECT_EQ(back.header.Name, header.Name);
        EXPECT_EQ(back.header.Value, header.Value);
    }
}

// Builds the headers X-H1…X-Hcount, each with its own number as its value, so the test can see
// where each header ended up.
std::vector<CustomHeader> numberedHeaders(int count) {
    std::vector<CustomHeader> headers;
    for (int i = 1; i <= count; ++i)
        headers.push_back({"X-H" + std::to_string(i), std::to_string(i)});
    return headers;
}

// Reduces headers to their names, so whole lists can be compared in one check.
std::vector<std::string> namesOf(const std::vector<CustomHeader>& headers) {
    std::vector<std::string> names;
    for (const CustomHeader& header : headers)
        names.push_back(header.Name);
    return names;
}

// replaceShownHeaders swaps the first kHeaderDialogLines headers (ten, as these cases show) for
// the edited list and keeps every header after them in its order. Here 12 headers with two edited
// lines leave New-A, New-B, X-H11, X-H12.
TEST(HeaderLines, ReplacingTheShownTenKeepsTheEleventhAndTwelfth) {
    std::vector<CustomHeader> headers = numberedHeaders(12);
    replaceShownHeaders(headers, kHeaderDialogLines, {{"New-A", "a"}, {"New-B", "b"}});
    EXPECT_EQ(namesOf(headers), (std::vector<std::string>{"New-A", "New-B", "X-H11", "X-H12"}));

    std::vector<CustomHeader> few = numberedHeaders(3);
    // With fewer than ten headers, all of them count as shown, so an empty edit removes every
    // header.
    replaceShownHeaders(few, kHeaderDialogLines, {});
    EXPECT_TRUE(few.empty());

    std::vector<CustomHeader> unchanged = numberedHeaders(12);
    std::vector<CustomHeader> shown(unchanged.begin(), unchanged.begin() + 10);
    // Handing back the first ten unchanged leaves the whole list of twelve exactly as it was.
    replaceShownHeaders(unchanged, kHeaderDialogLines, shown);
    EXPECT_EQ(namesOf(unchanged), namesOf(numberedHeaders(12)));
}

// Each refusal kind that is reported to the user has a non-empty reason text. Blank is left out
// because blank lines are skipped, not reported.
TEST(HeaderLines, EveryRefusalHasAReasonAndTheNoteCountsTheRest) {
    for (HeaderLineProblem problem :
         {HeaderLineProblem::NoColon, HeaderLineProblem::EmptyName, HeaderLineProblem::BadName,
          HeaderLineProblem::EmptyValue, HeaderLineProblem::Reserved})
        EXPECT_FALSE(headerProblemText(problem).empty());
    // The note about headers beyond the dialog places the count between spaces in its text.
    EXPECT_NE(moreHeadersText(2).find(" 2 "), std::string::npos);
}

} // namespace
} // namespace postvane
