// The duplicate checks of paste and import: exact equality over the items of a
// text, whatever the text's size, and the new list built as tokens arrive.
#include "data/address_set.h"

#include <gtest/gtest.h>

#include <string>

namespace postvane {
namespace {

TEST(AddressSet, HoldsExactlyTheItemsOfAList) {
    const std::string list = "ann@x.org,bob@y.org,,cy@z.org";
    const AddressSet set = AddressSet::ofItems(list);
    EXPECT_EQ(set.size(), 3u);
    for (const char* present : {"ann@x.org", "bob@y.org", "cy@z.org"})
        EXPECT_TRUE(set.contains(present)) << present;
    // A longer form of an address (it ends with the other's text), a part of one,
    // another case and the empty item are all other addresses.
    for (const char* absent : {"jo.ann@x.org", "nn@x.org", "ann@x.or", "ANN@X.ORG", "",
                               "ann@x.org,bob@y.org"})
        EXPECT_FALSE(set.contains(absent)) << absent;
}

TEST(AddressSet, EmptyListHoldsNothing) {
    const std::string list;
    const AddressSet set = AddressSet::ofItems(list);
    EXPECT_EQ(set.size(), 0u);
    EXPECT_FALSE(set.contains("a@x.org"));
}

TEST(AddressSet, RepeatedItemsCountOnce) {
    const std::string list = "a@x.org,a@x.org,b@y.org";
    EXPECT_EQ(AddressSet::ofItems(list).size(), 2u);
}

TEST(AddressSet, AppendIfAbsentBuildsAListWithoutRepeats) {
    std::string list;
    AddressSet set(list);
    std::string expected;
    // Enough addresses for the list to move in memory and the table to grow often.
    for (int round = 0; round < 2; ++round) {
        for (int index = 0; index < 20000; ++index) {
            const std::string address = "member" + std::to_string(index) + "@club.org";
            EXPECT_EQ(set.appendIfAbsent(list, address), round == 0) << address;
            if (round == 0)
                expected += (expected.empty() ? "" : ",") + address;
        }
    }
    EXPECT_EQ(list, expected);
    EXPECT_EQ(set.size(), 20000u);
    EXPECT_TRUE(set.contains("member19999@club.org"));
    EXPECT_FALSE(set.contains("member20000@club.org"));
}

} // namespace
} // namespace postvane
