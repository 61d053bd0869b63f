/*
 * Supplies dialog and help texts. Each function asks its text provider for a translation by the
 * enum's integer value and falls back to the built-in English when the provider gives an empty
 * string. A value that the English switch does not handle gives an empty string.
 */
#include "ui/dialog_texts.h"

#include "lang/text_providers.h"

namespace postvane {
namespace {

const char* englishText(DialogText text) {
    switch (text) {
    case DialogText::AllFiles:
        return "All Files (*.*)";
    case DialogText::Create:
        return "Create";
    case DialogText::ReleaseDate:
        return "Release Date";
    case DialogText::LegalWarning:
        return "This program is protected by copyright law. You may use it under the terms "
               "of its licence; copying it, changing it or passing it on beyond what the "
               "licence allows is not permitted. It comes as it is, without any warranty: "
               "you use it at your own risk.";
    case DialogText::SystemInfo:
        return "&System Info...";
    case DialogText::Close:
        return "Close";
    case DialogText::Donate:
        return "Donate...";
    case DialogText::InputTitle:
        return "Input Text";
    case DialogText::Ok:
        return "OK";
    case DialogText::Cancel:
        return "Cancel";
    }
    return "";
}

const char* englishText(HelpText text) {
    switch (text) {
    case HelpText::ErrorCaption:
        return "PostVane";
    case HelpText::MissingFile:
        // %helpfile% stays in the text as a placeholder; nothing here replaces it.
        return "The help file %helpfile% was not found. Please install the program again "
               "to restore it.";
    case HelpText::MissingViewer:
        return "No program to show the help file was found. Do you want to get a web browser "
               "that shows it?";
    }
    return "";
}

} // namespace

// English is used whenever the translation is empty, so an empty translated text cannot stand on
// its own.
std::string dialogText(DialogText text) {
    std::string translated = DialogProviderText(static_cast<int>(text));
    return translated.empty() ? englishText(text) : translated;
}

std::string helpText(HelpText text) {
    std::string translated = HelpProviderText(static_cast<int>(text));
    return translated.empty() ? englishText(text) : translated;
}

} // namespace postvane
