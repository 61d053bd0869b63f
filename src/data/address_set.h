// address_set: a hash set of addresses that are items of one text (offsets into
// it, no copies), for the duplicate checks of paste and import: finding a token
// costs the same whether the list holds ten addresses or a million.
//
//   AddressSet(text)             an empty set over `text`, which must outlive the set;
//                                the text may grow (offsets stay valid) but what the
//                                set holds must not change
//   AddressSet::ofItems(text)    a set holding every item of an address list text
//                                ("," separated); empty items are left out
//   contains(address)            an item equal to `address` byte for byte is in the set
//   insert(offset, length)       adds text[offset, offset + length); false (nothing
//                                added) when an equal item is already there
//   appendIfAbsent(list, address)
//                                for a set over `list`: when the address is not yet in
//                                the set, appends it to `list` (after a "," when the
//                                list is not empty), adds it and returns true
//   reserve(count)               room for `count` items without growing on the way
//   size()                       the number of items held
// Equality is exact: an address that ends with another's full text is another address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

class AddressSet {
public:
    explicit AddressSet(const std::string& text);

    static AddressSet ofItems(const std::string& text);

    bool contains(std::string_view address) const;
    bool insert(std::size_t offset, std::size_t length);
    bool appendIfAbsent(std::string& list, std::string_view address);
    void reserve(std::size_t count);
    std::size_t size() const { return m_size; }

private:
    struct Slot {
        std::uint64_t offset = kEmpty;
        std::uint32_t length = 0;
        std::uint32_t hash = 0;
    };
    static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);

    std::size_t findSlot(std::string_view address, std::uint32_t hash) const;
    std::string_view itemOf(const Slot& slot) const;
    void rehash(std::size_t capacity);

    const std::string* m_text;
    std::vector<Slot> m_slots; // a power of two in size, at most half full
    std::size_t m_size = 0;
};

} // namespace postvane
