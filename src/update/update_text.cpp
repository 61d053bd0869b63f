/*
 * Maps the update check's message numbers to texts through one fixed table that pairs each number
 * with a language key and an English default. findText scans that table, and defaultUpdateText and
 * updateTextKey return views of the entry it finds. UpdateText first asks the update text provider
 * for the current language's text and falls back to the English default only when the provider
 * gives back an empty string. The views point at string literals, so they stay valid for the whole
 * run.
 */
#include "update_text.h"

#include <array>

#include "lang/text_providers.h"

namespace postvane {
namespace {

// One table row: the message number callers pass in, the language key for that number, and the
// English text used when no translation exists.
struct NumberedText {
    int number;
    std::string_view key;
    std::string_view english;
};

// The size 25 has to match the number of rows. With fewer initialisers, the missing rows would be
// zero-initialised and would answer to number 0 with empty texts.
constexpr std::array<NumberedText, 25> kTexts = {{
    {50, "LIB_LRNW_TITLE", "Update"},
    {51, "LIB_LRNW_DIAL",
     "Do you want to connect to the internet and check for an update to this program?"},
    {52, "LIB_LRNW_WELCOME1",
     "Welcome to the LiveRenew utility. From here you can download and update this program "
     "automatically without having to manually search for the updates, as with other software"},
    {53, "LIB_LRNW_WELCOME2",
     "Currently there are no new updates for %apptitle%, please try again another time"},
    {54, "LIB_LRNW_WELCOME3", "There is a new update package available for %apptitle%!"},
    {55, "LIB_LRNW_WELCOME4", "Please click 'Next' to continue with the update..."},
    {56, "LIB_LRNW_WELCOME5",
     "This is a critical update and it is recommended that you install it now"},
    {57, "LIB_LRNW_CONNECT",
     "Connecting to our remote server and downloading updates, please wait..."},
    {58, "LIB_LRNW_INIT", "Initializing download..."},
    {59, "LIB_LRNW_PROGRESS", "Downloading..."},
    {60, "LIB_LRNW_COMPLETE", "Completed downloading update package"},
    {61, "LIB_LRNW_RESTART1", "This application will now be restarted to complete setup"},
    {62, "LIB_LRNW_RESTART2",
     "You must exit and restart the application for the changes to take effect"},
    {63, "LIB_LRNW_DONEPREV",
     "You have already performed the update download. Restart the application to complete "
     "the update"},
    {64, "LIB_LRNW_NOARCHIVE", "Setup Error: Archive could not be located on server"},
    {65, "LIB_LRNW_NOINSTALL", "Setup Error: Could not download installer executable"},
    {66, "LIB_LRNW_NOINFO", "No update information could be retrieved. Please try again later"},
    {67, "LIB_LRNW_NOAPP",
     "Could not find any update information on this product. It may be unsupported."},
    {68, "LIB_LRNW_NORESULT", "An error occurred whilst performing the update"},
    {69, "LIB_LRNW_FAILED1",
     "The software could not be updated at this time. The server may be down or inaccessible "
     "from this computer. If you want to update this software manually, please visit our web "
     "site at"},
    {70, "LIB_LRNW_RESTART", "&Restart program after completion"},
    {71, "LIB_LRNW_CLOSE", "&Close"},
    {72, "LIB_LRNW_NEXT", "&Next >"},
    {73, "LIB_LRNW_CANCEL", "Cancel"},
    {74, "LIB_LRNW_BADSIGN", "Setup Error: The downloaded update package could not be verified"},
}};

// Linear scan in table order; the first row with the number wins. Numbers outside the table, such
// as 49 or 75, give nullptr.
const NumberedText* findText(int number) {
    for (const NumberedText& text : kTexts) {
        if (text.number == number)
            return &text;
    }
    return nullptr;
}

} // namespace

// An unknown number gives an empty view rather than a null pointer, so callers can test with
// empty().
std::string_view defaultUpdateText(int number) {
    const NumberedText* text = findText(number);
    return text ? text->english : std::string_view();
}

// Same lookup as defaultUpdateText, but it returns the language key. It is empty when the number
// is unknown.
std::string_view updateTextKey(int number) {
    const NumberedText* text = findText(number);
    return text ? text->key : std::string_view();
}

// Returns an owned string because the provider's text is built at call time. For example, 74 with
// no translation gives the English verification error, and 10 gives "".
std::string UpdateText(int number) {
    std::string translated = UpdateProviderText(number);
    // An empty translation counts as "no translation", so a language cannot map a number to a
    // blank text.
    if (!translated.empty())
        return translated;
    return std::string(defaultUpdateText(number));
}

} // namespace postvane
