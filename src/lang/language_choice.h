// language_choice: the process-wide language table and the current language.
//
//   loadLanguageTable()        reads the "Languages" folder beside the program, then
//                              the user's own languages folder when one is set and
//                              exists, into the process-wide table (start-up, before
//                              any window); a code found in both: the program's wins
//   setLanguageTable(table)    replaces the table (nullopt = none); start-up and tests
//   languageTable()            the table, nullptr when none is loaded
//   releaseLanguageTable()     at exit, after every worker has ended
//   languagesFolder()          program folder + "/Languages", or the folder given to
//                              setLanguagesFolder (tests; "" = beside the program again)
//   userLanguagesFolder() / setUserLanguagesFolder(folder)
//                              a second folder of "*.lng" files the user may fill
//                              without rights to the program's folder ("" = none;
//                              the data folder's "Languages" once it is known)
//   currentLanguageCode()      the code every lookup uses; "" = built-in English
//   setCurrentLanguageCode(code)
//   chooseLanguage(name)       picks the language whose display name is `name`:
//                              "" or the English "UI_USEDEFAULT" text -> English; a
//                              name not in the table -> English silently; a language
//                              whose file fails checkLanguageFile -> English after
//                              the report. Returns the name now in use ("" = English)
//   checkLanguageFile(code, report)
//                              true when <code>.lng exists in the program's
//                              languages folder or the user's. A code that is
//                              not letters only never names a file and fails. With
//                              report on, a failure shows the "Language Error" box
//                              (information icon) through the platform message box;
//                              a missing folder that cannot be made fails silently
//
// The current code may be read from any thread (it is stored atomically); the
// table is replaced only while no other thread runs.
#pragma once

#include "lang/language_table.h"

#include <optional>
#include <string>
#include <string_view>

namespace postvane {

void loadLanguageTable();
void setLanguageTable(std::optional<LanguageTable> table);
const LanguageTable* languageTable();
void releaseLanguageTable();
std::string languagesFolder();
void setLanguagesFolder(std::string folder);
std::string userLanguagesFolder();
void setUserLanguagesFolder(std::string folder);

std::string currentLanguageCode();
void setCurrentLanguageCode(std::string_view code);
std::string chooseLanguage(std::string_view name);
bool checkLanguageFile(std::string_view code, bool report);

} // namespace postvane
