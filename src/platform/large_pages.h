// large_pages: memory for the big working arrays of a pass over a whole list (a
// million addresses make arrays of tens of megabytes). Such an array is mapped on
// its own and asked for in the system's 2 MiB pages, where it gives them: a 4 KiB
// page touched for the first time costs a fault, and an array of 32 MB makes 8,000
// of them - often more time than the pass itself.
//
//   LargePageAllocator<T>   a std allocator: arrays of kLargePageBytes or more are
//                           mapped in large pages, smaller ones come from the heap
//                           (all of them under AddressSanitizer, which watches
//                           the heap's bounds)
//   LargeVector<T>          std::vector with that allocator
//   mapLargePages(bytes)    fresh zeroed memory aligned to kLargePageBytes, or null
//   unmapLargePages(p, bytes)
//                           gives back what mapLargePages(bytes) returned
// Where the system has no large pages for it, the memory is mapped all the same.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace postvane {

inline constexpr std::size_t kLargePageBytes = std::size_t(2) << 20;

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kHeapOnly = true;
#else
inline constexpr bool kHeapOnly = false;
#endif

void* mapLargePages(std::size_t bytes);
void unmapLargePages(void* memory, std::size_t bytes);

template <class T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) {}

    T* allocate(std::size_t count) {
        if (!isLarge(count))
            return std::allocator<T>().allocate(count);
        if (void* memory = mapLargePages(count * sizeof(T)))
            return static_cast<T*>(memory);
        throw std::bad_alloc();
    }
    void deallocate(T* memory, std::size_t count) {
        if (!isLarge(count))
            std::allocator<T>().deallocate(memory, count);
        else
            unmapLargePages(memory, count * sizeof(T));
    }

    template <class U>
    bool operator==(const LargePageAllocator<U>&) const {
        return true;
    }

private:
    static bool isLarge(std::size_t count) {
        return !kHeapOnly && count >= kLargePageBytes / sizeof(T);
    }
};

template <class T>
using LargeVector = std::vector<T, LargePageAllocator<T>>;

} // namespace postvane
