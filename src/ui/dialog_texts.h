// dialog_texts: the numbered texts of the reusable dialogs and the help opener,
// asked of their providers in the current language, with the dialogs' own
// English texts when the language has none.
//
//   dialogText(DialogText)   DialogProviderText(number), else the English text
//   helpText(HelpText)       HelpProviderText(number), else an English text of ours
//                            (so a help error never shows an empty box)
#pragma once

#include <string>

namespace postvane {

enum class DialogText {
    AllFiles = 101,
    Create = 102,
    ReleaseDate = 110,
    LegalWarning = 112,
    SystemInfo = 113,
    Close = 114,
    Donate = 116,
    InputTitle = 120,
    Ok = 121,
    Cancel = 122,
};

enum class HelpText {
    ErrorCaption = 100,
    MissingFile = 101, // "%helpfile%" stands for the file's name
    MissingViewer = 102,
};

std::string dialogText(DialogText text);
std::string helpText(HelpText text);

} // namespace postvane
