/*
 * Fetches program texts by key in the current language, with the built-in defaults as fallback,
 * and fills "%name%" placeholders.
 */
#include "lang/program_text.h"

#include "lang/default_texts.h"
#include "lang/language_choice.h"

namespace postvane {

std::string ProgramText(std::string_view key) {
    return lookUpText(languageTable(), currentLanguageCode(), key, &defaultText);
}

std::string replacePlaceholder(std::string_view text, std::string_view name,
                               std::string_view value) {
    std::string marker(1, '%');
    marker.append(name).push_back('%');
    std::string result;
    std::size_t start = 0;
    // The search resumes after each inserted value, so a value that itself holds the marker is
    // never replaced again.
    for (std::size_t found; (found = text.find(marker, start)) != std::string_view::npos;
         start = found + marker.size()) {
        result.append(text.substr(start, found - start));
        result.append(value);
    }
    result.append(text.substr(start));
    return result;
}

} // namespace postvane
