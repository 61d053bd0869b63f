// character_sets: the character sets a message may be written in - 19 entries of a
// descriptive name and the code used in the message header, in a fixed order
// ("Arabic (ISO)", "ISO-8859-6" ... "Western European (ISO)", "ISO-8859-1").
//
//   characterSetTable(part, sorted)   the chosen parts of every entry joined by "|":
//                                     CharacterSetPart::Entry "name,code",
//                                     ::Name the names, ::Code the codes; sorted in
//                                     byte order when asked, else in table order
//   characterSetEntries()             the table itself
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace postvane {

enum class CharacterSetPart { Entry = 0, Name = 1, Code = 2 };

struct CharacterSetEntry {
    std::string_view name;
    std::string_view code;
};

const std::vector<CharacterSetEntry>& characterSetEntries();
std::string characterSetTable(CharacterSetPart part, bool sorted);

} // namespace postvane
