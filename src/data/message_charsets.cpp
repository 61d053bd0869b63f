/*
 * Holds the fixed table of 19 character sets, each with an English name, a header code and a
 * language key, and serves the table in several forms. characterSetTable joins parts of every
 * entry into one "|" list. characterSetCodeForName maps a name back to a code. characterSetChoices
 * builds the editor's list in case-insensitive order, and choiceIndexForCode finds a code in that
 * list. tableCharacterSet turns outside text into the table's own spelling of a code. Shown names
 * come from an optional TextLookup, and the English name is used whenever the lookup gives
 * nothing.
 */
#include "data/message_charsets.h"

#include <algorithm>
#include <array>

namespace postvane {
namespace {

// One table row. The English name and the code are also the fallback and the stored value; nameKey
// is looked up for the current language.
struct CharacterSetEntry {
    std::string_view name;
    std::string_view code;
    std::string_view nameKey;
};

// Each key's number matches its row position (row 1 is UI_CHARSET01, row 19 is UI_CHARSET19). The
// rows are not in alphabetical order, so every caller that wants an order sorts for itself.
constexpr std::array<CharacterSetEntry, 19> kCharacterSets = {{
    {"Arabic (ISO)", "ISO-8859-6", "UI_CHARSET01"},
    {"ASCII", "US-ASCII", "UI_CHARSET02"},
    {"Baltic (ISO)", "ISO-8859-4", "UI_CHARSET03"},
    {"Celtic (ISO)", "ISO-8859-14", "UI_CHARSET04"},
    {"Central European (ISO)", "ISO-8859-2", "UI_CHARSET05"},
    {"Cyrillic (ISO)", "ISO-8859-5", "UI_CHARSET06"},
    {"Greek (ISO)", "ISO-8859-7", "UI_CHARSET07"},
    {"Hebrew (ISO)", "ISO-8859-8", "UI_CHARSET08"},
    {"Latin 3 (ISO)", "ISO-8859-3", "UI_CHARSET09"},
    {"Latin 5 (ISO)", "ISO-8859-9", "UI_CHARSET10"},
    {"Latin 6 (ISO)", "ISO-8859-10", "UI_CHARSET11"},
    {"Latin 9 (ISO)", "ISO-8859-15", "UI_CHARSET12"},
    {"Lithuanian (ISO)", "ISO-8859-13", "UI_CHARSET13"},
    {"Japanese (ISO)", "ISO-2022-JP", "UI_CHARSET14"},
    {"Japanese (JIS)", "Shift_JIS", "UI_CHARSET15"},
    {"Unicode (UTF-16)", "UTF-16", "UI_CHARSET16"},
    {"Unicode (UTF-7)", "UTF-7", "UI_CHARSET17"},
    {"Unicode (UTF-8)", "UTF-8", "UI_CHARSET18"},
    {"Western European (ISO)", "ISO-8859-1", "UI_CHARSET19"},
}};

// Caps each part of characterSetTable. The longest whole entry, "Western European
// (ISO),ISO-8859-1", is 33 characters, so no current row is cut.
constexpr std::size_t kMaximumPartLength = 63;

// ASCII letters only; every other byte, including bytes above 127, comes back unchanged.
char lowerCase(char character) {
    return (character >= 'A' && character <= 'Z') ? char(character - 'A' + 'a') : character;
}

bool equalIgnoringCase(std::string_view left, std::string_view right) {
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(),
                      [](char a, char b) { return lowerCase(a) == lowerCase(b); });
}

// Bytes are lowered and then compared as unsigned. "Arabic (ISO)" sorts before "ASCII" because 'r'
// < 's', while plain byte order puts "ASCII" first because 'S' (0x53) < 'r' (0x72).
bool lessIgnoringCase(std::string_view left, std::string_view right) {
    return std::lexicographical_compare(
        left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
            return static_cast<unsigned char>(lowerCase(a)) <
                   static_cast<unsigned char>(lowerCase(b));
        });
}

// The entry's name in the current language, the English one when `lookup` is
// null or knows no text for it.
std::string shownName(const CharacterSetEntry& entry, TextLookup lookup) {
    // The lookup runs on every call, so a change of language takes effect on the next call without
    // any cache.
    std::string name = lookup != nullptr ? lookup(entry.nameKey) : std::string();
    return name.empty() ? std::string(entry.name) : name;
}

// Builds one part of characterSetTable for the requested form and cuts it to kMaximumPartLength
// bytes. An enum value outside the three cases yields "".
std::string part(const CharacterSetEntry& entry, CharacterSetParts parts) {
    std::string text;
    switch (parts) {
    case CharacterSetParts::WholeEntries:
        text = std::string(entry.name) + "," + std::string(entry.code);
        break;
    case CharacterSetParts::Names:
        text = entry.name;
        break;
    case CharacterSetParts::Codes:
        text = entry.code;
        break;
    }
    return text.substr(0, kMaximumPartLength);
}

} // namespace

std::string characterSetTable(CharacterSetParts parts, CharacterSetOrder order) {
    std::vector<std::string> selected;
    for (const CharacterSetEntry& entry : kCharacterSets)
        selected.push_back(part(entry, parts));
    // Sorted order is raw byte order, so names that start with capitals sort before lower-case
    // ones. This differs from the case-insensitive order of characterSetChoices.
    if (order == CharacterSetOrder::Sorted)
        std::sort(selected.begin(), selected.end()); // std::string compares bytes unsigned
    std::string joined;
    for (const std::string& text : selected)
        joined += (joined.empty() ? "" : "|") + text;
    return joined;
}

std::string characterSetCodeForName(std::string_view name) {
    return characterSetCodeForName(name, nullptr);
}

std::string characterSetCodeForName(std::string_view name, TextLookup lookup) {
    // The English name is tried before the shown name, and the first matching row wins. The lookup
    // may therefore run once for each of the 19 rows. An unknown text is passed back as it came,
    // on the assumption that it is a code already.
    for (const CharacterSetEntry& entry : kCharacterSets)
        if (entry.name == name || shownName(entry, lookup) == name)
            return std::string(entry.code);
    return std::string(name);
}

std::vector<CharacterSetChoice> characterSetChoices(CharacterSetDisplay display) {
    return characterSetChoices(display, nullptr);
}

std::vector<CharacterSetChoice> characterSetChoices(CharacterSetDisplay display,
                                                    TextLookup lookup) {
    std::vector<CharacterSetChoice> choices;
    for (const CharacterSetEntry& entry : kCharacterSets)
        choices.push_back({display == CharacterSetDisplay::Codes ? std::string(entry.code)
                                                                 : shownName(entry, lookup),
                           std::string(entry.code)});
    // stable_sort keeps table order for shown texts that compare equal without regard to case.
    std::stable_sort(choices.begin(), choices.end(),
                     [](const CharacterSetChoice& left, const CharacterSetChoice& right) {
                         return lessIgnoringCase(left.shown, right.shown);
                     });
    return choices;
}

std::size_t choiceIndexForCode(const std::vector<CharacterSetChoice>& choices,
                               std::string_view code) {
    // Codes are compared without regard to case, so "utf-8" finds "UTF-8". Returning 0 for a miss
    // also happens when `choices` is empty, where index 0 does not exist.
    for (std::size_t index = 0; index < choices.size(); ++index)
        if (equalIgnoringCase(choices[index].code, code))
            return index;
    return 0;
}

std::optional<TableCharacterSet> tableCharacterSet(std::string_view code) {
    for (const CharacterSetEntry& entry : kCharacterSets)
        if (equalIgnoringCase(entry.code, code))
            return TableCharacterSet{entry.code, entry.code == "UTF-16" ? 2u : 1u};
    return std::nullopt;
}

} // namespace postvane
