/*
 * Checks two text helpers of the mailout. sizeText turns a byte count into bytes, KB or MB with
 * one rounded decimal. fillPlaceholder replaces every %name% mark with a value in a single pass.
 */
#include "mail/mailout_text.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

// Units step at 1024 and the decimal is rounded, not cut. 1075/1024 is 1.0498 and shows 1.0, while
// 1076/1024 is 1.0508 and shows 1.1. 1048575 stays in KB because 1023.999 rounds to 1024.0.
TEST(MailoutSizeText, PicksTheUnitAndOneRoundedDecimal) {
    const struct {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},
        {512, "512 bytes"},
        {1000, "1000 bytes"},
        {1023, "1023 bytes"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1075, "1.0 KB"},
        {1076, "1.1 KB"},
        {10 * 1024 - 1, "10.0 KB"},
        {1048575, "1024.0 KB"},
        {1048576, "1.0 MB"},
        {52428800, "50.0 MB"},
        {1572864, "1.5 MB"},
        {5000000000ull, "4768.4 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sizeText(c.bytes), c.text) << c.bytes;
}

TEST(MailoutPlaceholders, EveryOccurrenceIsReplacedAndNumbersArePlainDecimal) {
    EXPECT_EQ(fillPlaceholder("%n% of %n% (%count%)", "n", std::uint64_t(1234567)),
              "1234567 of 1234567 (%count%)");
    // The inserted value holds the mark itself. The expected text shows the search goes on after
    // each inserted value, so the result is not searched again.
    EXPECT_EQ(fillPlaceholder("to '%addr%'", "addr", "%addr%@x.org"), "to '%addr%@x.org'")
        << "a value is not searched again";
}

} // namespace
} // namespace postvane
