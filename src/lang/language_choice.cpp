/*
 * Keeps the process-wide language state: an optional LanguageTable in a function-local static, the
 * current code packed into an atomic word, and two folder strings behind one mutex.
 * loadLanguageTable reads the program's languages folder and then the user's folder, appending the
 * user's languages after the program's. Because findByCode returns the first match, a program
 * language wins over a user language with the same code. chooseLanguage clears the code and looks
 * the display name up in the table. It sets the code only after checkLanguageFile has found that
 * code's .lng file in one of the two folders.
 */
#include "lang/language_choice.h"

#include "lang/program_text.h"
#include "platform/file_system.h"
#include "platform/message_box.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace postvane {
namespace {

// No lock guards this table, so it may be replaced only while no other thread can read it;
// languageTable hands out a raw pointer into it.
std::optional<LanguageTable>& storedTable() {
    static std::optional<LanguageTable> table;
    return table;
}

// The code (at most three bytes) packed into one word, so that any thread can
// read it while the options dialog changes it.
std::atomic<std::uint32_t> currentCode{0};

// One mutex serves both folder strings; every accessor copies the string out under the lock
// instead of returning a reference.
std::mutex& folderLock() {
    static std::mutex lock;
    return lock;
}

std::string& folderOverride() {
    static std::string folder;
    return folder;
}

std::string& userFolder() {
    static std::string folder;
    return folder;
}

bool languageFileIn(const std::string& folder, std::string_view code) {
    const std::string path = fs::joinPath(folder, std::string(code) + ".lng");
    return fs::fileExists(path) && !fs::isFolder(path);
}

std::string languageErrorText(std::string_view code) {
    return "The selected language type \"" + std::string(code) +
           "\" is not valid or was not found. English will now be used as the default "
           "language for this application.";
}

} // namespace

void loadLanguageTable() {
    std::optional<LanguageTable> table = LanguageTable::loadFolder(languagesFolder());
    const std::string user = userLanguagesFolder();
    // The isFolder test also keeps loadFolder from creating a missing user folder. Loading the
    // same folder twice would list each language twice.
    if (user.empty() || user == languagesFolder() || !fs::isFolder(user)) {
        setLanguageTable(std::move(table));
        return;
    }
    // The program's own files come first, so they win over a user file of the
    // same code.
    std::vector<Language> languages;
    if (table)
        languages = table->languages();
    // Either folder may yield nothing; the table is cleared only when neither holds a parsable
    // file.
    if (std::optional<LanguageTable> added = LanguageTable::loadFolder(user))
        languages.insert(languages.end(), added->languages().begin(), added->languages().end());
    if (languages.empty())
        setLanguageTable(std::nullopt);
    else
        setLanguageTable(LanguageTable::fromLanguages(std::move(languages)));
}

void setLanguageTable(std::optional<LanguageTable> table) {
    storedTable() = std::move(table);
}

const LanguageTable* languageTable() {
    const auto& table = storedTable();
    return table ? &*table : nullptr;
}

void releaseLanguageTable() {
    storedTable().reset();
}

std::string languagesFolder() {
    {
        // Only the override is read under the lock; the default path is built after the lock is
        // released.
        std::lock_guard guard(folderLock());
        if (!folderOverride().empty())
            return folderOverride();
    }
    return fs::joinPath(fs::programFolder(), "Languages");
}

void setLanguagesFolder(std::string folder) {
    std::lock_guard guard(folderLock());
    folderOverride() = std::move(folder);
}

std::string userLanguagesFolder() {
    std::lock_guard guard(folderLock());
    return userFolder();
}

void setUserLanguagesFolder(std::string folder) {
    std::lock_guard guard(folderLock());
    userFolder() = std::move(folder);
}

std::string currentLanguageCode() {
    const std::uint32_t packed = currentCode.load(std::memory_order_acquire);
    std::string code;
    // Byte i holds character i, and the first zero byte ends the code. For example, "de" is stored
    // as 0x6564, which decodes to 'd', then 'e', then stops at the zero third byte.
    for (std::size_t i = 0; i < kLanguageCodeLength; ++i) {
        const char c = char((packed >> (8 * i)) & 0xFFu);
        if (c == '\0')
            break;
        code += c;
    }
    return code;
}

void setCurrentLanguageCode(std::string_view code) {
    std::uint32_t packed = 0;
    // The uint8_t cast stops a negative char from sign-extending into the higher bytes. An
    // embedded NUL ends the code early, because a zero byte marks the end when the word is
    // decoded.
    for (std::size_t i = 0; i < code.size() && i < kLanguageCodeLength && code[i] != '\0'; ++i)
        packed |= std::uint32_t(std::uint8_t(code[i])) << (8 * i);
    currentCode.store(packed, std::memory_order_release);
}

std::string chooseLanguage(std::string_view name) {
    // Clearing first means every early return below leaves English in effect.
    setCurrentLanguageCode({});
    if (name.empty() || name == ProgramText("UI_USEDEFAULT"))
        return {};
    const LanguageTable* table = languageTable();
    const Language* language = table ? table->findByName(name) : nullptr;
    // With report on, a missing file shows the error box before the fallback to English.
    if (!language || !checkLanguageFile(language->code, true))
        return {};
    setCurrentLanguageCode(language->code);
    return language->name;
}

bool checkLanguageFile(std::string_view code, bool report) {
    const std::string folder = languagesFolder();
    if (!fs::isFolder(folder) && !fs::makeFolders(folder))
        return false;
    // Only a letters-only code names a file: nothing else may reach the path.
    if (isLetterCode(code)) {
        // The program's folder is checked before the user's. The empty check stops an unset user
        // folder from becoming a path relative to the working directory.
        if (languageFileIn(folder, code))
            return true;
        const std::string user = userLanguagesFolder();
        if (!user.empty() && languageFileIn(user, code))
            return true;
    }
    if (report) {
        MessageBoxRequest request;
        request.text = languageErrorText(code);
        request.icon = MessageIcon::Information;
        request.caption = "Language Error";
        showMessageBox(request);
    }
    return false;
}

} // namespace postvane
