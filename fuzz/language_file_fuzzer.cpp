// A language file ("*.lng", UTF-16 LE). Invariants: the limits of code, name, keys
// and values hold, the entries are sorted and every key is found again.
#include "fuzz_check.h"

#include "lang/language_table.h"

using namespace postvane;

// Input that parseLanguageFile rejects ends the run at once. Only a file it accepts is held to the
// code, name, key and value limits below.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto language = parseLanguageFile(bytes);
    if (!language)
        return 0;
    FUZZ_CHECK(!language->code.empty() && language->code.size() <= kLanguageCodeLength,
               "language code length");
    FUZZ_CHECK(!language->name.empty() && language->name.size() <= kLanguageNameLength,
               "language name length");
    FUZZ_CHECK(!language->entries.empty(), "a usable file has entries");
    const LanguageEntry* previous = nullptr;
    for (const LanguageEntry& entry : language->entries) {
        FUZZ_CHECK(!entry.key.empty() && entry.key.size() <= kLanguageKeyLength, "key length");
        FUZZ_CHECK(!entry.value.empty() && entry.value.size() <= kLanguageWorkArea,
                   "value length");
        // The order is checked pair by pair against the entry just before. The test is <=, so
        // equal neighbouring keys pass.
        if (previous != nullptr)
            FUZZ_CHECK(previous->key <= entry.key, "entries sorted by key");
        previous = &entry;
        // Each stored key must be found again through the language's own find.
        FUZZ_CHECK(language->find(entry.key) != nullptr, "every key is found");
        (void)cleanLanguageText(entry.value);
    }
    // A table made of this one language, looked up with its code and its first key. The first key
    // exists because entries was checked to be non-empty.
    const LanguageTable table = LanguageTable::fromLanguages({*language});
    (void)lookUpText(&table, language->code, language->entries.front().key, nullptr);
    (void)languageList(&table, LanguageListForm::CodeAndName);
    (void)isLetterCode(language->code);
    return 0;
}
