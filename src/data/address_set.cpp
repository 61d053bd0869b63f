/*
 * Keeps distinct addresses as offset and length pairs into one text, in a linear-probing table
 * whose slot count is a power of two. Each slot stores its item's hash, so probes compare bytes
 * only on a hash match, and growth reinserts without hashing again. Items are read back through
 * the text pointer on every lookup, so the text may grow between calls.
 */
#include "data/address_set.h"

#include "data/text_list.h"

#include <functional>

namespace postvane {
namespace {

constexpr std::size_t kFirstCapacity = 64;

std::uint32_t hashOf(std::string_view address) {
    const std::size_t hash = std::hash<std::string_view>{}(address);
    // Folds the upper bits of the library hash into the 32 bits a slot keeps.
    return std::uint32_t(hash ^ (hash >> 32));
}

} // namespace

AddressSet::AddressSet(const std::string& text) : m_text(&text), m_slots(kFirstCapacity) {}

AddressSet AddressSet::ofItems(const std::string& text) {
    AddressSet set(text);
    if (text.empty())
        return set;
    set.reserve(countItems(text, ','));
    forEachItem(text, ',', [&set, &text](std::string_view item) {
        if (!item.empty())
            set.insert(std::size_t(item.data() - text.data()), item.size());
    });
    return set;
}

void AddressSet::reserve(std::size_t count) {
    std::size_t capacity = m_slots.size();
    // Doubling keeps the capacity a power of two, which the masks of findSlot and rehash rely on:
    // reserve(100) on 64 slots gives 256, so the table ends at most half full.
    while (capacity < count * 2)
        capacity *= 2;
    if (capacity != m_slots.size())
        rehash(capacity);
}

bool AddressSet::contains(std::string_view address) const {
    return m_slots[findSlot(address, hashOf(address))].offset != kEmpty;
}

bool AddressSet::insert(std::size_t offset, std::size_t length) {
    const std::string_view address = std::string_view(*m_text).substr(offset, length);
    const std::uint32_t hash = hashOf(address);
    std::size_t index = findSlot(address, hash);
    if (m_slots[index].offset != kEmpty)
        return false;
    // Grows before the table would pass half full: with 64 slots, the 33rd insert finds 33 * 2 >
    // 64 and doubles to 128. It then probes again, because the slot index depends on the capacity.
    if ((m_size + 1) * 2 > m_slots.size()) {
        rehash(m_slots.size() * 2);
        index = findSlot(address, hash);
    }
    m_slots[index] = Slot{offset, std::uint32_t(length), hash};
    ++m_size;
    return true;
}

bool AddressSet::appendIfAbsent(std::string& list, std::string_view address) {
    if (contains(address))
        return false;
    if (!list.empty())
        list += ',';
    // The offset is taken after the comma is written, so the item starts at the address itself.
    const std::size_t offset = list.size();
    list += address;
    return insert(offset, address.size());
}

// Linear probing: the slot holding an equal item, or the empty slot where it belongs.
std::size_t AddressSet::findSlot(std::string_view address, std::uint32_t hash) const {
    const std::size_t mask = m_slots.size() - 1;
    // The loop ends because the table is never more than half full, so an empty slot is always
    // reached.
    for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
        const Slot& slot = m_slots[index];
        if (slot.offset == kEmpty)
            return index;
        if (slot.hash == hash && itemOf(slot) == address)
            return index;
    }
}

std::string_view AddressSet::itemOf(const Slot& slot) const {
    return std::string_view(*m_text).substr(std::size_t(slot.offset), slot.length);
}

void AddressSet::rehash(std::size_t capacity) {
    std::vector<Slot> old(capacity);
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.offset == kEmpty)
            continue;
        std::size_t index = slot.hash & mask;
        while (m_slots[index].offset != kEmpty)
            index = (index + 1) & mask;
        m_slots[index] = slot;
    }
}

} // namespace postvane
