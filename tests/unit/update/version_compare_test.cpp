/*
 * Tests compareDecimalVersions against a table of pairs, checking each pair in both orders, and
 * tests isNewerVersion for strictly-greater. The cases show a version is read as one decimal
 * number, not as dot-separated parts. So 1.10 is below 1.9, anything after a second dot is
 * ignored, leading zeros and spaces don't count, a minus sign is honoured, and text with no digits
 * equals zero.
 */
#include "update/version_compare.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

struct VersionCase {
    const char* first;
    const char* second;
    int order; // sign of compareDecimalVersions(first, second)
};

class DecimalVersions : public testing::TestWithParam<VersionCase> {};

// Turns any int into -1, 0 or 1, so only the direction of the comparison is checked, not its size.
int sign(int value) {
    return (value > 0) - (value < 0);
}

TEST_P(DecimalVersions, CompareAsDecimalNumbers) {
    const VersionCase& c = GetParam();
    EXPECT_EQ(sign(compareDecimalVersions(c.first, c.second)), c.order)
        << c.first << " vs " << c.second;
    // Swapping the arguments must flip the sign; for equal pairs -0 is 0, so equality must hold
    // both ways.
    EXPECT_EQ(sign(compareDecimalVersions(c.second, c.first)), -c.order)
        << c.second << " vs " << c.first;
}

INSTANTIATE_TEST_SUITE_P(
    Versions, DecimalVersions,
    testing::Values(VersionCase{"1.10", "1.9", -1}, VersionCase{"1.9", "1.09", 1},
                    VersionCase{"2.0", "1.99", 1}, VersionCase{"1.0", "1", 0},
                    VersionCase{"1.50", "1.5", 0}, VersionCase{"01.5", "1.5", 0},
                    VersionCase{"1.0.0", "1.0", 0}, VersionCase{"1.0.5", "1.0.4", 0},
                    VersionCase{"1.01", "1.0.0", 1}, VersionCase{"10", "9.999", 1},
                    VersionCase{"beta", "0", 0}, VersionCase{"", "0.0", 0},
                    VersionCase{"  3.2", "3.19", 1}, VersionCase{"-1", "0", -1},
                    VersionCase{"-1.5", "-1.25", -1}, VersionCase{"-0", "0", 0},
                    VersionCase{"12345678901234567890.1", "12345678901234567890.01", 1},
                    VersionCase{"1.1", "1.10000000000000000001", -1}));

TEST(DecimalVersions, NewerOnlyWhenStrictlyGreater) {
    // 1.0.0 reads as 1.0, so 1.1 is newer and 1.0 is not; 1.10 reads as 1.1, which is below 1.9.
    EXPECT_TRUE(isNewerVersion("1.1", "1.0.0"));
    EXPECT_FALSE(isNewerVersion("1.0", "1.0.0"));
    EXPECT_FALSE(isNewerVersion("1.10", "1.9"));
}

} // namespace
} // namespace postvane
