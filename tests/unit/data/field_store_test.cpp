// The field store: imports in one transaction (all or nothing), re-imports,
// address and account changes that keep the fields consistent, and a store that
// survives being closed and opened again.
#include "data/field_store.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <string>
#include <vector>

namespace postvane {
namespace {

using ::test_support::ScratchFolder;
using Views = std::vector<std::string_view>;

// Collects every row of one account into a map keyed by address, so a test can compare the whole
// table in one check and the order of the callbacks does not matter. A failing rows() call is
// reported as a test failure, but the map gathered so far is still returned.
std::map<std::string, FieldValues> allRows(FieldStore& store, std::string_view account) {
    std::map<std::string, FieldValues> rows;
    EXPECT_TRUE(store.rows(account, [&rows](std::string_view address, const FieldValues& values) {
        rows.emplace(address, values);
    }));
    return rows;
}

TEST(FieldStore, ImportsAreDurableAndWholeOrNothing) {
    ScratchFolder folder;
    const std::string path = folder.file(kFieldStoreFileName);
    {
        auto store = FieldStore::open(path);
        ASSERT_TRUE(store);
        auto import = store->beginImport("News", {"first", "city"});
        ASSERT_TRUE(import);
        EXPECT_TRUE(import->add("a@x.org", Views{"Ann", "Graz"}));
        EXPECT_TRUE(import->add("b@x.org", Views{"Bo", ""}));
        EXPECT_TRUE(import->commit());
        import.reset();
        // This second import adds a new column, zip, and a new row, but is never committed. It is
        // destroyed when the block ends, and the checks after reopening show that both the row and
        // the column are gone.
        auto dropped = store->beginImport("News", {"zip"});
        ASSERT_TRUE(dropped);
        EXPECT_TRUE(dropped->add("c@x.org", Views{"8010"}));
        // destroyed without commit: rolled back, the new column too
    }
    // After the store is closed, its file must exist and carry only owner read and write
    // permission (0600).
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    auto store = FieldStore::open(path);
    ASSERT_TRUE(store);
    // Only the committed columns are left, in the order they were imported. The zip column from
    // the rolled-back import is not among them.
    EXPECT_EQ(store->columns("News"), (std::vector<std::string>{"first", "city"}));
    EXPECT_EQ(store->values("News", "A@X.org"), (FieldValues{"Ann", "Graz"}));
    EXPECT_FALSE(store->values("News", "c@x.org"));
    // Fields belong to one account: the same address asked for under another account gives
    // nothing.
    EXPECT_FALSE(store->values("Other", "a@x.org"));
}

TEST(FieldStore, ReimportMergesColumnsAndReplacesTheAddressValues) {
    // ":memory:" opens a store that is never written to disk, so nothing is left behind after the
    // test.
    auto store = FieldStore::open(":memory:");
    ASSERT_TRUE(store);
    auto first = store->beginImport("News", {"first", "city"});
    first->add("a@x.org", Views{"Ann", "Graz"});
    first->add("b@x.org", Views{"Bo", "Linz"});
    ASSERT_TRUE(first->commit());
    first.reset();
    // "FIRST" matches the existing column "first" without regard to case, so it adds no column.
    // "Zip" is new and is appended with the spelling given here.
    auto second = store->beginImport("News", {"Zip", "FIRST"});
    second->add("a@x.org", Views{"8010", "Anna"});
    second->add("c@x.org", Views{"1010", "Cy"});
    ASSERT_TRUE(second->commit());
    second.reset();
    EXPECT_EQ(store->columns("News"), (std::vector<std::string>{"first", "city", "Zip"}));
    const std::map<std::string, FieldValues> expected = {
        {"a@x.org", {"Anna", "", "8010"}},
        {"b@x.org", {"Bo", "Linz", ""}},
        {"c@x.org", {"Cy", "", "1010"}},
    };
    EXPECT_EQ(allRows(*store, "News"), expected);
    std::vector<std::pair<std::string, std::string>> zips;
    // Column index 2 is Zip's zero-based position in columns("News"). The callback runs once per
    // address, and an address with no value for that column gives an empty string.
    EXPECT_TRUE(store->columnValues("News", 2, [&zips](std::string_view address, std::string_view zip) {
        zips.emplace_back(address, zip);
    }));
    EXPECT_EQ(zips, (std::vector<std::pair<std::string, std::string>>{
                        {"a@x.org", "8010"}, {"b@x.org", ""}, {"c@x.org", "1010"}}));
}

TEST(FieldStore, AddressAndAccountChangesKeepTheFieldsConsistent) {
    auto store = FieldStore::open(":memory:");
    ASSERT_TRUE(store);
    // The same three addresses go into two accounts, so the later checks can show that a change to
    // one account leaves the other alone.
    for (const char* account : {"News", "Club"}) {
        auto import = store->beginImport(account, {"first"});
        import->add("a@x.org", Views{"Ann"});
        import->add("b@x.org", Views{"Bo"});
        import->add("c@x.org", Views{"Cy"});
        ASSERT_TRUE(import->commit());
    }
    EXPECT_TRUE(store->removeAddresses("News", {"B@x.org"}));
    EXPECT_TRUE(store->renameAddress("News", "c@x.org", "cy@x.org"));
    EXPECT_TRUE(store->keepOnly("Club", "a@x.org,c@x.org,new@x.org"));
    EXPECT_EQ(allRows(*store, "News"),
              (std::map<std::string, FieldValues>{{"a@x.org", {"Ann"}}, {"cy@x.org", {"Cy"}}}));
    EXPECT_EQ(allRows(*store, "Club"),
              (std::map<std::string, FieldValues>{{"a@x.org", {"Ann"}}, {"c@x.org", {"Cy"}}}));

    // After the rename, the fields are found under the new name, and the old name has no columns
    // left.
    EXPECT_TRUE(store->renameAccount("Club", "Members"));
    EXPECT_TRUE(store->columns("Club").empty());
    EXPECT_EQ(store->values("Members", "c@x.org"), (FieldValues{"Cy"}));
    EXPECT_TRUE(store->removeAccount("News"));
    EXPECT_FALSE(store->values("News", "a@x.org"));
    EXPECT_EQ(store->accounts(), (std::vector<std::string>{"Members"}));
}

TEST(FieldStore, ValueBytesRoundTripAndDamagedBytesAreRefused) {
    const std::string long_value(300, 'x');
    // The values cover an empty string, a one-byte value, a 300-byte value and a value holding a
    // NUL byte and a control byte, so the length handling and the raw byte content are both
    // tested.
    const Views values{"", "a", long_value, std::string_view("\0\x1F", 2)};
    // Five values are asked for, but only four were encoded. The missing fifth comes back as an
    // empty string, as the expected list shows.
    const auto decoded = decodeFieldValues(encodeFieldValues(values), 5);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, (FieldValues{"", "a", long_value, std::string("\0\x1F", 2), ""}));
    // Bytes that do not form a complete encoding are refused as a whole, not partly decoded.
    EXPECT_FALSE(decodeFieldValues("\x05" "ab", 1));
    EXPECT_FALSE(decodeFieldValues("\x80", 1));
    const std::string bytes = encodeFieldValues(values);
    // fieldValueAt returns one value by its zero-based index. Index 4 is past the four encoded
    // values and gives an empty string, the same padding that decodeFieldValues uses.
    EXPECT_EQ(fieldValueAt(bytes, 2), std::optional<std::string_view>(long_value));
    EXPECT_EQ(fieldValueAt(bytes, 3), std::optional<std::string_view>(values[3]));
    EXPECT_EQ(fieldValueAt(bytes, 4), std::optional<std::string_view>(""));
    EXPECT_FALSE(fieldValueAt("\x01" "a" "\x05" "ab", 0)); // damaged after the value asked for
}

} // namespace
} // namespace postvane
