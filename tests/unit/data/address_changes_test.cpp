// The changes the address commands make to the list text: the bulk deletion
// must leave exactly what deleting the items one by one, highest first, leaves.
#include "data/address_changes.h"

#include "data/text_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace postvane {
namespace {

// Reference result: the item numbers, which count from 1, are sorted highest first and each is
// deleted once, so no deletion shifts an item still waiting. For {2, 4} on "a,b,c,d,e", item 4
// goes first and gives "a,b,c,e", then item 2 gives "a,c,e".
std::string deletedOneByOne(std::string list, std::vector<std::uint32_t> items) {
    std::sort(items.rbegin(), items.rend());
    // std::unique only drops neighbours, so it needs the sort above; without it {2, 2} on "a,b,c"
    // would delete twice and leave "a".
    items.erase(std::unique(items.begin(), items.end()), items.end());
    for (std::uint32_t item : items)
        deleteItem(list, item, ',');
    return list;
}

TEST(AddressChanges, DeletingSeveralItemsMatchesDeletingThemOneByOne) {
    struct Case {
        std::string list;
        std::vector<std::uint32_t> items;
        std::string left;
    };
    const std::vector<Case> cases = {
        {"a,b,c,d,e", {2, 4}, "a,c,e"},
        {"a,b,c,d,e", {4, 2}, "a,c,e"},
        {"a,b,c,d,e", {1, 5}, "b,c,d"},
        {"a,b,c,d,e", {5, 4, 3}, "a,b"},
        {"a,b,c", {1, 2, 3}, ""},
        {"a", {1}, ""},
        {"a,b,c", {2, 2}, "a,c"},
        {"a,b,c", {0, 4, 9}, "a,b,c"},
        {"a,,c", {1}, ",c"},
        {"a,,c", {2}, "a,c"},
        {"", {1}, ""},
        {"a,b", {}, "a,b"},
    };
    for (const Case& c : cases) {
        std::string list = c.list;
        deleteAddressItems(list, c.items);
        EXPECT_EQ(list, c.left) << '"' << c.list << '"';
        // Besides the fixed answer, the bulk deletion must agree with the one-by-one reference on
        // every case, including 0 and numbers past the end, which both leave the list alone.
        EXPECT_EQ(list, deletedOneByOne(c.list, c.items)) << '"' << c.list << '"';
    }
}

TEST(AddressChanges, AppendingJoinsWithOneSeparator) {
    struct Case {
        std::string list;
        std::string added;
        std::string result;
    };
    const std::vector<Case> cases = {
        {"", "a@x.org,b@y.org", "a@x.org,b@y.org"},
        {"c@z.org", "a@x.org", "c@z.org,a@x.org"},
        {"c@z.org", "", "c@z.org"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string list = c.list;
        appendAddresses(list, c.added);
        EXPECT_EQ(list, c.result);
    }
}

TEST(AddressChanges, ClearedListIsEmptyAndAnAddedAddressIsTheOnlyItem) {
    std::string list = "a@x.org,b@y.org";
    clearAddresses(list);
    EXPECT_TRUE(list.empty());
    // Index 0 on the emptied list must give one item with no separator before it.
    replaceOrAppendItem(list, 0, ',', "c@z.org");
    EXPECT_EQ(list, "c@z.org");
    EXPECT_EQ(countItems(list, ','), 1u);
}

} // namespace
} // namespace postvane
