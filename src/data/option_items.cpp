/*
 * Builds the twelve items of the options dialog from the program settings. Each item has a key, a
 * label and tip from the language table, a "/"-separated definition string, a parameter string and
 * the current value. kOptions, parametersOf and valueOf all use the same item numbers from 1 to
 * 12, so the three must stay in step. Character sets are shown as names or codes, following the
 * ShowISO setting. optionSettingsShown and reloadSettingsAfterOptions bracket the dialog: the
 * first gives the values to show, and the second rereads the settings afterwards.
 */
#include "data/option_items.h"

#include "data/message_charsets.h"
#include "lang/program_text.h"

#include <algorithm>
#include <cstdio>

namespace postvane {
namespace {

// `type` is copied as the first field of the item's definition; `key` is the settings key and the
// item's key.
struct OptionSpec {
    char type;
    const char* key;
};

// Row n-1 describes item number n, so reordering rows also reorders labels, tips and the numbered
// cases below.
constexpr OptionSpec kOptions[kOptionItemCount] = {
    {'N', "MessageTemplate"}, {'L', "ContentType"}, {'L', "CharacterSet"}, {'L', "MaxPerConnect"},
    {'T', "Computer"},        {'B', "IgnoreErr"},   {'N', "LogFile"},      {'L', "Language"},
    {'T', "TagText"},         {'B', "ShowISO"},     {'T', "MaxPerHour"},   {'L', "Connections"},
};

std::string numbered(const char* prefix, int number) {
    char key[32];
    // Pads to two digits: item 3 gives "UI_OPTION03", item 12 gives "UI_OPTION12".
    std::snprintf(key, sizeof key, "%s%02d", prefix, number);
    return key;
}

// A definition field ends at "/"; the exact text is set on the item afterwards.
std::string definitionField(std::string text) {
    // Keeps a label or tip from splitting its definition into extra fields.
    std::replace(text.begin(), text.end(), '/', ' ');
    return text;
}

std::string number(int value) {
    return std::to_string(value);
}

// Character sets by the user's choice of naming, as the message editor shows them.
CharacterSetDisplay characterSetDisplay(const ProgramSettings& s) {
    // Only the value 1 shows codes; every other value shows names.
    return s.showIso == 1 ? CharacterSetDisplay::Codes : CharacterSetDisplay::Names;
}

// The names in the current language, or the codes.
std::vector<CharacterSetChoice> characterSetsShown(const ProgramSettings& s) {
    return characterSetChoices(characterSetDisplay(s), ProgramText);
}

std::string characterSetShown(const ProgramSettings& s) {
    // The stored code is matched exactly, case included. A code that matches no entry is shown as
    // it is stored.
    for (const CharacterSetChoice& choice : characterSetsShown(s))
        if (choice.code == s.characterSet.view())
            return choice.shown;
    return s.characterSet.str();
}

// The list's choices in byte order, as the character-set table sorts them.
std::string characterSetList(const ProgramSettings& s) {
    std::vector<std::string> shown;
    for (CharacterSetChoice& choice : characterSetsShown(s))
        shown.push_back(std::move(choice.shown));
    // Byte order, unlike the case-insensitive order of characterSetChoices.
    std::sort(shown.begin(), shown.end()); // std::string compares bytes unsigned
    std::string joined;
    for (const std::string& text : shown)
        joined += (joined.empty() ? "" : "|") + text;
    return joined;
}

std::string parametersOf(int index, const ProgramSettings& s, std::string_view languageNames) {
    switch (index) {
    case 2:
        return ProgramText("UI_MSGFMT1") + "|" + ProgramText("UI_MSGFMT2");
    case 3:
        return characterSetList(s) + "//3";
    case 4:
        return ProgramText("UI_ALLMSG") + "|1|5|10|15|20|25";
    case 5:
        return number(int(kComputerLength));
    case 6:
    case 10:
        return "1";
    case 7:
        return ProgramText("UI_LOGFILES") + " (*.log)|*.log/TRUE";
    case 8:
        return languageChoices(languageNames) + "//1";
    case 9:
        return number(int(kTagTextLength));
    case 11:
        // The field width is the digit count of kMaximumPerHour.
        return number(int(std::to_string(kMaximumPerHour).size()));
    case 12: {
        std::string choices = "1";
        // Lists every count from 1 to kMaximumConnections, for example "1|2|3" when the limit is
        // 3.
        for (int count = 2; count <= kMaximumConnections; ++count)
            choices += "|" + number(count);
        return choices;
    }
    // Item 1 has no parameters.
    default:
        return {};
    }
}

std::string valueOf(int index, const ProgramSettings& s) {
    switch (index) {
    case 1:
        return s.messageTemplate.str();
    case 2:
        return number(s.contentType);
    case 3:
        return characterSetShown(s);
    case 4:
        return number(s.maxPerConnect);
    case 5:
        return s.computer.str();
    case 6:
        return number(s.ignoreErrors);
    case 7:
        return s.logFile.str();
    case 8:
        return s.language.str();
    case 9:
        return s.tagText.str();
    case 10:
        return number(s.showIso);
    case 11:
        return number(int(s.maxPerHour));
    case 12:
        return number(s.connections);
    default:
        return {};
    }
}

} // namespace

std::string languageChoices(std::string_view languageNames) {
    std::string choices = ProgramText("UI_USEDEFAULT");
    // The default choice always comes first; with no language names it is the only choice.
    if (!languageNames.empty())
        choices += "|" + std::string(languageNames);
    return choices;
}

std::vector<OptionItem> optionItems(const ProgramSettings& shown, std::string_view languageNames) {
    std::vector<OptionItem> items;
    for (int index = 1; index <= kOptionItemCount; ++index) {
        const OptionSpec& spec = kOptions[index - 1];
        OptionItem item;
        item.key = spec.key;
        item.label = ProgramText(numbered("UI_OPTION", index));
        item.tip = ProgramText(numbered("TIP_OPTION", index));
        // Fields run type, label, "Settings", key and tip, joined by "/".
        item.definition = std::string(1, spec.type) + "/" + definitionField(item.label) +
                          "/Settings/" + item.key + "/" + definitionField(item.tip);
        item.parameters = parametersOf(index, shown, languageNames);
        item.value = valueOf(index, shown);
        items.push_back(std::move(item));
    }
    return items;
}

ProgramSettings optionSettingsShown() {
    ProgramSettings shown = programSettings();
    // Only the computer value is taken from the settings file on disk; all other values come from
    // the settings held in memory.
    shown.computer = readSettingsFile(settingsFilePath()).computer;
    return shown;
}

void reloadSettingsAfterOptions() {
    // A copy is taken before the reread so that the two list sorts survive it; every other setting
    // comes from the reread.
    const ProgramSettings before = programSettings();
    readProgramSettings();
    ProgramSettings& now = programSettings();
    now.emailSort = before.emailSort;
    now.messageSort = before.messageSort;
}

} // namespace postvane
