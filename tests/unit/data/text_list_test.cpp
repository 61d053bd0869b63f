// The delimited item lists: counting, item positions, replace-or-append and
// delete on the edge cases the address list and the property list rely on.
#include "data/text_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace postvane {
namespace {

// The count is the number of separators plus one, so "" is one empty item, "," is two, and a
// separator other than the one asked for is ordinary text.
TEST(TextList, CountsSeparatorsPlusOne) {
    struct Case {
        std::string text;
        char separator;
        std::size_t count;
    };
    const std::vector<Case> cases = {
        {"", ',', 1},    {"a", ',', 1},   {"a,b", ',', 2}, {"a,b,c", ',', 3},
        {"a|b", ',', 1}, {"a|b", '|', 2}, {",", ',', 2},   {"a,,b", ',', 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(countItems(c.text, c.separator), c.count) << '"' << c.text << '"';
}

TEST(TextList, ItemStartIsOneBasedPositionOrZero) {
    struct Case {
        std::string text;
        long long n;
        std::size_t start;
    };
    const std::vector<Case> cases = {
        {"ann@x.org,bob@y.org,cy@z.org", 1, 1},
        {"ann@x.org,bob@y.org,cy@z.org", 2, 11},
        {"ann@x.org,bob@y.org,cy@z.org", 3, 21},
        {"ann@x.org,bob@y.org,cy@z.org", 4, 0},
        {"ann@x.org,bob@y.org,cy@z.org", 0, 0},
        {"ann@x.org,bob@y.org,cy@z.org", -1, 0},
        {"a,", 2, 3}, // an empty last item begins just past the text
        {"", 1, 1},
        {"", 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(itemStart(c.text, ',', c.n), c.start) << '"' << c.text << "\" n=" << c.n;
}

// itemAt gives the text between separators, and "" for any number outside the list, as itemStart
// gives 0.
TEST(TextList, ItemAtGivesTheItemOrEmpty) {
    const std::string list = "ann@x.org,bob@y.org,cy@z.org";
    EXPECT_EQ(itemAt(list, ',', 1), "ann@x.org");
    EXPECT_EQ(itemAt(list, ',', 2), "bob@y.org");
    EXPECT_EQ(itemAt(list, ',', 3), "cy@z.org");
    EXPECT_EQ(itemAt(list, ',', 4), "");
    EXPECT_EQ(itemAt(list, ',', 0), "");
}

// Shared by the replace and delete tables; the delete table leaves item empty and does not use it.
struct EditCase {
    const char* name;
    std::string before;
    long long n;
    std::string item; // only for replace
    std::string after;
};

// The rows expect any n of 0 or less, or past the last item, to append, with a separator only when
// the list is not empty; "" counts as one empty item, so item 1 of "" is replaced, not appended.
TEST(TextList, ReplaceOrAppendItem) {
    const std::vector<EditCase> cases = {
        {"item 0 appends after a separator", "a@x.org", 0, "b@y.org", "a@x.org,b@y.org"},
        {"negative appends", "a@x.org", -3, "b@y.org", "a@x.org,b@y.org"},
        {"missing item appends", "a@x.org,b@y.org", 5, "c@z.org", "a@x.org,b@y.org,c@z.org"},
        {"append to empty has no separator", "", 0, "a@x.org", "a@x.org"},
        {"item 1 of empty list", "", 1, "a@x.org", "a@x.org"},
        {"second of two keeps one separator", "a@x.org,b@y.org", 2, "longer@name.org",
         "a@x.org,longer@name.org"},
        {"first by longer", "a@x.org,b@y.org", 1, "anna.long@x.org", "anna.long@x.org,b@y.org"},
        {"middle by shorter", "a@x.org,bbbb@y.org,c@z.org", 2, "b@y.org",
         "a@x.org,b@y.org,c@z.org"},
        {"same length in place", "a@x.org,b@y.org", 2, "c@z.org", "a@x.org,c@z.org"},
        {"by empty keeps the item slot", "a,b,c", 2, "", "a,,c"},
        {"empty last item", "a,", 2, "b", "a,b"},
        {"text after a NUL is dropped", "a", 0, std::string("b\0c", 3), "a,b"},
    };
    for (const EditCase& c : cases) {
        std::string text = c.before;
        replaceOrAppendItem(text, c.n, ',', c.item);
        EXPECT_EQ(text, c.after) << c.name;
        // No NUL may be left behind; the item is cut at its first NUL, so "b\0c" adds only "b".
        EXPECT_EQ(text.find('\0'), std::string::npos) << c.name;
    }
}

// Deleting removes the item and one separator next to it: the one after it for item 1 and the one
// before it otherwise, so no empty item is left where it was.
TEST(TextList, DeleteItem) {
    const std::vector<EditCase> cases = {
        {"middle of three", "a@x.org,b@y.org,c@z.org", 2, "", "a@x.org,c@z.org"},
        {"first takes the separator after it", "a@x.org,b@y.org,c@z.org", 1, "", "b@y.org,c@z.org"},
        {"last takes the separator before it", "a@x.org,b@y.org,c@z.org", 3, "", "a@x.org,b@y.org"},
        {"only item leaves the empty list", "a@x.org", 1, "", ""},
        {"missing number changes nothing", "a@x.org,b@y.org", 3, "", "a@x.org,b@y.org"},
        {"zero changes nothing", "a@x.org,b@y.org", 0, "", "a@x.org,b@y.org"},
        {"empty list stays empty", "", 1, "", ""},
        {"empty middle item", "a,,b", 2, "", "a,b"},
        {"empty last item", "a,", 2, "", "a"},
        {"other separator", "/x/a.pdf|/x/b.pdf", 2, "", "/x/a.pdf"},
    };
    for (const EditCase& c : cases) {
        // The table rows carry no separator, so it is chosen from the text: '|' where one appears,
        // ',' otherwise.
        const char separator = c.before.find('|') != std::string::npos ? '|' : ',';
        std::string text = c.before;
        deleteItem(text, c.n, separator);
        EXPECT_EQ(text, c.after) << c.name;
    }
}

// Built up item by item, as the address page does, the list stays a plain
// joined text that the next append lands right after.
TEST(TextList, EditsInSequenceKeepTheListJoined) {
    std::string list;
    replaceOrAppendItem(list, 0, ',', "a@x.org");
    replaceOrAppendItem(list, 0, ',', "b@y.org");
    replaceOrAppendItem(list, 1, ',', "a.much.longer@x.org");
    replaceOrAppendItem(list, 0, ',', "c@z.org");
    EXPECT_EQ(list, "a.much.longer@x.org,b@y.org,c@z.org");
    EXPECT_EQ(countItems(list, ','), 3u);
    deleteItem(list, 3, ',');
    deleteItem(list, 1, ',');
    EXPECT_EQ(list, "b@y.org");
    deleteItem(list, 1, ',');
    EXPECT_EQ(list, "");
}

TEST(TextList, SplitAgreesWithItemAtForEveryItem) {
    const std::vector<std::string> lists = {"", "a", "a,b,c", ",a,,b,", "ann@x.org,bob@y.org"};
    for (const std::string& list : lists) {
        // splitItems must give as many items as countItems, each equal to itemAt for the same
        // number.
        const std::vector<std::string_view> items = splitItems(list, ',');
        ASSERT_EQ(items.size(), countItems(list, ',')) << list;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i], itemAt(list, ',', static_cast<long long>(i + 1))) << list;
            // The view's distance from the start of list, plus one, must equal the 1-based
            // itemStart, which shows the views point into list itself.
            EXPECT_EQ(std::size_t(items[i].data() - list.data()) + 1,
                      itemStart(list, ',', static_cast<long long>(i + 1)))
                << list;
        }
    }
}

TEST(TextList, ForEachItemVisitsInOrder) {
    std::vector<std::string> seen;
    // Empty items between two separators are visited as well, so four items come out of "x|y||z".
    forEachItem("x|y||z", '|', [&seen](std::string_view item) { seen.emplace_back(item); });
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "y", "", "z"}));
}

} // namespace
} // namespace postvane
