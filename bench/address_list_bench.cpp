// The address commands' core work on an account of 1,000,000 addresses:
// rebuilding the sorted view, turning the sort round, importing a 1,000,000-line
// two-column quoted CSV file, pasting 100,000 tokens with the duplicate check,
// deleting 10,000 items, and exporting the whole list. Every command that changes
// the list ends with the view rebuilt, as the page does.
#include "data/address_changes.h"
#include "data/address_export.h"
#include "data/address_import.h"
#include "data/address_tokens.h"
#include "data/address_view.h"
#include "support/scratch_folder.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace postvane;

namespace {

// The size of the big list, and the count that each import and export check expects.
constexpr int kAddresses = 1000000;

// Addresses in no particular order, of the usual shapes and lengths.
std::string address(int index) {
    static const char* const first[] = {"anna", "ben", "carla", "dmitri", "elif", "felix",
                                        "grace", "hugo", "ines", "jonas", "kira", "lars"};
    static const char* const domains[] = {"example.org", "mail.example.com", "club.example.net",
                                          "uni.example.edu", "news.example.de"};
    const unsigned scrambled = unsigned(index) * 2654435761u;
    // The plain index is appended last, so two addresses whose scrambled parts collide still
    // differ.
    return std::string(first[scrambled % 12]) + "." + std::to_string(scrambled % 9000000) + "." +
           std::to_string(index) + "@" + domains[(scrambled >> 8) % 5];
}

// The function-local static builds the list on the first call only, and every later call returns
// the same string.
const std::string& bigList() {
    static const std::string list = [] {
        std::string text;
        text.reserve(std::size_t(kAddresses) * 36);
        for (int index = 0; index < kAddresses; ++index) {
            if (index != 0)
                text += ',';
            text += address(index);
        }
        return text;
    }();
    return list;
}

void BM_ReloadView(benchmark::State& state) {
    // Building the list here keeps its one-time cost out of the first timed iteration.
    bigList(); // made before the clock runs
    for (auto _ : state) {
        AddressView view;
        view.rebuild(bigList(), AddressSortOrder::Ascending, nullptr);
        benchmark::DoNotOptimize(view.size());
    }
}
BENCHMARK(BM_ReloadView)->Unit(benchmark::kMillisecond);

void BM_ToggleSort(benchmark::State& state) {
    AddressView view;
    view.rebuild(bigList(), AddressSortOrder::Ascending, nullptr);
    bool descending = false;
    for (auto _ : state) {
        // The order flips on every iteration, so each call really changes the sort instead of
        // setting the same order again.
        descending = !descending;
        view.setSortOrder(descending ? AddressSortOrder::Descending : AddressSortOrder::Ascending);
        benchmark::DoNotOptimize(view.itemNumber(0));
    }
}
BENCHMARK(BM_ToggleSort)->Unit(benchmark::kMillisecond);

void BM_ImportCsv(benchmark::State& state) {
    test_support::ScratchFolder folder;
    const std::string path = folder.file("members.csv");
    {
        std::ofstream out(path, std::ios::binary);
        // The file has a header row, quoted columns and CRLF line ends, and the count check
        // expects exactly kAddresses, so the header line must not be counted as an address.
        out << "\"Name\",\"E-mail Address\"\r\n";
        for (int index = 0; index < kAddresses; ++index)
            out << "\"Member " << index << "\",\"" << address(index) << "\"\r\n";
    }
    for (auto _ : state) {
        // Each iteration imports into an empty account, so nothing left from an earlier round can
        // count as a duplicate.
        std::string account;
        NewAddresses found = importAddressFile(path, nullptr);
        appendAddresses(account, found.list);
        AddressView view;
        view.rebuild(account, AddressSortOrder::Ascending, nullptr);
        if (found.result.count != std::size_t(kAddresses))
            state.SkipWithError("addresses were lost");
    }
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);

void BM_Paste100kInto1M(benchmark::State& state) {
    // Half of the tokens are already in the account, half are new.
    std::string pasted;
    for (int index = 0; index < 100000; ++index) {
        if (index != 0)
            pasted += "\r\n";
        // Even tokens are address(index * 7) with index * 7 below 700,000, so they are already in
        // the list. Odd tokens are address(kAddresses + index), which lie past the list and are
        // new. That gives 50,000 of each, which is what the check expects.
        pasted += index % 2 == 0 ? address(index * 7) : address(kAddresses + index);
    }
    for (auto _ : state) {
        // The account copy is made with the clock paused, so only the paste, append and rebuild
        // are timed.
        state.PauseTiming();
        std::string account = bigList();
        state.ResumeTiming();
        NewAddresses found = collectPastedAddresses(trimPastedText(pasted), account, nullptr);
        appendAddresses(account, found.list);
        AddressView view;
        view.rebuild(account, AddressSortOrder::Ascending, nullptr);
        if (found.result.count != 50000)
            state.SkipWithError("the duplicate check went wrong");
    }
}
BENCHMARK(BM_Paste100kInto1M)->Unit(benchmark::kMillisecond);

void BM_Delete10kRows(benchmark::State& state) {
    AddressView sorted;
    sorted.rebuild(bigList(), AddressSortOrder::Ascending, nullptr);
    std::vector<std::uint32_t> selected;
    // Takes every 100th row of the ascending view, giving 10,000 item numbers spread over the sort
    // order. The numbers stay valid in every round because each round starts again from an
    // unchanged copy of bigList.
    for (std::size_t row = 0; row < 1000000; row += 100) // 10,000 rows of the sorted view
        selected.push_back(sorted.itemNumber(row));
    for (auto _ : state) {
        state.PauseTiming();
        std::string account = bigList();
        state.ResumeTiming();
        deleteAddressItems(account, selected);
        AddressView view;
        view.rebuild(account, AddressSortOrder::Ascending, nullptr);
        // After the delete, the rebuilt view must be smaller by exactly the number of selected
        // items.
        if (view.size() != std::size_t(kAddresses) - selected.size())
            state.SkipWithError("wrong number of addresses deleted");
    }
}
BENCHMARK(BM_Delete10kRows)->Unit(benchmark::kMillisecond);

void BM_Export(benchmark::State& state) {
    test_support::ScratchFolder folder;
    const std::string path = folder.file("export.csv");
    for (auto _ : state) {
        // The export must report every one of the 1,000,000 addresses as written.
        const TransferResult result = exportAddressFile(path, bigList(), "E-mail Address", nullptr);
        if (result.count != std::size_t(kAddresses))
            state.SkipWithError("export failed");
    }
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
