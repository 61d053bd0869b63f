// text_providers: the numbered texts of the built-in modules, reached through the
// language table. Each provider maps the module's text number to its key and
// answers that key's text in the current language, with no English fallback: an
// empty answer (unknown number, no language, key not translated) tells the module
// to use its own English text.
//
//   DialogProviderText(n)   about box, input box, file dialogs: 101 LIB_RDLG_FILTER,
//                           102 _CREATE, 110 _RELEASE, 112 _COPYRIGHT, 113 _SYSINFO,
//                           114 _CLOSE, 116 _DONATE, 120 _INPUTFIELD, 121 _OK, 122 _CANCEL
//   HelpProviderText(n)     help opener: 100-102 LIB_APFN_HELPERR1..3
//   InetProviderText(n)     SMTP client: 100-102, 110-112, 120-125, 130-134 ->
//                           LIB_INET_SENT ... LIB_INET_SENDERR3
//   PropertyListProviderText(n)
//                           property list words: 100/101 LIB_PROP_FALSE/_TRUE,
//                           102/103 _NO/_YES, 104/105 _DISABLED/_ENABLED, 106/107
//                           _OFF/_ON, 108/109 _REMOVE/_ADD, 110 _NOFONT
//   UpdateProviderText(n)   update check: 50-73 -> LIB_LRNW_TITLE ... LIB_LRNW_CANCEL
//   *ProviderKey(n)         the key of a number, "" when the number is unknown
//   providerText(key, code) the lookup the providers make, for an explicit code
#pragma once

#include <string>
#include <string_view>

namespace postvane {

std::string DialogProviderText(int number);
std::string HelpProviderText(int number);
std::string InetProviderText(int number);
std::string PropertyListProviderText(int number);
std::string UpdateProviderText(int number);

std::string_view dialogProviderKey(int number);
std::string_view helpProviderKey(int number);
std::string_view inetProviderKey(int number);
std::string_view propertyListProviderKey(int number);
std::string_view updateProviderKey(int number);

std::string providerText(std::string_view key, std::string_view code);

} // namespace postvane
