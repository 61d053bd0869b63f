// The Addresses page itself on an account of 1,000,000 addresses (offscreen):
// reload view (split, sort, model reset, selection, count label, popup), the
// column-header sort toggle, and deleting 10,000 selected rows (collecting the
// item numbers, deleting, reloading). With six fields per address in the field
// store beside the accounts file: opening the page (store opened, view built, the
// first rows painted with their fields) and a click on a field column's header.
#include "data/account_table.h"
#include "data/field_import.h"
#include "data/field_store.h"
#include "data/settings.h"
#include "pages/address_model.h"
#include "pages/address_page.h"
#include "platform/message_box.h"

#include "support/scratch_folder.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>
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

// A data folder whose field store holds six fields for each of the big list's
// addresses (imported once, kept for the whole run); the account is shown.
class FieldData {
public:
    FieldData() : m_list(bigList()) {
        std::string csv = "email,first,last,city,code,since,card\r\n";
        csv.reserve(m_list.size() * 3);
        for (std::string_view rest = m_list; !rest.empty();) {
            const std::size_t comma = rest.find(',');
            const std::string number = std::to_string(csv.size() % 9973);
            csv.append(rest.substr(0, comma)).append(",First" + number + ",Last" + number);
            csv.append(",\"Graz, Styria\"," + number + ",2026-0" + number.substr(0, 1));
            csv.append(",C" + std::to_string(csv.size() * 7919 % 10000019) + "\r\n");
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        auto store = FieldStore::open(m_folder.file(kFieldStoreFileName));
        if (!store || !importFieldRows(*store, "Big", csv, m_list).ok())
            m_list.clear();
    }
    bool ok() const { return !m_list.empty(); }
    void show() const {
        setDataFolder(m_folder.path());
        resetAccountTable();
        AccountTable.emplace_back();
        AccountTable[1].Name = "Big";
        AccountTable[1].Addresses = m_list;
        CurrentAccount = 1;
    }

private:
    test_support::ScratchFolder m_folder;
    std::string m_list;
};

const FieldData& fieldData() {
    static const FieldData data;
    return data;
}

// What the window does when the Addresses page comes up: the page is made (the
// store opened), the account shown, and the first screen of rows painted.
std::unique_ptr<AddressPage> openPage() {
    auto page = std::make_unique<AddressPage>();
    page->resize(600, 400);
    page->reloadView();
    page->show();
    QCoreApplication::processEvents();
    return page;
}

void BM_PageOpenWithFields(benchmark::State& state) {
    if (!fieldData().ok()) {
        state.SkipWithError("field import failed");
        return;
    }
    fieldData().show();
    for (auto _ : state) {
        const auto page = openPage();
        if (page->model()->columnCount() != 7)
            state.SkipWithError("field columns missing");
        state.PauseTiming();
        page->hide();
        state.ResumeTiming();
    }
    setDataFolder({});
}
BENCHMARK(BM_PageOpenWithFields)->Unit(benchmark::kMillisecond);

// A click on the header of field column 3 ("city", equal for all: the address
// order decides), of column 1 (9,973 different values) and of column 6 (a card
// number, nearly every one different): each click sorts,
// then paints. The first click on a page also takes the addresses' fingerprints
// (BM_PageFirstSortByField); later clicks reuse them (BM_PageSortByField).
void BM_PageFirstSortByField(benchmark::State& state) {
    if (!fieldData().ok()) {
        state.SkipWithError("field import failed");
        return;
    }
    fieldData().show();
    const int column = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto page = openPage();
        QHeaderView* header = page->listView()->horizontalHeader();
        state.ResumeTiming();
        emit header->sectionClicked(column);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (page->model()->sortedField() != column)
            state.SkipWithError("not sorted by the field");
        page.reset();
        state.ResumeTiming();
    }
    setDataFolder({});
}
BENCHMARK(BM_PageFirstSortByField)->Arg(1)->Arg(3)->Arg(6)->ArgNames({"column"})
    ->Unit(benchmark::kMillisecond);

void BM_PageSortByField(benchmark::State& state) {
    if (!fieldData().ok()) {
        state.SkipWithError("field import failed");
        return;
    }
    fieldData().show();
    const auto page = openPage();
    QHeaderView* header = page->listView()->horizontalHeader();
    const int column = int(state.range(0));
    for (auto _ : state) {
        emit header->sectionClicked(column);
        QCoreApplication::processEvents();
        if (page->model()->sortedField() != column)
            state.SkipWithError("not sorted by the field");
    }
    setDataFolder({});
}
BENCHMARK(BM_PageSortByField)->Arg(1)->Arg(3)->Arg(6)->ArgNames({"column"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
