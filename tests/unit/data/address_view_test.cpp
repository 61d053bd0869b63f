// The sorted address view: byte order in both directions, item numbers that
// follow the stored order, the progress of a big list, and a view that never
// reads a text it was not built from.
#include "data/address_view.h"

#include "data/address_fingerprint.h"
#include "data/text_list.h"

#include "address_progress_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace postvane {
namespace {

using testing::RecordedProgress;

// Reads each row's item from the given text in view order.
std::vector<std::string> shown(const AddressView& view, std::string_view text) {
    std::vector<std::string> rows;
    for (std::size_t row = 0; row < view.size(); ++row)
        rows.emplace_back(view.rowText(text, row));
    return rows;
}

// Every row shows the item its item number names.
void expectItemNumbersMatch(const AddressView& view, std::string_view text) {
    // itemAt picks an item by its position in the comma-separated text. Equality shows that
    // itemNumber gives the item's stored position, not its sorted row.
    for (std::size_t row = 0; row < view.size(); ++row)
        EXPECT_EQ(view.rowText(text, row), itemAt(text, ',', view.itemNumber(row))) << row;
}

TEST(AddressView, SortsByUnsignedBytes) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> ascending;
    };
    // Bytes compare as unsigned: upper case sorts before lower case, and a byte above 127 sorts
    // after all ASCII. A prefix sorts before its longer forms, equal addresses both stay, and an
    // empty item sorts first.
    const std::vector<Case> cases = {
        {"plain", "cy@z.org,ann@x.org,bob@y.org", {"ann@x.org", "bob@y.org", "cy@z.org"}},
        {"a prefix sorts first", "abcd@x.org,abc@x.org,ab@x.org", {"ab@x.org", "abc@x.org",
                                                                  "abcd@x.org"}},
        {"bytes above 127 after ASCII", "\xE9ric@x.org,zoe@x.org,Zoe@x.org",
         {"Zoe@x.org", "zoe@x.org", "\xE9ric@x.org"}},
        {"long shared beginnings",
         "newsletter.subscriber.0002@example.org,newsletter.subscriber.0010@example.org,"
         "newsletter.subscriber.0001@example.org,newsletter.subscriber.0001@example.or",
         {"newsletter.subscriber.0001@example.or", "newsletter.subscriber.0001@example.org",
          "newsletter.subscriber.0002@example.org", "newsletter.subscriber.0010@example.org"}},
        {"equal addresses", "b@x.org,a@x.org,b@x.org", {"a@x.org", "b@x.org", "b@x.org"}},
        {"an empty item", "b@x.org,,a@x.org", {"", "a@x.org", "b@x.org"}},
        {"eight-byte boundaries", "abcdefgh,abcdefg,abcdefghi,abcdefgh", {"abcdefg", "abcdefgh",
                                                                           "abcdefgh", "abcdefghi"}},
        {"one address", "only@x.org", {"only@x.org"}},
    };
    for (const Case& c : cases) {
        AddressView view;
        // nullptr: no progress is reported.
        view.rebuild(c.text, AddressSortOrder::Ascending, nullptr);
        EXPECT_EQ(shown(view, c.text), c.ascending) << c.name;
        expectItemNumbersMatch(view, c.text);

        // Changing the order of a built view must give the exact reverse, the same as a view built
        // descending from the start (checked below).
        view.setSortOrder(AddressSortOrder::Descending);
        std::vector<std::string> descending(c.ascending.rbegin(), c.ascending.rend());
        EXPECT_EQ(shown(view, c.text), descending) << c.name;
        expectItemNumbersMatch(view, c.text);

        AddressView built;
        built.rebuild(c.text, AddressSortOrder::Descending, nullptr);
        EXPECT_EQ(shown(built, c.text), descending) << c.name;
    }
}

TEST(AddressView, AgreesWithAPlainSortOnRandomLists) {
    // The fixed seed makes the lists the same on every run. The alphabet holds 'a' twice, so it is
    // drawn more often, and it holds bytes above 127 to test unsigned comparison.
    std::mt19937 random(17);
    const std::string alphabet = "aab.@-_z\xE9\x80";
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> addresses(1 + random() % 500);
        std::string text;
        for (std::size_t index = 0; index < addresses.size(); ++index) {
            std::string& address = addresses[index];
            // About one address in six starts with the same long text, so comparisons must get
            // past many equal bytes.
            address.assign(random() % 6 == 0 ? "shared.beginning.of.many" : "");
            for (std::size_t length = random() % 20; length > 0; --length)
                address += alphabet[random() % alphabet.size()];
            text += (index == 0 ? "" : ",") + address;
        }
        AddressView view;
        view.rebuild(text, AddressSortOrder::Ascending, nullptr);
        std::sort(addresses.begin(), addresses.end()); // std::string compares unsigned bytes
        EXPECT_EQ(shown(view, text), addresses) << "round " << round;
        expectItemNumbersMatch(view, text);
    }
}

TEST(AddressView, EmptyTextHasNoRows) {
    AddressView view;
    view.rebuild("", AddressSortOrder::Ascending, nullptr);
    EXPECT_EQ(view.size(), 0u);
}

// 1001 items: the range is 1001. advance is called at 100, 200, up to 1000, and not at 1001, so
// the last partial hundred reports nothing.
TEST(AddressView, ProgressEveryHundredRowsOverTheWholeList) {
    std::string text;
    for (int index = 0; index < 1001; ++index)
        text += (index == 0 ? "" : ",") + std::to_string(index) + "@x.org";
    RecordedProgress progress;
    AddressView view;
    view.rebuild(text, AddressSortOrder::Ascending, &progress);
    EXPECT_EQ(progress.range, 1001);
    std::vector<std::int64_t> expected;
    for (std::int64_t position = 100; position <= 1000; position += 100)
        expected.push_back(position);
    EXPECT_EQ(progress.positions, expected);
}

// rowText gives an empty string rather than reading a text whose length differs from the one the
// view was built from.
TEST(AddressView, AnotherTextReadsAsEmptyRows) {
    const std::string text = "ann@x.org,bob@y.org";
    AddressView view;
    view.rebuild(text, AddressSortOrder::Ascending, nullptr);
    EXPECT_EQ(view.rowText(text, 1), "bob@y.org");
    EXPECT_EQ(view.rowText("ann@x.org", 1), "");   // shorter: a deletion happened
    EXPECT_EQ(view.rowText(text + ",c@z.org", 0), "");
    EXPECT_EQ(view.rowText(text, 2), "");           // no such row
}

// Each row's fingerprint is its own address's, in any case, in both orders; a
// text the view was not built from gives none.
TEST(AddressView, FingerprintsFollowTheirRows) {
    const std::string text = "Bo@X.org,ann@x.org,,bo@x.org,cy@x.org";
    AddressView view;
    view.rebuild(text, AddressSortOrder::Descending, nullptr);
    // A text one byte longer than the built one is refused, and no fingerprints are attached.
    view.addFingerprints(text + ",");
    EXPECT_FALSE(view.hasFingerprints());
    view.addFingerprints(text);
    ASSERT_TRUE(view.hasFingerprints());
    EXPECT_TRUE(view.hasUpperCase());
    for (const AddressSortOrder order :
         {AddressSortOrder::Descending, AddressSortOrder::Ascending}) {
        view.setSortOrder(order);
        for (std::size_t row = 0; row < view.size(); ++row) {
            std::string lowered(view.rowText(text, row));
            std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                           [](unsigned char c) { return char(std::tolower(c)); });
            EXPECT_EQ(view.fingerprint(row), caseBlindFingerprint(lowered)) << row;
        }
    }
    // Rebuilding drops the fingerprints of the earlier text, so they must be added again.
    view.rebuild("ann@x.org", AddressSortOrder::Ascending, nullptr);
    EXPECT_FALSE(view.hasFingerprints());
    view.addFingerprints("ann@x.org");
    EXPECT_FALSE(view.hasUpperCase());
}

// Only 1 reads as Descending; 0 and any other stored value, such as 7, read as Ascending.
TEST(AddressView, StoredSortValuesMapToOrders) {
    EXPECT_EQ(sortOrderOf(0), AddressSortOrder::Ascending);
    EXPECT_EQ(sortOrderOf(1), AddressSortOrder::Descending);
    EXPECT_EQ(sortOrderOf(7), AddressSortOrder::Ascending);
    EXPECT_EQ(emailSortOf(AddressSortOrder::Descending), 1);
    EXPECT_EQ(emailSortOf(AddressSortOrder::Ascending), 0);
}

} // namespace
} // namespace postvane
