#include "lang/default_texts.h"

namespace postvane {

std::string_view defaultText(std::string_view) {
    return {};
}
const std::vector<std::string_view>& defaultTextKeys() {
    static const std::vector<std::string_view> keys;
    return keys;
}

} // namespace postvane
