// Saving and loading the accounts file with one big account: 1,000,000
// addresses and 1,000 messages, through the worker bodies (file, fsync, rename).
#include "data/account_table.h"
#include "data/accounts_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using namespace postvane;

Account bigAccount() {
    Account account;
    account.Name = "Newsletter";
    account.Server = "smtp.example.org";
    account.FromAddr = "news@example.org";
    std::string& addresses = account.Addresses;
    addresses.reserve(1000000 * 26);
    for (int i = 0; i < 1000000; ++i) {
        // A separator goes before every entry except the first, so the list has no leading or
        // trailing comma.
        if (i)
            addresses += ',';
        addresses += "reader" + std::to_string(i) + "@example.com";
    }
    for (int i = 0; i < 1000; ++i) {
        MailMessage message;
        message.Subject = "Issue " + std::to_string(i);
        message.ContentType = "text/html";
        message.CharacterSet = "UTF-8";
        message.Body = std::string(2000, 'b');
        message.Attachments = "/home/ann/issue" + std::to_string(i) + ".pdf";
        account.Messages.push_back(std::move(message));
    }
    return account;
}

std::string scratchPath() {
    std::string folder =
        (std::filesystem::temp_directory_path() / "postvane-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place with a new unique directory, and the file name is
    // appended to that directory.
    return std::string(::mkdtemp(folder.data())) + "/postvane.dat";
}

void BM_SaveBigAccount(benchmark::State& state) {
    // The table holds only the big account, so each save writes exactly that one account.
    resetAccountTable();
    AccountTable.push_back(bigAccount());
    const std::string path = scratchPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(saveAccounts(path));
    // The counter records the size of the file left by the last save, measured once after the
    // timed loop.
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    // Removes the whole directory made by scratchPath, not just the file.
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_SaveBigAccount)->Unit(benchmark::kMillisecond);

void BM_LoadBigAccount(benchmark::State& state) {
    resetAccountTable();
    AccountTable.push_back(bigAccount());
    const std::string path = scratchPath();
    // Saves once before the loop so that every timed load reads an existing file.
    saveAccounts(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadAccounts(path, {}));
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_LoadBigAccount)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
