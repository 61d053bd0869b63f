/*
 * Thin overloads over the language table's replacePlaceholder; the numeric one first writes the
 * number as plain decimal digits with std::to_string.
 */
#include "mail/mailout_text.h"

#include "lang/program_text.h"

namespace postvane {

std::string fillPlaceholder(std::string text, std::string_view name, std::string_view value) {
    return replacePlaceholder(text, name, value);
}

std::string fillPlaceholder(std::string text, std::string_view name, std::uint64_t number) {
    return replacePlaceholder(text, name, std::to_string(number));
}

} // namespace postvane
