/*
 * Gives the case-blind fingerprint of every item of a "," separated list, in list order, and
 * whether the list holds any ASCII capital.
 */
#include "data/address_fingerprint.h"

#include "data/text_list.h"

namespace postvane {

ItemFingerprints fingerprintItems(std::string_view list) {
    ItemFingerprints prints;
    if (list.empty())
        return prints;
    prints.hasUpperCase = hasUpperAscii(list);
    prints.byItem.reserve(countItems(list, ','));
    forEachItem(list, ',', [&](std::string_view item) {
        prints.byItem.push_back(caseBlindFingerprint(item));
    });
    return prints;
}

} // namespace postvane
