/*
 * Maps the numbered texts of the built-in modules to language-table keys and looks those keys up
 * in the current language, with no default source. Four modules use sparse tables of number/key
 * pairs searched in order. The update module uses a dense array indexed from its first number.
 * Each provider resolves its key first. providerText then gives an empty answer for an unknown
 * number or a missing translation.
 */
#include "lang/text_providers.h"

#include "lang/language_choice.h"

#include <array>
#include <utility>

namespace postvane {
namespace {

struct NumberedKey {
    int number;
    std::string_view key;
};

// The first pair with a matching number wins. An unmatched number gives the empty key, which
// providerText turns into an empty answer without a lookup.
template <std::size_t N>
std::string_view keyOf(const std::array<NumberedKey, N>& table, int number) {
    for (const NumberedKey& entry : table)
        if (entry.number == number)
            return entry.key;
    return {};
}

constexpr std::array<NumberedKey, 10> kDialogKeys{{
    {101, "LIB_RDLG_FILTER"},
    {102, "LIB_RDLG_CREATE"},
    {110, "LIB_RDLG_RELEASE"},
    {112, "LIB_RDLG_COPYRIGHT"},
    {113, "LIB_RDLG_SYSINFO"},
    {114, "LIB_RDLG_CLOSE"},
    {116, "LIB_RDLG_DONATE"},
    {120, "LIB_RDLG_INPUTFIELD"},
    {121, "LIB_RDLG_OK"},
    {122, "LIB_RDLG_CANCEL"},
}};

constexpr std::array<NumberedKey, 3> kHelpKeys{{
    {100, "LIB_APFN_HELPERR1"},
    {101, "LIB_APFN_HELPERR2"},
    {102, "LIB_APFN_HELPERR3"},
}};

constexpr std::array<NumberedKey, 17> kInetKeys{{
    {100, "LIB_INET_SENT"},
    {101, "LIB_INET_RECV"},
    {102, "LIB_INET_NONE"},
    {110, "LIB_INET_AUTHERR1"},
    {111, "LIB_INET_AUTHERR2"},
    {112, "LIB_INET_AUTHSUCCESS"},
    {120, "LIB_INET_CONNECT1"},
    {121, "LIB_INET_CONNECT2"},
    {122, "LIB_INET_AUTHTYPE"},
    {123, "LIB_INET_EMAILERR1"},
    {124, "LIB_INET_EMAILERR2"},
    {125, "LIB_INET_EMAILERR3"},
    {130, "LIB_INET_SENDDONE"},
    {131, "LIB_INET_SENDEXIT"},
    {132, "LIB_INET_SENDERR1"},
    {133, "LIB_INET_SENDERR2"},
    {134, "LIB_INET_SENDERR3"},
}};

// The words of the property list: the value words of yes/no items by wording
// (false word, then true word) and the text of an item without a font.
constexpr std::array<NumberedKey, 11> kPropertyListKeys{{
    {100, "LIB_PROP_FALSE"},
    {101, "LIB_PROP_TRUE"},
    {102, "LIB_PROP_NO"},
    {103, "LIB_PROP_YES"},
    {104, "LIB_PROP_DISABLED"},
    {105, "LIB_PROP_ENABLED"},
    {106, "LIB_PROP_OFF"},
    {107, "LIB_PROP_ON"},
    {108, "LIB_PROP_REMOVE"},
    {109, "LIB_PROP_ADD"},
    {110, "LIB_PROP_NOFONT"},
}};

// The position in this array is the text number minus kFirstUpdateNumber, so the entries must stay
// in numbering order. Position 0 is number 50, and the last entry, position 24, is number 74.
constexpr std::array<std::string_view, 25> kUpdateKeys{
    "LIB_LRNW_TITLE",    "LIB_LRNW_DIAL",     "LIB_LRNW_WELCOME1",  "LIB_LRNW_WELCOME2",
    "LIB_LRNW_WELCOME3", "LIB_LRNW_WELCOME4", "LIB_LRNW_WELCOME5",  "LIB_LRNW_CONNECT",
    "LIB_LRNW_INIT",     "LIB_LRNW_PROGRESS", "LIB_LRNW_COMPLETE",  "LIB_LRNW_RESTART1",
    "LIB_LRNW_RESTART2", "LIB_LRNW_DONEPREV", "LIB_LRNW_NOARCHIVE", "LIB_LRNW_NOINSTALL",
    "LIB_LRNW_NOINFO",   "LIB_LRNW_NOAPP",    "LIB_LRNW_NORESULT",  "LIB_LRNW_FAILED1",
    "LIB_LRNW_RESTART",  "LIB_LRNW_CLOSE",    "LIB_LRNW_NEXT",      "LIB_LRNW_CANCEL",
    "LIB_LRNW_BADSIGN", // 74: the downloaded package failed its signature check
};
constexpr int kFirstUpdateNumber = 50;

} // namespace

std::string_view dialogProviderKey(int number) {
    return keyOf(kDialogKeys, number);
}
std::string_view helpProviderKey(int number) {
    return keyOf(kHelpKeys, number);
}
std::string_view inetProviderKey(int number) {
    return keyOf(kInetKeys, number);
}

std::string_view propertyListProviderKey(int number) {
    return keyOf(kPropertyListKeys, number);
}

std::string_view updateProviderKey(int number) {
    // Numbers below 50 give a negative index, and numbers from 75 up pass the 25 entries; both
    // return the empty key. For example, 72 gives index 22, which is LIB_LRNW_NEXT.
    const int index = number - kFirstUpdateNumber;
    if (index < 0 || index >= int(kUpdateKeys.size()))
        return {};
    return kUpdateKeys[std::size_t(index)];
}

std::string providerText(std::string_view key, std::string_view code) {
    // An unknown number looks up the empty key, which no language defines.
    if (key.empty())
        return {};
    // With no default source, an untranslated key yields empty text, which tells the module to use
    // its own English. A found value is still cleaned by lookUpText.
    return lookUpText(languageTable(), code, key, nullptr);
}

// Each provider reads the current language code at call time, so a language change applies to the
// next text fetched.
std::string DialogProviderText(int number) {
    return providerText(dialogProviderKey(number), currentLanguageCode());
}
std::string HelpProviderText(int number) {
    return providerText(helpProviderKey(number), currentLanguageCode());
}
std::string InetProviderText(int number) {
    return providerText(inetProviderKey(number), currentLanguageCode());
}
std::string PropertyListProviderText(int number) {
    return providerText(propertyListProviderKey(number), currentLanguageCode());
}
std::string UpdateProviderText(int number) {
    return providerText(updateProviderKey(number), currentLanguageCode());
}

} // namespace postvane
