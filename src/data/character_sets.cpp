/*
 * Holds the fixed table of character-set names and header codes and joins a chosen part of each
 * entry into one "|"-separated text, in table order or sorted.
 */
#include "data/character_sets.h"

#include <algorithm>

namespace postvane {

const std::vector<CharacterSetEntry>& characterSetEntries() {
    // The function-local static is built once, on the first call, and shared by every later call.
    static const std::vector<CharacterSetEntry> entries = {
        {"Arabic (ISO)", "ISO-8859-6"},
        {"ASCII", "US-ASCII"},
        {"Baltic (ISO)", "ISO-8859-4"},
        {"Celtic (ISO)", "ISO-8859-14"},
        {"Central European (ISO)", "ISO-8859-2"},
        {"Cyrillic (ISO)", "ISO-8859-5"},
        {"Greek (ISO)", "ISO-8859-7"},
        {"Hebrew (ISO)", "ISO-8859-8"},
        {"Latin 3 (ISO)", "ISO-8859-3"},
        {"Latin 5 (ISO)", "ISO-8859-9"},
        {"Latin 6 (ISO)", "ISO-8859-10"},
        {"Latin 9 (ISO)", "ISO-8859-15"},
        {"Lithuanian (ISO)", "ISO-8859-13"},
        {"Japanese (ISO)", "ISO-2022-JP"},
        {"Japanese (JIS)", "Shift_JIS"},
        {"Unicode (UTF-16)", "UTF-16"},
        {"Unicode (UTF-7)", "UTF-7"},
        {"Unicode (UTF-8)", "UTF-8"},
        {"Western European (ISO)", "ISO-8859-1"},
    };
    return entries;
}

std::string characterSetTable(CharacterSetPart part, bool sorted) {
    std::vector<std::string> parts;
    for (const CharacterSetEntry& entry : characterSetEntries()) {
        switch (part) {
        case CharacterSetPart::Entry:
            // Example: the first entry becomes "Arabic (ISO),ISO-8859-6".
            parts.push_back(std::string(entry.name) + "," + std::string(entry.code));
            break;
        case CharacterSetPart::Name:
            parts.emplace_back(entry.name);
            break;
        case CharacterSetPart::Code:
            parts.emplace_back(entry.code);
            break;
        }
    }
    if (sorted)
        std::sort(parts.begin(), parts.end());
    std::string joined;
    for (const std::string& text : parts) {
        // Separators go only between parts, never before the first one.
        if (!joined.empty())
            joined += '|';
        joined += text;
    }
    return joined;
}

} // namespace postvane
