/*
 * Checks that mapLargePages returns zeroed, writable memory aligned to kLargePageBytes for sizes
 * under, at and above one page, and null for a size that cannot be mapped; and that LargeVector
 * keeps its elements growing past one page and shrinking back.
 */
#include "platform/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

namespace postvane {
namespace {

TEST(LargePages, MappedMemoryIsAlignedZeroedAndWritable) {
    for (const std::size_t bytes : {std::size_t(1), kLargePageBytes, kLargePageBytes * 3 + 5}) {
        auto* memory = static_cast<unsigned char*>(mapLargePages(bytes));
        ASSERT_NE(memory, nullptr) << bytes;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % kLargePageBytes, 0u) << bytes;
        EXPECT_EQ(memory[0], 0);
        EXPECT_EQ(memory[bytes - 1], 0);
        memory[0] = 1;
        memory[bytes - 1] = 2;
        EXPECT_EQ(memory[bytes - 1], 2);
        unmapLargePages(memory, bytes);
    }
    EXPECT_EQ(mapLargePages(SIZE_MAX - 1), nullptr);
}

// A vector grows from heap memory into large pages and back (by shrinking) with
// its contents intact.
TEST(LargePages, VectorKeepsItsContentsAcrossTheThreshold) {
    LargeVector<std::uint32_t> numbers(100);
    std::iota(numbers.begin(), numbers.end(), 0u);
    // Seven more elements than one large page holds, so the data is 28 bytes past a page.
    const std::size_t large = kLargePageBytes / sizeof(std::uint32_t) + 7;
    for (std::uint32_t number = 100; number < large; ++number)
        numbers.push_back(number);
    EXPECT_EQ(numbers.back(), large - 1);
    // Alignment is checked only when large pages are in use.
    if (!kHeapOnly) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(numbers.data()) % kLargePageBytes, 0u);
    }
    numbers.resize(50);
    numbers.shrink_to_fit();
    ASSERT_EQ(numbers.size(), 50u);
    for (std::uint32_t index = 0; index < 50; ++index)
        EXPECT_EQ(numbers[index], index);
}

} // namespace
} // namespace postvane
