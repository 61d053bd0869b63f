#include "lang/language_table.h"

namespace postvane {

const std::string* Language::find(std::string_view) const {
    return nullptr;
}
std::optional<Language> parseLanguageFile(std::string_view) {
    return std::nullopt;
}
std::optional<LanguageTable> LanguageTable::loadFolder(const std::string&) {
    return std::nullopt;
}
LanguageTable LanguageTable::fromLanguages(std::vector<Language> languages) {
    LanguageTable table;
    table.m_languages = std::move(languages);
    return table;
}
const Language* LanguageTable::findByCode(std::string_view) const {
    return nullptr;
}
const Language* LanguageTable::findByName(std::string_view) const {
    return nullptr;
}
std::string lookUpText(const LanguageTable*, std::string_view, std::string_view key,
                       DefaultTextSource source) {
    return source ? std::string(source(key)) : std::string();
}
std::string cleanLanguageText(std::string_view text) {
    return std::string(text);
}
std::string languageList(const LanguageTable*, LanguageListForm) {
    return {};
}
bool isLetterCode(std::string_view) {
    return false;
}

} // namespace postvane
