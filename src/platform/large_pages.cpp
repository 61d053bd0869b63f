#include "platform/large_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace postvane {
namespace {

std::size_t roundedUp(std::size_t bytes) {
    return (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
}

} // namespace

// A mapping one large page longer than asked, so that an aligned start lies in
// it; the parts before and after are given back.
void* mapLargePages(std::size_t bytes) {
    if (bytes > SIZE_MAX - 2 * kLargePageBytes)
        return nullptr;
    const std::size_t length = roundedUp(bytes);
    const std::size_t mapped = length + kLargePageBytes;
    void* memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return nullptr;
    auto* start = static_cast<char*>(memory);
    auto* aligned = reinterpret_cast<char*>(roundedUp(reinterpret_cast<std::uintptr_t>(start)));
    if (aligned != start)
        munmap(start, std::size_t(aligned - start));
    if (const std::size_t after = mapped - std::size_t(aligned - start) - length; after != 0)
        munmap(aligned + length, after);
    madvise(aligned, length, MADV_HUGEPAGE);
    return aligned;
}

void unmapLargePages(void* memory, std::size_t bytes) {
    if (memory != nullptr)
        munmap(memory, roundedUp(bytes));
}

} // namespace postvane
