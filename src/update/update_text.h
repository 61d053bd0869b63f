// update_text: the numbered texts of the update check (`UpdateText`).
//
//   UpdateText(number)        the current language's text for the number (through
//                             the update text provider of lang/text_providers), or,
//                             when that is empty, the English default below; "" for
//                             a number without a default.
//   defaultUpdateText(number) the English default alone.
//   updateTextKey(number)     the language key of the number ("" when unknown).
//
// Numbers 50 to 73 are the wizard's texts; 74 (kUpdateTextBadSignature) is the
// error shown when a download does not match the signed update information.
#pragma once

#include <string>
#include <string_view>

namespace postvane {

enum UpdateTextNumber : int {
    kUpdateTextTitle = 50,
    kUpdateTextDial = 51,
    kUpdateTextWelcome = 52,
    kUpdateTextNoUpdates = 53,
    kUpdateTextNewUpdate = 54,
    kUpdateTextClickNext = 55,
    kUpdateTextCritical = 56,
    kUpdateTextConnecting = 57,
    kUpdateTextInitializing = 58,
    kUpdateTextDownloading = 59,
    kUpdateTextCompleted = 60,
    kUpdateTextRestartNow = 61,
    kUpdateTextRestartByHand = 62,
    kUpdateTextDonePreviously = 63,
    kUpdateTextNoArchive = 64,
    kUpdateTextNoInstaller = 65,
    kUpdateTextNoInformation = 66,
    kUpdateTextNoProduct = 67,
    kUpdateTextNoResult = 68,
    kUpdateTextFailed = 69,
    kUpdateTextRestartBox = 70,
    kUpdateTextClose = 71,
    kUpdateTextNext = 72,
    kUpdateTextCancel = 73,
    kUpdateTextBadSignature = 74,
};

std::string UpdateText(int number);
std::string_view defaultUpdateText(int number);
std::string_view updateTextKey(int number);

} // namespace postvane
