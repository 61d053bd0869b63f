// window_texts: see window_texts.h.
#include "window/window_texts.h"

#include "lang/program_text.h"
#include "platform/codepage.h"
#include "platform/program_info.h"
#include "window/main_window.h"

#include <string_view>

namespace postvane {
namespace {

// One menu item: the command id, its label's text key, a suffix added to the label, an accelerator
// and an image field, joined by itemText.
struct MenuItem {
    int id;
    const char* labelKey;
    const char* suffix;
    const char* accelerator;
    const char* image;
};

// The items of the menu bar and of the message context menu. Command 111 takes
// its label from the selection and is handled apart.
constexpr MenuItem kMenuItems[] = {
    {kDeleteAccount, "UI_ACCDELETE", "...", "", "1"},
    {kExit, "UI_EXIT", "", "Alt+F4", "9"},
    {kMessageEdit, "UI_MSGEDIT", "...", "", "7"},
    {kMessageAdd, "UI_MSGADD", "...", "Ctrl+N", "7"},
    {kMessageDelete, "UI_MSGDELETE", "...", "", "1"},
    {kSendMailout, "UI_SEND", "...", "", "3"},
    {kStopMailout, "UI_STOP", "", "", ""},
    {kTestMailout, "UI_TEST", "...", "", ""},
    {kBackup, "UI_BACKUP1", "...", "", ""},
    {kRestore, "UI_RESTORE1", "...", "", ""},
    {kViewLog, "UI_VIEWLOG", "...", "", ""},
    {kMailoutHistory, "UI_MENUHISTORY", "...", "", ""},
    {kOptions, "UI_OPTIONS", "...", "Ctrl+O", "4"},
    {kHelpContents, "UI_CONTENTS", "", "F1", "5"},
    {kUpdate, "UI_UPDATE", "...", "", "8"},
    {kAbout, "UI_ABOUT", "...", "", ""},
};

// Maps a control or command id to the text key of its hint.
struct Hint {
    int id;
    const char* key;
};

// controlHint searches this table in order; ids 1 and 2 appear here even though they lie below
// kAccountList.
constexpr Hint kHints[] = {
    {1, "TIP_OK"},
    {2, "TIP_CANCEL"},
    {kAccountList, "TIP_ACCLIST"},
    {kDeleteAccount, "TIP_ACCDELETE"},
    {kTabControl, "TIP_MAINTAB"},
    {kAddressList, "TIP_ADDRLIST"},
    {kAddressEdit, "TIP_ADDREDIT"},
    {kAddressDelete, "TIP_ADDRDELETE"},
    {kAddressPaste, "TIP_ADDRPASTE"},
    {kAddressImport, "TIP_ADDRIMPORT"},
    {kAddressExport, "TIP_ADDREXPORT"},
    {kAddressClear, "TIP_ADDRCLEAR"},
    {kMessageEdit, "TIP_MSGEDIT"},
    {kMessageAdd, "TIP_MSGADD"},
    {kMessageDelete, "TIP_MSGDELETE"},
    {kMessageList, "TIP_MSGLIST"},
    {kConfigList, "TIP_CONFIG"},
    {kSendMailout, "TIP_MSGSEND"},
    {kTestMailout, "TIP_MSGTEST"},
    {kOptions, "TIP_OPTIONS1"},
    {kViewLog, "TIP_VIEWLOG"},
    {kMailoutHistory, "TIP_MENUHISTORY"},
    {kHelpContents, "TIP_CONTENTS"},
    {kUpdate, "TIP_UPDATE"},
    {kAbout, "TIP_ABOUT"},
    {kToolbar, "TIP_TOOLBAR"},
    {kStatusBar, "TIP_STATUS"},
    {kBackup, "TIP_BACKUP"},
    {kRestore, "TIP_RESTORE"},
    {kExit, "TIP_EXIT"},
    {kStopMailout, "TIP_MSGSTOP"},
};

// Maps a toolbar button's command id to the text key of its tooltip.
struct ToolbarTip {
    int id;
    const char* key;
};

constexpr ToolbarTip kToolbarTips[] = {
    {kSendMailout, "UI_TOOLBAR1"},
    {kDeleteAccount, "UI_TOOLBAR2"},
    {kOptions, "UI_TOOLBAR3"},
    {kHelpContents, "UI_TOOLBAR4"},
    {kStopMailout, "UI_TOOLBAR5"},
};

// The longest toolbar tooltip; toolbarTip cuts longer texts with codepage::cut.
constexpr std::size_t kToolbarTipLimit = 127;

// Builds "label+suffix|accelerator|image": a label "Open" with "...", "Ctrl+O" and "4" gives
// "Open...|Ctrl+O|4".
std::string itemText(std::string label, std::string_view suffix, std::string_view accelerator,
                     std::string_view image) {
    label += suffix;
    label += '|';
    label += accelerator;
    label += '|';
    label += image;
    return label;
}

} // namespace

// Searches kMenuItems for the id and builds the text from the first match; an id not in the table
// gives "". The label is looked up on every call, so it follows the current language.
std::string menuItemText(int id, bool messageSelected) {
    for (const MenuItem& item : kMenuItems) {
        if (item.id != id)
            continue;
        std::string label = ProgramText(item.labelKey);
        // With no message selected, the edit item takes the add item's label but keeps its own
        // suffix, accelerator and image.
        if (id == kMessageEdit && !messageSelected)
            label = ProgramText("UI_MSGADD");
        // The update item's label is followed by a space and the program's name.
        if (id == kUpdate)
            label += std::string(" ") + kProgramName;
        return itemText(std::move(label), item.suffix, item.accelerator, item.image);
    }
    return {};
}

// The address menu's items carry only a label; the trailing "||" keeps the three-part form with an
// empty accelerator and image.
std::string addressMenuItemText(int id, bool addressSelected) {
    switch (id) {
    case kAddressEdit:
        // With no address selected, the edit item reads as the add item.
        return ProgramText(addressSelected ? "UI_ADDREDIT" : "UI_ADDRADD") + "||";
    case kAddressPaste:
        return ProgramText("UI_ADDRPASTE") + "||";
    case kAddressImport:
        return ProgramText("UI_ADDRIMPORT") + "||";
    case kAddressExport:
        return ProgramText("UI_ADDREXPORT") + "||";
    case kAddressDelete:
        return ProgramText("UI_ADDRDELETE") + "||";
    case kAddressClear:
        return ProgramText("UI_ADDRCLEAR") + "||";
    default:
        return {};
    }
}

// The first matching entry gives the tooltip, cut to kToolbarTipLimit; ids not in kToolbarTips
// give "".
std::string toolbarTip(int id) {
    for (const ToolbarTip& tip : kToolbarTips)
        if (tip.id == id)
            return codepage::cut(ProgramText(tip.key), kToolbarTipLimit);
    return {};
}

std::string controlHint(int id) {
    // Ids below kAccountList share the default hint without a table search, except 1 and 2, which
    // have their own entries.
    if (id < kAccountList && id != 1 && id != 2)
        return ProgramText("TIP_DEFAULT");
    for (const Hint& hint : kHints)
        if (hint.id == id)
            return ProgramText(hint.key);
    // An id at or above kAccountList that has no entry gives an empty hint.
    return {};
}

// Built on every call so the titles follow the current language; applyTexts pairs them with the
// menus by position.
std::array<std::string, 4> menuTitles() {
    return {ProgramText("UI_MENU1"), ProgramText("UI_MENU2"), ProgramText("UI_MENU3"),
            ProgramText("UI_MENU4")};
}

} // namespace postvane
