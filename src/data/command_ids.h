// command_ids: the numbers of the main window's commands and controls (100 to
// 130), shared by the window and by the rules that decide about them without a
// display (command_rules.h).
#pragma once

namespace postvane {

enum CommandId : int {
    kAccountList = 100,
    kDeleteAccount = 101,
    kTabControl = 102,
    kAddressList = 103,
    kAddressEdit = 104,
    kAddressDelete = 105,
    kAddressPaste = 106,
    kAddressImport = 107,
    kAddressExport = 108,
    kAddressClear = 109,
    kAddressCount = 110,
    kMessageEdit = 111,
    kMessageDelete = 112,
    kMessageList = 113,
    kMessageCount = 114,
    kConfigList = 115,
    kSendMailout = 116,
    kTestMailout = 117,
    kOptions = 118,
    kViewLog = 119,
    kHelpContents = 120,
    kUpdate = 121,
    kAbout = 122,
    kToolbar = 123,
    kStatusBar = 124,
    kBackup = 125,
    kRestore = 126,
    kExit = 127,
    kStopMailout = 128,
    kMailoutHistory = 129,
    kMessageAdd = 130, // a new message, also while one is selected (111 then edits)
};

} // namespace postvane
