// The main window with the biggest account a user is expected to keep: 1,000,000
// addresses and 1,000 messages (an accounts file of about 27 MB), offscreen.
//   BM_StartToWindowShown   the window built, the accounts file loaded with the
//                           big account as the last one shown, the window shown
//                           and painted once
//   BM_SelectBigAccount     choosing the big account in the account list (the
//                           page written back, every page filled)
//   BM_RepaintAddressList   one full repaint of the address list showing it
// Each reports the resident memory afterwards (RSS_MB) and the file size.
#include "data/account_table.h"
#include "data/accounts_file.h"
#include "data/settings.h"
#include "pages/address_page.h"
#include "ui/event_hooks.h"
#include "window/account_list.h"
#include "window/main_window.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace postvane;

constexpr QSize kWindowSize(1266, 668);

Account bigAccount() {
    Account account;
    account.Name = "Newsletter";
    account.Server = "smtp.example.org";
    account.FromAddr = "news@example.org";
    account.Addresses.reserve(1000000 * 26);
    for (int i = 0; i < 1000000; ++i) {
        if (i)
            account.Addresses += ',';
        account.Addresses += "reader" + std::to_string(i) + "@example.com";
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
    account.SelectedMessage = 0;
    return account;
}

double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void settle() {
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

// A data folder whose accounts file holds a small account and the big one.
const std::string& dataFolder() {
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "postvane-window-bench-XXXXXX").string();
        std::string made = ::mkdtemp(pattern.data());
        setDataFolder(made);
        resetAccountTable();
        Account small;
        small.Name = "Club";
        AccountTable.push_back(small);
        AccountTable.push_back(bigAccount());
        (void)saveAccounts(accountsFilePath());
        resetAccountTable();
        return made;
    }();
    return folder;
}

void report(benchmark::State& state) {
    state.counters["RSS_MB"] = residentMegabytes();
    state.counters["file_MB"] =
        double(std::filesystem::file_size(accountsFilePath())) / (1024.0 * 1024.0);
}

std::unique_ptr<MainWindow> openWindow(int lastAccount) {
    (void)writeProgramSetting("LastAccount", std::to_string(lastAccount));
    (void)writeProgramSetting("LastTab", "0");
    auto window = std::make_unique<MainWindow>();
    window->resize(kWindowSize);
    window->loadAccounts();
    window->show();
    settle();
    return window;
}

void BM_StartToWindowShown(benchmark::State& state) {
    dataFolder();
    for (auto _ : state) {
        std::unique_ptr<MainWindow> window = openWindow(2);
        window->repaint();
        state.PauseTiming();
        window.reset();
        resetAccountTable();
        state.ResumeTiming();
    }
    report(state);
}

void BM_SelectBigAccount(benchmark::State& state) {
    dataFolder();
    std::unique_ptr<MainWindow> window = openWindow(1);
    for (auto _ : state) {
        window->accountList()->setCurrentRow(2);
        settle();
        state.PauseTiming();
        window->accountList()->setCurrentRow(1);
        settle();
        state.ResumeTiming();
    }
    report(state);
    window.reset();
    resetAccountTable();
}

void BM_RepaintAddressList(benchmark::State& state) {
    dataFolder();
    std::unique_ptr<MainWindow> window = openWindow(2);
    QWidget* viewport = window->addressPage()->listView()->viewport();
    for (auto _ : state)
        viewport->repaint();
    report(state);
    window.reset();
    resetAccountTable();
}

BENCHMARK(BM_StartToWindowShown)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SelectBigAccount)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RepaintAddressList)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    installWaitHooks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(dataFolder());
    return 0;
}
