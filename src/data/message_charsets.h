// message_charsets: the character sets a message body can be written in - the
// table of descriptive names and header codes, and the choices of the editor's
// and the options' character-set lists.
//
// The table's names are English. Each has a language key, "UI_CHARSET01" to
// "UI_CHARSET19" in table order, which the lists show in the current language
// (looked up through a TextLookup such as ProgramText); messages and settings
// keep the code, never a shown name.
//
//   characterSetTable(parts, order)
//        the 19 entries joined by "|": whole entries ("Name,Code"), names only or
//        codes only; CharacterSetOrder::Sorted sorts the parts in byte order.
//        Each part holds at most 63 characters.
//   characterSetCodeForName(name)
//        the code of the entry with that descriptive name (exact match), or the
//        given text itself when no entry has that name (it is then a code already)
//   characterSetCodeForName(name, lookup)
//        the same, knowing the names in the current language too
//   characterSetChoices(display)
//        one choice per entry, showing the name or the code as asked, sorted as a
//        sorted drop-down list keeps them (letters compared without regard to case,
//        so "Arabic (ISO)" comes before "ASCII")
//   characterSetChoices(display, lookup)
//        the same with the names in the current language: the text `lookup`
//        gives for the entry's key, the English name where it gives ""
//   choiceIndexForCode(choices, code)
//        the position of the choice whose code equals `code` (letters compared
//        without regard to case), or 0 (the first choice) when none has it
//   tableCharacterSet(code)
//        the table's entry whose code equals `code` (letters compared without
//        regard to case): its own spelling of the code and the width of the code
//        units it is written in (2 for UTF-16, else 1); nullopt for any other
//        name. Only these names are handed to a converter: a stored name is
//        outside input and may carry converter options or exotic sets.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

enum class CharacterSetParts { WholeEntries = 0, Names = 1, Codes = 2 };
enum class CharacterSetOrder { Table, Sorted };
enum class CharacterSetDisplay { Names, Codes };

struct CharacterSetChoice {
    std::string shown; // what the list shows: the name or the code
    std::string code;  // what the message header carries
};

struct TableCharacterSet {
    std::string_view code;
    std::size_t unitSize = 1;
};

inline constexpr const char* kUtf8CharacterSet = "UTF-8";

// The text of a language key in the current language, "" when there is none.
using TextLookup = std::string (*)(std::string_view key);

std::string characterSetTable(CharacterSetParts parts, CharacterSetOrder order);
std::string characterSetCodeForName(std::string_view name);
std::string characterSetCodeForName(std::string_view name, TextLookup lookup);
std::vector<CharacterSetChoice> characterSetChoices(CharacterSetDisplay display);
std::vector<CharacterSetChoice> characterSetChoices(CharacterSetDisplay display, TextLookup lookup);
std::size_t choiceIndexForCode(const std::vector<CharacterSetChoice>& choices,
                               std::string_view code);
std::optional<TableCharacterSet> tableCharacterSet(std::string_view code);

} // namespace postvane
