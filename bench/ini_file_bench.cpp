// The INI engine on files of 120,000 key lines (1 to 2 MB): the update
// information file read as the update check reads it (once, then every key
// looked up), the settings file read at start-up, and single operations.
#include "data/ini_file.h"
#include "data/settings.h"
#include "platform/file_system.h"
#include "support/hostile_ini.h"
#include "support/scratch_folder.h"
#include "update/update_info.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using namespace postvane;

std::string writeScratch(const test_support::ScratchFolder& folder, const std::string& bytes) {
    return folder.write("bench.ini", bytes);
}

// An information file whose program section holds every key the check reads
// among 120,000 others: a chain of references through 60,000 of them, "Version"
// and 1,000 "Update" lines at the end of references into it (the longest
// chains allowed), 60,000 keys of another section.
std::string hostileInformation() {
    std::string text = "[Settings]\r\nStub=http://127.0.0.1/tsetup.exe\r\n" +
                       test_support::referenceChain("PostVane", "Critical", 60000) +
                       "Version=$r59937$\r\nModified=20260305\r\n"
                       "Location=http://127.0.0.1/a.zip\r\n";
    for (int line = 1; line <= 1000; ++line)
        text += "Update" + std::to_string(line) + "=$r59937$\r\n";
    return text + test_support::manyKeys("Other", 60000);
}

void BM_ReadUpdateInformation(benchmark::State& state) {
    const test_support::ScratchFolder folder;
    const std::string path = writeScratch(folder, hostileInformation());
    for (auto _ : state) {
        // As the update check does: the file read once, then every lookup.
        const auto text = fs::readWholeFile(path);
        const ini::ReadOnceScope once(path, text);
        const UpdateInfoReading reading = readUpdateInfo(path, "PostVane");
        if (reading.info.version != "end")
            state.SkipWithError("the chain was not followed");
        benchmark::DoNotOptimize(reading);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * fs::fileSize(path));
}
BENCHMARK(BM_ReadUpdateInformation)->Unit(benchmark::kMillisecond);

void BM_ReadSettingsFile(benchmark::State& state) {
    const test_support::ScratchFolder folder;
    const std::string path = writeScratch(
        folder, test_support::referenceChain("Settings", "Padding", 60000) +
                    "Computer=$r59937$\r\n" + test_support::manyKeys("Settings", 60000).substr(12));
    for (auto _ : state) {
        const ProgramSettings settings = readSettingsFile(path);
        if (settings.computer.str() != "end")
            state.SkipWithError("the chain was not followed");
        benchmark::DoNotOptimize(settings);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * fs::fileSize(path));
}
BENCHMARK(BM_ReadSettingsFile)->Unit(benchmark::kMillisecond);

void BM_KeyNamesOfRepeatedKey(benchmark::State& state) {
    const test_support::ScratchFolder folder;
    const std::string path = writeScratch(folder, test_support::sameKey("Settings"));
    for (auto _ : state)
        benchmark::DoNotOptimize(ini::keyNames(path, "Settings"));
}
BENCHMARK(BM_KeyNamesOfRepeatedKey)->Unit(benchmark::kMillisecond);

void BM_WriteKeyAtTheEnd(benchmark::State& state) {
    const test_support::ScratchFolder folder;
    const std::string path = writeScratch(folder, test_support::manyKeys("Settings"));
    int round = 0;
    for (auto _ : state) {
        if (!ini::writeKey(path, "Settings", "Last", std::to_string(++round)))
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteKeyAtTheEnd)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
