// Looking up program texts: 1,000,000 lookups through the binary search of a
// language's sorted entries, through the English fallback, and through
// ProgramText with the current language.
#include "lang/default_texts.h"
#include "lang/language_choice.h"
#include "lang/language_table.h"
#include "lang/program_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace postvane {
namespace {

// The number of lookups in one iteration, multiplied by the iteration count for the
// items-processed figure.
constexpr int kLookups = 1000000;

// A language translating every program key, as a full language file does.
Language fullLanguage() {
    // Every default key gets the translation "Text " followed by the key, so every lookup finds an
    // entry.
    Language language;
    language.code = "de";
    language.name = "Deutsch";
    for (std::string_view key : defaultTextKeys())
        language.entries.push_back({std::string(key), "Text " + std::string(key)});
    // The entries are sorted by key because find searches them by binary search, which fails on
    // unsorted entries.
    std::sort(language.entries.begin(), language.entries.end(),
              [](const LanguageEntry& a, const LanguageEntry& b) { return a.key < b.key; });
    return language;
}

void BM_LanguageEntryFind(benchmark::State& state) {
    const Language language = fullLanguage();
    const auto& keys = defaultTextKeys();
    for (auto _ : state) {
        // Taking i modulo the key count cycles through every key in turn, so each key is looked up
        // about equally often.
        for (int i = 0; i < kLookups; ++i)
            benchmark::DoNotOptimize(language.find(keys[std::size_t(i) % keys.size()]));
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_LanguageEntryFind)->Unit(benchmark::kMillisecond);

void BM_LookUpTextTranslated(benchmark::State& state) {
    const LanguageTable table = LanguageTable::fromLanguages({fullLanguage()});
    const auto& keys = defaultTextKeys();
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i)
            benchmark::DoNotOptimize(
                lookUpText(&table, "de", keys[std::size_t(i) % keys.size()], &defaultText));
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_LookUpTextTranslated)->Unit(benchmark::kMillisecond);

void BM_LookUpTextEnglishFallback(benchmark::State& state) {
    const auto& keys = defaultTextKeys();
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i)
            benchmark::DoNotOptimize(
                lookUpText(nullptr, "", keys[std::size_t(i) % keys.size()], &defaultText));
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_LookUpTextEnglishFallback)->Unit(benchmark::kMillisecond);

void BM_ProgramTextCurrentLanguage(benchmark::State& state) {
    // This installs the language table and current code globally, so the code is cleared and the
    // table released after the loop, leaving no language set for later benchmarks.
    setLanguageTable(LanguageTable::fromLanguages({fullLanguage()}));
    setCurrentLanguageCode("de");
    const auto& keys = defaultTextKeys();
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i)
            benchmark::DoNotOptimize(ProgramText(keys[std::size_t(i) % keys.size()]));
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
    setCurrentLanguageCode("");
    releaseLanguageTable();
}
BENCHMARK(BM_ProgramTextCurrentLanguage)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace postvane

BENCHMARK_MAIN();
