/*
 * Tests the file-dialog helpers: turning a "description|pattern|…" filter string into a list of
 * entries, writing each entry as a Qt name filter, taking the default extension and suffix from a
 * filter, splitting a starting path into a folder and a preselected file, and stripping a chosen
 * folder's trailing separators. Each test runs a table of cases through one pure function and
 * streams the input into the failure message, so a failing row is easy to find. No state is shared
 * between tests.
 */
#include "data/file_dialog_rules.h"

#include <gtest/gtest.h>

namespace postvane {
namespace {

using Entries = std::vector<FileFilterEntry>;

// A filter string and the entries expected from it, in order.
struct FilterCase {
    const char* filter;
    Entries expected;
};

TEST(FileDialogRules, EveryFilterEndsWithTheAllFilesEntry) {
    // The pieces are paired by position: description, then pattern, and so on. The all-files entry
    // is appended after the pieces the user gave.
    const FilterCase cases[] = {
        {"", {{"All Files (*.*)", "*.*"}}},
        {"Text Files (*.txt)|*.txt", {{"Text Files (*.txt)", "*.txt"}, {"All Files (*.*)", "*.*"}}},
        {"Address Lists|*.txt;*.csv|Backups|*.pvb",
         {{"Address Lists", "*.txt;*.csv"}, {"Backups", "*.pvb"}, {"All Files (*.*)", "*.*"}}},
        // A trailing separator does not end the list with an empty entry.
        {"Text|*.txt|", {{"Text", "*.txt"}, {"All Files (*.*)", "*.*"}}},
        // A description without pattern shifts the pairs; all files still comes last.
        {"Text|*.txt|Dangling",
         {{"Text", "*.txt"}, {"Dangling", "All Files (*.*)"}, {"All Files (*.*)", "*.*"}}},
    };
    for (const FilterCase& test : cases)
        EXPECT_EQ(fileFilterEntries(test.filter, "All Files (*.*)"), test.expected) << test.filter;
}

// The second argument is the description used for the all-files entry, so a translated text
// appears there while its pattern stays "*.*".
TEST(FileDialogRules, TranslatedAllFilesTextIsUsed) {
    const Entries entries = fileFilterEntries("Text|*.txt", "Alle Dateien (*.*)");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries.back(), (FileFilterEntry{"Alle Dateien (*.*)", "*.*"}));
}

// The patterns are written in parentheses after the description. Semicolons become single spaces,
// and blanks next to them are dropped, so "*.txt; *.csv" becomes "*.txt *.csv". A parenthesised
// pattern list already in the description is replaced, "*.*" and an empty pattern both become "*",
// and an empty description leaves only the parenthesised part.
TEST(FileDialogRules, NameFiltersUseQtFormWithPatternsFromThePatternField) {
    const struct {
        FileFilterEntry entry;
        const char* expected;
    } cases[] = {
        {{"All Files (*.*)", "*.*"}, "All Files (*)"},
        {{"Text Files (*.txt)", "*.txt"}, "Text Files (*.txt)"},
        {{"Address Lists", "*.txt;*.csv"}, "Address Lists (*.txt *.csv)"},
        {{"Lists (*.txt, *.csv)", "*.txt; *.csv"}, "Lists (*.txt *.csv)"},
        // Parentheses without a pattern belong to the description.
        {{"Backup (PostVane)", "*.pvb"}, "Backup (PostVane) (*.pvb)"},
        {{"", "*.lng"}, "(*.lng)"},
        {{"Nothing", ""}, "Nothing (*)"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(nameFilterText(test.entry), test.expected) << test.entry.description;
}

// The extension is the first pattern field from its third character on, after the "*.". It is cut
// to 15 characters, which is why the alphabet pattern stops at "o". The suffix additionally stops
// at the first ';' and is empty for "*". "Short|*" has fewer than three characters, so both
// results are empty.
TEST(FileDialogRules, DefaultExtensionIsFirstPatternFromItsThirdCharacter) {
    const struct {
        const char* filter;
        const char* extension;
        const char* suffix;
    } cases[] = {
        {"Text Files|*.txt", "txt", "txt"},
        {"Address Lists|*.txt;*.csv|Backups|*.pvb", "txt;*.csv", "txt"},
        {"Web Pages|*.html", "html", "html"},
        {"Long|*.abcdefghijklmnopqrstuvwxyz", "abcdefghijklmno", "abcdefghijklmno"},
        {"Any|*.*", "*", ""},
        {"Short|*", "", ""},
        {"", "", ""},
        {"No pattern", "", ""},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(defaultExtension(test.filter), test.extension) << test.filter;
        EXPECT_EQ(defaultSuffix(test.filter), test.suffix) << test.filter;
    }
}

// Both '/' and '\\' count as separators when the path is split, but the folder always gets '/' as
// its one trailing separator, as in "C:\\data/". A relative file name keeps its relative form and
// takes the current folder "/work/". A run of trailing separators collapses into one.
TEST(FileDialogRules, InitialPathWithDotIsAFileNameInItsFolder) {
    const struct {
        const char* path;
        InitialPathKind kind;
        InitialLocation expected;
    } cases[] = {
        {"/home/ann/list.txt", InitialPathKind::Unknown, {"/home/ann/", "/home/ann/list.txt"}},
        {"C:\\data\\list.csv", InitialPathKind::Unknown, {"C:\\data/", "C:\\data\\list.csv"}},
        {"list.txt", InitialPathKind::Unknown, {"/work/", "list.txt"}},
        {"/backup.pvb", InitialPathKind::Unknown, {"/", "/backup.pvb"}},
        {"/home/ann/exports", InitialPathKind::Unknown, {"/home/ann/exports/", ""}},
        {"/home/ann/exports///", InitialPathKind::Unknown, {"/home/ann/exports/", ""}},
        {"/", InitialPathKind::Unknown, {"/", ""}},
        {"", InitialPathKind::Unknown, {"/work/", ""}},
        // A dot in a folder higher up does not make the path a file name.
        {"/home/ann/.local/share/PostVane",
         InitialPathKind::Unknown,
         {"/home/ann/.local/share/PostVane/", ""}},
        // A folder known to exist stays a folder even with a dot in its name.
        {"/home/ann/mail.lists", InitialPathKind::ExistingFolder, {"/home/ann/mail.lists/", ""}},
        {"/home/ann/mail.lists", InitialPathKind::Unknown, {"/home/ann/", "/home/ann/mail.lists"}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(initialLocation(test.path, "/work", test.kind), test.expected) << test.path;
}

// A current folder that ends in doubled separators gets just one, and an empty current folder
// becomes "./".
TEST(FileDialogRules, EmptyFolderFallsBackToCurrentFolderWithOneSeparator) {
    EXPECT_EQ(initialLocation("", "/home/ann//").folder, "/home/ann/");
    EXPECT_EQ(initialLocation("notes.txt", "").folder, "./");
}

// Trailing '/' and '\\' are both removed, but a root made only of separators is kept as a single
// "/". An empty path stays empty.
TEST(FileDialogRules, ChosenFolderHasNoTrailingSeparator) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/home/ann/", "/home/ann"},
        {"/home/ann", "/home/ann"},
        {"/home/ann\\", "/home/ann"},
        {"/", "/"},
        {"//", "/"},
        {"", ""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(chosenFolder(test.path), test.expected) << test.path;
}

} // namespace
} // namespace postvane
