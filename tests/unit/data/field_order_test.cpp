// Rows ordered by a field column: the same order as a stable sort of the view by
// each row's value (unsigned bytes, "" for an address without values), in both
// directions, whatever the view's own order, with addresses matched in any case.
#include "data/field_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace postvane {
namespace {

using Views = std::vector<std::string_view>;

struct Listed {
    std::string text;
    AddressView view;
};

Listed listed(std::string text, AddressSortOrder order) {
    Listed list{std::move(text), {}};
    list.view.rebuild(list.text, order, nullptr);
    return list;
}

std::vector<std::string> shown(const Listed& list, const LargeVector<std::uint32_t>& order) {
    std::vector<std::string> rows;
    for (const std::uint32_t row : order)
        rows.emplace_back(list.view.rowText(list.text, row));
    return rows;
}

// The order a stable sort of the view by value gives.
LargeVector<std::uint32_t> stableOrder(const Listed& list,
                                       const std::map<std::string, std::string>& values,
                                       bool descending) {
    std::vector<std::string> keys;
    for (std::size_t row = 0; row < list.view.size(); ++row) {
        std::string address(list.view.rowText(list.text, row));
        std::transform(address.begin(), address.end(), address.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        const auto found = values.find(address);
        keys.push_back(found == values.end() ? std::string() : found->second);
    }
    LargeVector<std::uint32_t> order(keys.size());
    for (std::size_t row = 0; row < order.size(); ++row)
        order[row] = std::uint32_t(row);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return descending ? keys[b] < keys[a] : keys[a] < keys[b];
    });
    return order;
}

FieldStore storeWith(const std::map<std::string, std::string>& values) {
    auto store = FieldStore::open(":memory:");
    EXPECT_TRUE(store);
    auto import = store->beginImport("News", {"first", "city"});
    for (const auto& [address, value] : values)
        EXPECT_TRUE(import->add(address, Views{"-", value}));
    EXPECT_TRUE(import->commit());
    import.reset();
    return std::move(*store);
}

TEST(FieldOrder, SortsStablyByValueMatchingAddressesInAnyCase) {
    const std::map<std::string, std::string> values = {
        {"ann@x.org", "Linz"}, {"bo@x.org", "Graz"}, {"cy@x.org", "Linz"}, {"dee@x.org", "Graz"}};
    FieldStore store = storeWith(values);
    struct Case {
        const char* text;
        AddressSortOrder order;
        bool descending;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"cy@x.org,ann@x.org,zed@x.org,bo@x.org,dee@x.org", AddressSortOrder::Ascending, false,
         {"zed@x.org", "bo@x.org", "dee@x.org", "ann@x.org", "cy@x.org"}},
        {"cy@x.org,ann@x.org,zed@x.org,bo@x.org,dee@x.org", AddressSortOrder::Ascending, true,
         {"ann@x.org", "cy@x.org", "bo@x.org", "dee@x.org", "zed@x.org"}},
        {"cy@x.org,ann@x.org,zed@x.org,bo@x.org,dee@x.org", AddressSortOrder::Descending, false,
         {"zed@x.org", "dee@x.org", "bo@x.org", "cy@x.org", "ann@x.org"}},
        {"cy@x.org,ann@x.org,zed@x.org,bo@x.org,dee@x.org", AddressSortOrder::Descending, true,
         {"cy@x.org", "ann@x.org", "dee@x.org", "bo@x.org", "zed@x.org"}},
        // Addresses typed in capitals have the values of their lower-case rows;
        // a repeated address shows its value in every row.
        {"Cy@X.org,ANN@x.org,bo@x.org,Bo@x.org,dee@x.org,", AddressSortOrder::Ascending, false,
         {"", "Bo@x.org", "bo@x.org", "dee@x.org", "ANN@x.org", "Cy@X.org"}},
    };
    for (const Case& test : cases) {
        Listed list = listed(test.text, test.order);
        EXPECT_EQ(shown(list, fieldOrder(store, "News", 1, list.view, list.text, test.descending)),
                  test.expected)
            << test.text << (test.descending ? " descending" : " ascending");
    }
    // No such account or column: every value is "", the view's order stays.
    Listed list = listed("b@x.org,a@x.org", AddressSortOrder::Ascending);
    for (const std::size_t column : {std::size_t(1), std::size_t(7)})
        EXPECT_EQ(shown(list, fieldOrder(store, column == 1 ? "Other" : "News", column, list.view,
                                         list.text, false)),
                  (std::vector<std::string>{"a@x.org", "b@x.org"}));
}

// Many rows (sorted in several passes) with values that agree on long
// beginnings, differ only in length or in trailing zero bytes, and repeat - few
// distinct values, or nearly one for every row.
TEST(FieldOrder, AgreesWithAStableSortOnTrickyValues) {
    using namespace std::string_literals;
    const std::vector<std::string> pieces = {
        ""s, "a"s, "a\0"s, "a\0\0"s, "ab"s, "abcdefgh"s, "abcdefgh\0"s, "abcdefghi"s,
        "abcdefghabcdefgh"s, "abcdefghabcdefghz"s, "\xff"s, "\x80zz"s, "Abc"s, "abc"s};
    for (const bool distinct : {false, true}) {
        std::mt19937 random(7);
        std::map<std::string, std::string> values;
        std::string text;
        for (int index = 0; index < 12000; ++index) {
            const std::string address = "m" + std::to_string(random() % 20000) + "@x.org";
            if (!text.empty())
                text += ',';
            text += index % 5 == 0 ? "M" + address.substr(1) : address;
            if (random() % 4 != 0)
                values[address] = pieces[random() % pieces.size()] +
                                  pieces[random() % pieces.size()] +
                                  (distinct ? std::to_string(random() % 5000) : "");
        }
        FieldStore store = storeWith(values);
        for (const AddressSortOrder order :
             {AddressSortOrder::Ascending, AddressSortOrder::Descending}) {
            Listed list = listed(text, order);
            for (const bool descending : {false, true})
                EXPECT_EQ(fieldOrder(store, "News", 1, list.view, list.text, descending),
                          stableOrder(list, values, descending))
                    << (distinct ? "many values" : "few values");
        }
    }
}

} // namespace
} // namespace postvane
