// language_table: the translations read from the language files ("*.lng").
//
// A language file is UTF-16 LE with a byte-order mark (FF FE); anything else is
// skipped. After conversion to the code page its first line holds "code,name"
// (the code lower-cased and cut to 3 characters, the name - up to a second "," -
// cut to 31). The body follows: a "[" right after a line end begins a key, which
// runs to the next "]" (a-z upper-cased, line ends skipped, cut to 127
// characters); the value is everything up to the next "[" that follows a line
// end, line ends dropped, cut to kLanguageWorkArea bytes. An entry is kept when
// key and value are both non-empty; text before the first key is a comment. A
// file without code, name or entries is unusable.
//
//   parseLanguageFile(bytes)     the language of a file's bytes; nullopt when unusable
//   LanguageTable::loadFolder(folder)
//                                every "*.lng" file of the folder (names sorted, so
//                                the order is the same on every machine); the folder
//                                is created when missing. nullopt when it cannot be
//                                made or no file is usable
//   LanguageTable::fromLanguages(list)   a table of languages made elsewhere (tests)
//   table.findByCode(code) / findByName(name)
//                                the first language with exactly that code / name
//   Language::find(key)          binary search of the sorted entries (exact bytes)
//   lookUpText(table, code, key, defaultSource)
//                                the value of `key` in the first language with
//                                `code` (when the code is not empty and a table is
//                                given), else defaultSource(key) when given; then
//                                cleaned with cleanLanguageText
//   cleanLanguageText(text)      blanks, CR and LF trimmed at both ends, inner CR LF
//                                pairs removed, every "<br>" turned into CR LF
//   languageList(table, form)    "code,name|..." / "code|..." / "name|..." in table
//                                order; "" without a table
//   isLetterCode(code)           true when the code is non-empty letters a-z/A-Z only -
//                                the only codes ever used in a file name
//
// A table is read-only after it is built and may be read from any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

inline constexpr std::size_t kLanguageWorkArea = 1048576;
inline constexpr std::size_t kLanguageCodeLength = 3;
inline constexpr std::size_t kLanguageNameLength = 31;
inline constexpr std::size_t kLanguageKeyLength = 127;

struct LanguageEntry {
    std::string key;
    std::string value;
};

struct Language {
    std::string code;
    std::string name;
    std::vector<LanguageEntry> entries; // sorted by key, equal keys in file order

    const std::string* find(std::string_view key) const;
};

std::optional<Language> parseLanguageFile(std::string_view bytes);

class LanguageTable {
public:
    static std::optional<LanguageTable> loadFolder(const std::string& folder);
    static LanguageTable fromLanguages(std::vector<Language> languages);

    const std::vector<Language>& languages() const { return m_languages; }
    const Language* findByCode(std::string_view code) const;
    const Language* findByName(std::string_view name) const;

private:
    std::vector<Language> m_languages;
};

using DefaultTextSource = std::string_view (*)(std::string_view key);

std::string lookUpText(const LanguageTable* table, std::string_view code, std::string_view key,
                       DefaultTextSource defaultSource);
std::string cleanLanguageText(std::string_view text);

enum class LanguageListForm { CodeAndName = 0, Code = 1, Name = 2 };
std::string languageList(const LanguageTable* table, LanguageListForm form);

bool isLetterCode(std::string_view code);

} // namespace postvane
