// The Addresses page itself on an account of 1,000,000 addresses (offscreen):
// reload view (split, sort, model reset, selection, count label, popup), the
// column-header sort toggle, and deleting 10,000 selected rows (collecting the
// item numbers, deleting, reloading).
#include "data/account_table.h"
#include "data/settings.h"
#include "pages/address_model.h"
#include "pages/address_page.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <string>

using namespace postvane;

namespace {

constexpr int kAddresses = 1000000;

std::string bigList() {
    std::string text;
    text.reserve(std::size_t(kAddresses) * 32);
    for (int index = 0; index < kAddresses; ++index) {
        const unsigned scrambled = unsigned(index) * 2654435761u;
        if (index != 0)
            text += ',';
        text += "member." + std::to_string(scrambled % 9000000) + "." + std::to_string(index) +
                "@example.org";
    }
    return text;
}

struct Shown {
    AddressPage page;
    Shown() {
        resetAccountTable();
        AccountTable.emplace_back();
        AccountTable[1].Name = "Big";
        AccountTable[1].Addresses = bigList();
        CurrentAccount = 1;
        page.resize(600, 400);
        page.show();
        QCoreApplication::processEvents();
    }
};

void BM_PageReloadView(benchmark::State& state) {
    Shown shown;
    for (auto _ : state)
        shown.page.reloadView();
}
BENCHMARK(BM_PageReloadView)->Unit(benchmark::kMillisecond);

void BM_PageToggleSort(benchmark::State& state) {
    Shown shown;
    shown.page.reloadView();
    for (auto _ : state)
        shown.page.toggleSort();
}
BENCHMARK(BM_PageToggleSort)->Unit(benchmark::kMillisecond);

void BM_PageDelete10kSelectedRows(benchmark::State& state) {
    Shown shown;
    const std::string original = AccountTable[1].Addresses;
    setMessageBoxHandler([](const MessageBoxRequest&) { return MessageAnswer::Ok; });
    for (auto _ : state) {
        state.PauseTiming();
        AccountTable[1].Addresses = original;
        shown.page.reloadView();
        QItemSelection selection;
        for (int row = 0; row < kAddresses; row += 100)
            selection.select(shown.page.model()->index(row, 0), shown.page.model()->index(row, 0));
        shown.page.listView()->selectionModel()->select(
            selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        state.ResumeTiming();
        shown.page.deleteAddresses();
        if (shown.page.model()->rowCount() != kAddresses - 10000)
            state.SkipWithError("wrong number of rows deleted");
    }
    setMessageBoxHandler({});
}
BENCHMARK(BM_PageDelete10kSelectedRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
