#include "lang/text_providers.h"

#include "lang/language_choice.h"

namespace postvane {

std::string_view dialogProviderKey(int) {
    return {};
}
std::string_view helpProviderKey(int) {
    return {};
}
std::string_view inetProviderKey(int) {
    return {};
}
std::string_view updateProviderKey(int) {
    return {};
}
std::string providerText(std::string_view key, std::string_view code) {
    return lookUpText(languageTable(), code, key, nullptr);
}
std::string DialogProviderText(int n) {
    return providerText(dialogProviderKey(n), currentLanguageCode());
}
std::string HelpProviderText(int n) {
    return providerText(helpProviderKey(n), currentLanguageCode());
}
std::string InetProviderText(int n) {
    return providerText(inetProviderKey(n), currentLanguageCode());
}
std::string UpdateProviderText(int n) {
    return providerText(updateProviderKey(n), currentLanguageCode());
}

} // namespace postvane
