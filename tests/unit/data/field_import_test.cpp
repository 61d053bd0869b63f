// A CSV list with fields taken into the store: the addresses it adds to the
// account's list (each once, in file order, none the list holds already), the
// values the last row of a repeated address leaves, and nothing on a bad line.
#include "data/field_import.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace postvane {
namespace {

struct AddedCase {
    const char* csv;
    const char* accountList;
    const char* added;
    std::size_t newCount;
};

TEST(FieldImport, AddsEachNewAddressOnceInFileOrder) {
    const AddedCase cases[] = {
        {"email,first\r\na@x.org,A\r\nb@x.org,B\r\n", "", "a@x.org,b@x.org", 2},
        {"email,first\r\nb@x.org,B\r\na@x.org,A\r\nb@x.org,B2\r\nc@x.org,C\r\na@x.org,A2\r\n", "",
         "b@x.org,a@x.org,c@x.org", 3},
        {"email,first\r\na@x.org,A\r\nb@x.org,B\r\nc@x.org,C\r\n", "b@x.org", "a@x.org,c@x.org", 2},
        {"email,first\r\nb@x.org,B\r\nb@x.org,B\r\n", "a@x.org,b@x.org", "", 0},
        {"email,first\r\nlong.name@x.org,A\r\nb@x.org,B\r\nlong.name@x.org,A\r\nb@x.org,B\r\n"
         "c@x.org,C\r\n", "", "long.name@x.org,b@x.org,c@x.org", 3},
        {"email,first\r\nb@x.org,B\r\nab@x.org,C\r\n", ",ab@x.org,,b@x.org.uk", "b@x.org", 1},
    };
    for (const AddedCase& c : cases) {
        auto store = FieldStore::open(":memory:");
        ASSERT_TRUE(store);
        const FieldImportResult result = importFieldRows(*store, "News", c.csv, c.accountList);
        ASSERT_TRUE(result.ok()) << c.csv;
        EXPECT_EQ(result.added, c.added) << c.csv;
        EXPECT_EQ(result.newCount, c.newCount) << c.csv;
    }
}

TEST(FieldImport, ManyRepeatedAddressesAreAddedOnceUnlessListed) {
    std::string csv = "email,first\r\n";
    std::string accountList;
    std::string expected;
    for (int round = 0; round < 2; ++round)
        for (int index = 0; index < 300; ++index)
            csv += "m" + std::to_string(index) + "@x.org,F\r\n";
    for (int index = 0; index < 300; ++index) {
        std::string& into = index % 3 == 0 ? accountList : expected;
        into += (into.empty() ? "" : ",") + ("m" + std::to_string(index) + "@x.org");
    }
    auto store = FieldStore::open(":memory:");
    ASSERT_TRUE(store);
    const FieldImportResult result = importFieldRows(*store, "News", csv, accountList);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.added, expected);
    EXPECT_EQ(result.newCount, 200u);
}

TEST(FieldImport, RepeatedAddressKeepsTheValuesOfItsLastRow) {
    auto store = FieldStore::open(":memory:");
    ASSERT_TRUE(store);
    const char* csv = "email,first\r\na@x.org,A\r\na@x.org,A2\r\n";
    ASSERT_TRUE(importFieldRows(*store, "News", csv, "").ok());
    EXPECT_EQ(store->values("News", "a@x.org"), FieldValues{"A2"});
}

TEST(FieldImport, ARaggedLineImportsNothing) {
    auto store = FieldStore::open(":memory:");
    ASSERT_TRUE(store);
    const FieldImportResult result =
        importFieldRows(*store, "News", "email,first\r\na@x.org,A\r\nb@x.org\r\n", "");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.added, "");
    EXPECT_EQ(result.newCount, 0u);
    EXPECT_EQ(store->values("News", "a@x.org"), std::nullopt);
}

// An import larger than its page cache writes pages to the file before the
// commit; a bad last line must still leave the earlier rows as they were.
TEST(FieldImport, ARaggedLastLineOfALargeImportLeavesTheFileStoreAsItWas) {
    test_support::ScratchFolder folder;
    auto store = FieldStore::open(folder.file("fields.db"));
    ASSERT_TRUE(store);
    ASSERT_TRUE(importFieldRows(*store, "News", "email,first\r\nm7@x.org,Old\r\n", "").ok());
    const std::string filler(200, 'v');
    std::string csv = "email,first\r\n";
    for (int index = 0; index < 60000; ++index)
        csv += "m" + std::to_string(index) + "@x.org," + filler + "\r\n";
    csv += "last@x.org\r\n";
    const FieldImportResult result = importFieldRows(*store, "News", csv, "");
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.added, "");
    EXPECT_EQ(store->values("News", "m7@x.org"), FieldValues{"Old"});
    EXPECT_EQ(store->values("News", "m8@x.org"), std::nullopt);
}

} // namespace
} // namespace postvane
