// option_items: the twelve items of the options dialog - what each shows and where
// its value is stored - and the reload that follows a confirmed dialog. No window.
//
// Each item is bound to one key of section "Settings" of the settings file (the
// storage path "/Settings/<key>/" of its definition), in this order:
//   1 N MessageTemplate   2 L ContentType (choice number)   3 L CharacterSet (code,
//   by text)   4 L MaxPerConnect (choice number)   5 T Computer   6 B IgnoreErr
//   7 N LogFile (save dialog)   8 L Language (name, by text)   9 T TagText
//   10 B ShowISO   11 T MaxPerHour (a number, 0 = no limit)   12 L Connections
//   (choice number = connections, 1..16)
// Labels ("UI_OPTION01".."12") and descriptions ("TIP_OPTION01".."12") are program
// texts fetched when the items are built, and so are the character sets' names
// (or their codes, when ShowISO is set); the dialog stores the chosen set's code.
// Numbers are plain decimal texts.
//
//   optionItems(shown, languageNames)
//                  the twelve items for the settings `shown`; `languageNames` is the
//                  "|"-separated list of language names offered after "English (default)"
//   optionSettingsShown()
//                  the settings the dialog starts from: the settings in memory, but
//                  "Computer" as the settings file holds it (blank = the host name
//                  at run time), so confirming the dialog never pins today's host
//                  name into the file
//   languageChoices(languageNames)
//                  "English (default)" followed by the names
//   reloadSettingsAfterOptions()
//                  reads the settings again and chooses the language again (which
//                  may report "Language Error"); the sort directions toggled since
//                  start, which live in memory until exit, are kept
#pragma once

#include "data/settings.h"

#include <string>
#include <string_view>
#include <vector>

namespace postvane {

inline constexpr int kOptionItemCount = 12;
inline constexpr std::size_t kTagTextLength = 511;
inline constexpr std::size_t kComputerLength = 255;

struct OptionItem {
    std::string definition; // type/label/Settings/key/description
    std::string label;      // the exact texts: a definition field cannot hold a "/"
    std::string tip;
    std::string parameters;
    std::string value;
    std::string key; // the settings key
};

std::vector<OptionItem> optionItems(const ProgramSettings& shown, std::string_view languageNames);
ProgramSettings optionSettingsShown();
std::string languageChoices(std::string_view languageNames);
void reloadSettingsAfterOptions();

} // namespace postvane
