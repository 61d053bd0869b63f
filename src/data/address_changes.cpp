#include "data/address_changes.h"

#include "data/text_list.h"

#include <algorithm>

namespace postvane {

void appendAddresses(std::string& list, std::string_view added) {
    if (added.empty())
        return;
    list.reserve(list.size() + added.size() + 1);
    if (!list.empty())
        list += ',';
    list += added;
}

// Deleting an item removes it with one adjoining separator, so whatever the order
// of the deletions, what is left is the other items joined by single separators.
void deleteAddressItems(std::string& list, std::vector<std::uint32_t> items) {
    if (list.empty() || items.empty())
        return;
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    std::string kept;
    kept.reserve(list.size());
    bool anyKept = false;
    std::uint32_t itemNumber = 0;
    auto next = items.begin();
    forEachItem(list, ',', [&](std::string_view item) {
        ++itemNumber;
        while (next != items.end() && *next < itemNumber)
            ++next;
        if (next != items.end() && *next == itemNumber)
            return;
        if (anyKept)
            kept += ',';
        kept += item;
        anyKept = true;
    });
    list.swap(kept);
    if (!anyKept)
        clearAddresses(list);
}

void clearAddresses(std::string& list) {
    std::string().swap(list);
}

} // namespace postvane
