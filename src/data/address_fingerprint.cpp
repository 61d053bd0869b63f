#include "data/address_fingerprint.h"

#include <algorithm>

namespace postvane {

ItemFingerprints fingerprintItems(std::string_view list) {
    ItemFingerprints prints;
    if (list.empty())
        return prints;
    prints.hasUpperCase = hasUpperAscii(list);
    prints.byItem.reserve(std::size_t(std::count(list.begin(), list.end(), ',')) + 1);
    for (std::size_t begin = 0;;) {
        const std::size_t end = std::min(list.find(',', begin), list.size());
        prints.byItem.push_back(caseBlindFingerprint(list.substr(begin, end - begin)));
        if (end == list.size())
            return prints;
        begin = end + 1;
    }
}

} // namespace postvane
