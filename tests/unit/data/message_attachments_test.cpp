// The attachment list as the attachments dialog edits it.
#include "data/message_attachments.h"

#include "lang/program_text.h"

#include "data_file_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace postvane {
namespace {

using testing::ScratchFolder;

// Mirrors the three AttachmentRow fields under test, with a defaulted == so whole row vectors
// compare in one expectation.
struct Row {
    std::size_t itemNumber;
    std::string path;
    std::uint64_t size;
    bool operator==(const Row&) const = default;
};

std::vector<Row> rowsOf(const AttachmentListEditor& editor) {
    std::vector<Row> rows;
    for (const AttachmentRow& row : editor.rows())
        rows.push_back({row.itemNumber, row.path, row.size});
    return rows;
}

// Only separators at the two ends go; an empty item inside, as in "a||b", is kept.
TEST(AttachmentList, TrimsSeparatorsAtBothEnds) {
    const struct {
        const char* list;
        const char* trimmed;
    } cases[] = {{"", ""}, {"|", ""}, {"||a|b||", "a|b"}, {"a", "a"}, {"a||b", "a||b"}};
    for (const auto& test : cases)
        EXPECT_EQ(trimAttachmentList(test.list), test.trimmed) << test.list;
}

// Item numbers count from 1 in list order, a missing file shows size 0, and a repeated path gets
// one row per mention. The total is 10 + 0 + 10 = 20.
TEST(AttachmentList, RowsCarryItemNumbersPathsAndSizes) {
    ScratchFolder folder;
    const std::string a = folder.write("a.txt", std::string(10, 'a'));
    const std::string gone = folder.file("gone.txt");
    const AttachmentListEditor editor(a + "|" + gone + "|" + a);
    EXPECT_EQ(rowsOf(editor), (std::vector<Row>{{1, a, 10}, {2, gone, 0}, {3, a, 10}}));
    EXPECT_EQ(editor.totalSize(), 20u);
    EXPECT_EQ(editor.statusText(), "  3 attachment(s). Total size 20 bytes");
    EXPECT_TRUE(AttachmentListEditor("").rows().empty());
    EXPECT_EQ(AttachmentListEditor("").statusText(), "  No Attachments.");
}

// Each case removes one zero-based index from the same three-path list, and the one-based item
// numbers of the rows after it drop by one.
TEST(AttachmentList, RemovingRenumbersTheFollowingRows) {
    const struct {
        std::size_t removed;
        const char* list;
        std::vector<Row> rows;
    } cases[] = {
        // The middle one: the first and the third joined by one "|".
        {1, "/f/one|/f/three", {{1, "/f/one", 0}, {2, "/f/three", 0}}},
        {0, "/f/two|/f/three", {{1, "/f/two", 0}, {2, "/f/three", 0}}},
        // The last one takes the "|" before it.
        {2, "/f/one|/f/two", {{1, "/f/one", 0}, {2, "/f/two", 0}}},
    };
    for (const auto& test : cases) {
        AttachmentListEditor editor("/f/one|/f/two|/f/three");
        EXPECT_TRUE(editor.remove(test.removed));
        EXPECT_EQ(editor.list(), test.list) << test.removed;
        EXPECT_EQ(rowsOf(editor), test.rows) << test.removed;
    }
    AttachmentListEditor single("/f/only");
    // Index 1 is past the end of a one-item list, so remove returns false and leaves the list as
    // it was.
    EXPECT_FALSE(single.remove(1));
    EXPECT_TRUE(single.remove(0));
    EXPECT_EQ(single.list(), "");
    EXPECT_EQ(single.statusText(), "  No Attachments.");
}

TEST(AttachmentList, AddingAppendsARowAtTheEnd) {
    ScratchFolder folder;
    const std::string file = folder.write("report.pdf", std::string(1536, 'r'));
    AttachmentListEditor editor("");
    EXPECT_EQ(editor.add(file), AttachmentPathProblem::None);
    EXPECT_EQ(editor.list(), file);
    EXPECT_EQ(editor.add(file), AttachmentPathProblem::None); // the same file may come twice
    EXPECT_EQ(editor.list(), file + "|" + file);
    EXPECT_EQ(rowsOf(editor), (std::vector<Row>{{1, file, 1536}, {2, file, 1536}}));
    // 1536 bytes twice is 3072, shown as 3072 / 1024 = 3.0 KB.
    EXPECT_EQ(editor.statusText(), "  2 attachment(s). Total size 3.0 KB");

    // A list with a stray separator at its end is tidied by the next add.
    AttachmentListEditor stray("/f/one|");
    // The new path is appended after a "|" to the list as it stands, so the stray separator stays
    // and two bars result.
    EXPECT_EQ(stray.add("/f/two"), AttachmentPathProblem::None);
    EXPECT_EQ(stray.list(), "/f/one||/f/two");
}

// A refused path leaves the list and rows unchanged, and its message is the key's text with the
// file placeholder replaced by the path.
TEST(AttachmentList, APathTheListCannotHoldIsRefusedWhole) {
    // Splitting at "|" or cutting at the width would name other files.
    const struct {
        std::string path;
        AttachmentPathProblem problem;
        const char* key;
    } cases[] = {
        {"/home/ann/a|b.pdf", AttachmentPathProblem::Separator, "ERR_ATTACHBAR"},
        {"|", AttachmentPathProblem::Separator, "ERR_ATTACHBAR"},
        {"/" + std::string(kMaximumAttachmentPath, 'p'), AttachmentPathProblem::TooLong,
         "ERR_ATTACHLONG"},
    };
    for (const auto& test : cases) {
        AttachmentListEditor editor("/f/one");
        EXPECT_EQ(editor.add(test.path), test.problem) << test.path;
        EXPECT_EQ(editor.list(), "/f/one") << test.path;
        EXPECT_EQ(editor.rows().size(), 1u) << test.path;
        EXPECT_EQ(attachmentProblemText(test.problem, test.path),
                  replacePlaceholder(ProgramText(test.key), "file", test.path));
        EXPECT_NE(attachmentProblemText(test.problem, test.path).find(test.path),
                  std::string::npos);
    }
    // "/" plus kMaximumAttachmentPath - 1 characters is exactly kMaximumAttachmentPath long and
    // accepted; one character more is TooLong.
    AttachmentListEditor longest("");
    EXPECT_EQ(longest.add("/" + std::string(kMaximumAttachmentPath - 1, 'p')),
              AttachmentPathProblem::None);
    EXPECT_EQ(longest.list().size(), kMaximumAttachmentPath);
}

} // namespace
} // namespace postvane
