/*
 * Parses language files into Language records and gathers every parsable .lng file of a folder
 * into a LanguageTable. A file is UTF-16LE with a byte-order mark, has "code,name" on its first
 * line, and is followed by bracketed keys each with its value. Entries are sorted by key so that
 * Language::find can binary-search them. lookUpText tries the language with the given code and
 * otherwise asks the default-text source. Either result goes through cleanLanguageText, which
 * trims the text, turns CRLF into LF and then "<br>" into CRLF. languageList renders the table as
 * a '|'-separated list.
 */
#include "lang/language_table.h"

#include "platform/codepage.h"
#include "platform/file_system.h"

#include <algorithm>
#include <filesystem>

namespace postvane {
namespace {

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// The body scan: keys and values of a language file after its first line.
class BodyScanner {
public:
    // A '[' starts a key only right after a line feed; elsewhere it is ordinary value text.
    // Line-end characters never enter a value, so a value that spans lines is joined without a
    // separator. For example, "\n[ui_ok]\r\nOK\r\n" yields the entry {UI_OK, OK}.
    std::vector<LanguageEntry> scan(std::string_view body) {
        bool afterLineFeed = false;
        for (const char c : body) {
            if (c == '[' && afterLineFeed)
                startKey();
            else if (m_state == State::Key)
                addToKey(c);
            else if (m_state == State::Value && !isLineEnd(c) && m_value.size() < kLanguageWorkArea)
                m_value += c;
            afterLineFeed = c == '\n';
        }
        finishEntry();
        return std::move(m_entries);
    }

private:
    enum class State { Comment, Key, Value };

    void startKey() {
        finishEntry();
        m_key.clear();
        m_state = State::Key;
    }

    // Text after ']' on the same line already belongs to the value, so "[KEY]text" gives the value
    // "text". Characters past kLanguageKeyLength are dropped.
    void addToKey(char c) {
        if (c == ']') {
            m_value.clear();
            m_state = State::Value;
        } else if (!isLineEnd(c) && m_key.size() < kLanguageKeyLength) {
            m_key += upper(c);
        }
    }

    // Stores the entry in progress when it is complete; a key still waiting for
    // its "]" is dropped.
    void finishEntry() {
        // An entry with an empty value is discarded. A value of only spaces is kept and later
        // cleans to "".
        if (m_state == State::Value && !m_key.empty() && !m_value.empty())
            m_entries.push_back({m_key, m_value});
        m_state = State::Comment;
    }

    State m_state = State::Comment;
    std::string m_key;
    std::string m_value;
    std::vector<LanguageEntry> m_entries;
};

bool hasLanguageExtension(const std::string& name) {
    constexpr std::string_view kExtension = ".lng";
    // A name of exactly ".lng" is rejected. The suffix is compared case-insensitively, so "FR.LNG"
    // qualifies.
    if (name.size() <= kExtension.size())
        return false;
    const std::string_view tail = std::string_view(name).substr(name.size() - kExtension.size());
    return std::equal(tail.begin(), tail.end(), kExtension.begin(),
                      [](char a, char b) { return lower(a) == b; });
}

std::vector<std::string> languageFileNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads make an unreadable folder yield an empty list instead of throwing;
    // the loop stops at the first error.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (hasLanguageExtension(name) && it->is_regular_file(error))
            names.push_back(name);
    }
    // Sorting by name fixes the table order, which decides which of two files with the same code
    // findByCode returns and the order of languageList.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

const std::string* Language::find(std::string_view key) const {
    // Keys were upper-cased when parsed, so only an upper-case key can match. With duplicate keys,
    // lower_bound lands on the first, so the earliest one in the file wins.
    const auto found = std::lower_bound(entries.begin(), entries.end(), key,
                                        [](const LanguageEntry& entry, std::string_view wanted) {
                                            return std::string_view(entry.key) < wanted;
                                        });
    if (found == entries.end() || found->key != key)
        return nullptr;
    return &found->value;
}

std::optional<Language> parseLanguageFile(std::string_view bytes) {
    if (bytes.size() < 2 || std::uint8_t(bytes[0]) != 0xFF || std::uint8_t(bytes[1]) != 0xFE)
        return std::nullopt;
    const std::string text = codepage::fromUtf16Le(bytes.substr(2));
    const auto lineEnd = text.find('\n');
    if (lineEnd == std::string::npos)
        return std::nullopt;
    std::string_view firstLine = std::string_view(text).substr(0, lineEnd);
    if (!firstLine.empty() && firstLine.back() == '\r')
        firstLine.remove_suffix(1);
    // For example, "DE,Deutsch,extra" gives the code "de" and the name "Deutsch"; anything after a
    // second comma is ignored.
    const auto comma = firstLine.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    Language language;
    std::string code(firstLine.substr(0, comma));
    std::transform(code.begin(), code.end(), code.begin(), lower);
    language.code = codepage::cut(code, kLanguageCodeLength);
    const std::string_view rest = firstLine.substr(comma + 1);
    language.name = codepage::cut(rest.substr(0, rest.find(',')), kLanguageNameLength);
    if (language.code.empty() || language.name.empty())
        return std::nullopt;
    // The body starts at the first line's '\n', so a '[' opening the second line already counts as
    // being at a line start.
    language.entries = BodyScanner().scan(std::string_view(text).substr(lineEnd));
    if (language.entries.empty())
        return std::nullopt;
    // Stable: entries with equal keys keep their file order.
    std::stable_sort(language.entries.begin(), language.entries.end(),
                     [](const LanguageEntry& a, const LanguageEntry& b) { return a.key < b.key; });
    return language;
}

std::optional<LanguageTable> LanguageTable::loadFolder(const std::string& folder) {
    // A missing folder is created. Unreadable or unparsable files are skipped, and nullopt means
    // no file parsed.
    if (folder.empty() || (!fs::isFolder(folder) && !fs::makeFolders(folder)))
        return std::nullopt;
    std::vector<Language> languages;
    for (const std::string& name : languageFileNames(folder)) {
        const auto bytes = fs::readWholeFile(fs::joinPath(folder, name));
        if (!bytes)
            continue;
        if (auto language = parseLanguageFile(*bytes))
            languages.push_back(std::move(*language));
    }
    if (languages.empty())
        return std::nullopt;
    return fromLanguages(std::move(languages));
}

LanguageTable LanguageTable::fromLanguages(std::vector<Language> languages) {
    LanguageTable table;
    table.m_languages = std::move(languages);
    return table;
}

const Language* LanguageTable::findByCode(std::string_view code) const {
    for (const Language& language : m_languages)
        if (language.code == code)
            return &language;
    return nullptr;
}

const Language* LanguageTable::findByName(std::string_view name) const {
    for (const Language& language : m_languages)
        if (language.name == name)
            return &language;
    return nullptr;
}

std::string lookUpText(const LanguageTable* table, std::string_view code, std::string_view key,
                       DefaultTextSource defaultSource) {
    const std::string* found = nullptr;
    // An empty code means English. A key missing from the chosen language falls back to the
    // default source, not to another language.
    if (!code.empty() && table) {
        if (const Language* language = table->findByCode(code))
            found = language->find(key);
    }
    if (found)
        return cleanLanguageText(*found);
    if (defaultSource)
        return cleanLanguageText(defaultSource(key));
    return {};
}

std::string cleanLanguageText(std::string_view text) {
    constexpr std::string_view kTrimmed = " \t\r\n";
    const auto first = text.find_first_not_of(kTrimmed);
    if (first == std::string_view::npos)
        return {};
    text = text.substr(first, text.find_last_not_of(kTrimmed) - first + 1);
    std::string joined;
    joined.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        else
            joined += text[i];
    }
    std::string result;
    result.reserve(joined.size());
    constexpr std::string_view kBreak = "<br>";
    // CRLF pairs are joined before "<br>" is expanded, so the inserted CRLFs survive. For example,
    // "  A\r\nB<br>C " becomes "A\nB\r\nC".
    for (std::size_t i = 0; i < joined.size();) {
        if (std::string_view(joined).substr(i, kBreak.size()) == kBreak) {
            result += "\r\n";
            i += kBreak.size();
        } else {
            result += joined[i++];
        }
    }
    return result;
}

std::string languageList(const LanguageTable* table, LanguageListForm form) {
    std::string list;
    if (!table)
        return list;
    for (const Language& language : table->languages()) {
        if (!list.empty())
            list += '|';
        // Two languages give "de,Deutsch|nl,Nederlands" with CodeAndName, and "Deutsch|Nederlands"
        // with Name.
        if (form != LanguageListForm::Name)
            list += language.code;
        if (form == LanguageListForm::CodeAndName)
            list += ',';
        if (form != LanguageListForm::Code)
            list += language.name;
    }
    return list;
}

bool isLetterCode(std::string_view code) {
    // Only ASCII letters pass, so separators, dots and empty codes never reach a file path.
    return !code.empty() && std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

} // namespace postvane
