#include "lang/language_choice.h"

namespace postvane {

void loadLanguageTable() {}
void setLanguageTable(std::optional<LanguageTable>) {}
const LanguageTable* languageTable() {
    return nullptr;
}
void releaseLanguageTable() {}
std::string languagesFolder() {
    return {};
}
std::string currentLanguageCode() {
    return {};
}
void setCurrentLanguageCode(std::string_view) {}
std::string chooseLanguage(std::string_view) {
    return {};
}
bool checkLanguageFile(std::string_view, bool) {
    return false;
}

} // namespace postvane
