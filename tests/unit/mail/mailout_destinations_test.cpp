/*
 * Checks DestinationCursor, which walks a comma-separated recipient list one item at a time. Items
 * lose the blanks and tabs at their ends, empty items still count, and an item longer than 127
 * characters is cut.
 */
#include "mail/mailout_destinations.h"

#include <gtest/gtest.h>

#include <vector>

namespace postvane {
namespace {

std::vector<std::string> walk(std::string_view text) {
    DestinationCursor cursor(text);
    std::vector<std::string> items;
    // Reads items while position has not passed count. An empty text still yields one empty item,
    // and next() after the last item must give an empty string.
    while (cursor.position() <= cursor.count())
        items.push_back(cursor.next());
    EXPECT_EQ(cursor.next(), "") << "nothing after the end";
    return items;
}

TEST(MailoutDestinations, ItemsAreTrimmedOfBlanksAndTabsOnly) {
    EXPECT_EQ(walk(" a@x.org ,\tb@y.org\t,c@z.org"),
              (std::vector<std::string>{"a@x.org", "b@y.org", "c@z.org"}));
    // Only the ends are trimmed, so a blank inside an item stays part of it.
    EXPECT_EQ(walk("a b@x.org"), (std::vector<std::string>{"a b@x.org"}));
}

TEST(MailoutDestinations, EmptyItemsStillCount) {
    EXPECT_EQ(walk(""), (std::vector<std::string>{""}));
    // The trailing comma and the blank-only item both produce empty items, giving four in all.
    EXPECT_EQ(walk("a@x.org,,  ,"), (std::vector<std::string>{"a@x.org", "", "", ""}));
}

TEST(MailoutDestinations, ALongItemIsCutTo127Characters) {
    const std::string longAddress = std::string(200, 'a') + "@x.org";
    const auto items = walk(longAddress + ",b@y.org");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], longAddress.substr(0, 127));
    EXPECT_EQ(items[1], "b@y.org");
}

} // namespace
} // namespace postvane
