// Painting a property list of 1,000 items: a full repaint of the client area, and
// scrolling through the whole list a page at a time (offscreen platform).
#include "proplist/property_functions.h"
#include "proplist/property_list.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace postvane;

namespace {

constexpr int kItems = 1000;

// The list comes back through the reference parameter and sits inside the returned window, so both
// benchmarks keep the window in scope while they use the list.
std::unique_ptr<QWidget> filledWindow(PropertyList*& list) {
    auto window = std::make_unique<QWidget>();
    window->resize(600, 800);
    list = PropertyList_Create(window.get(), 1, "LTGSVE", 0, 0, 600, 800);
    // PropertyList_AddItem names no list, so the new list is selected before the items are added.
    PropertyList_Select(list);
    static const char* const kinds[][3] = {
        {"T/Text item %d//T%d", "", "Some value text"},
        {"L/List item %d//L%d", "First|Second|Third", "2"},
        {"B/Switch %d//B%d", "yes", "1"},
        {"C/Colour %d//C%d", "", "3366CC00"},
        {"I/Number %d//I%d", "0/999/0/3", "42"},
        {"P/Folder %d//P%d", "", "/home/ann/Documents/Mailings/2026/December/Customers"},
    };
    for (int i = 1; i <= kItems; ++i) {
        // i % 6 cycles through the six kinds: item 1 gets the list kind, item 6 the text kind.
        const auto& kind = kinds[i % 6];
        // The longest definition, "L/List item 1000//L1000", is 23 characters, well inside the
        // buffer.
        char definition[64];
        std::snprintf(definition, sizeof definition, kind[0], i, i);
        PropertyList_AddItem(definition, kind[1], kind[2]);
    }
    window->show();
    list->selectItem(3);
    return window;
}

void BM_FullRepaint(benchmark::State& state) {
    PropertyList* list = nullptr;
    const auto window = filledWindow(list);
    for (auto _ : state)
        benchmark::DoNotOptimize(list->renderImage());
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

void BM_ScrollThroughEveryPage(benchmark::State& state) {
    PropertyList* list = nullptr;
    const auto window = filledWindow(list);
    int pages = 0;
    for (auto _ : state) {
        // Item 1 first, so every pass starts from the top and scrolls the same distance.
        list->send(PRPM_ENSUREVISIBLE, 1, 0);
        // Steps of 30 visit items 1, 31, ..., 991, which is 34 renders per pass; pages counts them
        // over all iterations and kIsRate divides by the total time.
        for (int item = 1; item <= kItems; item += 30, ++pages) {
            list->send(PRPM_ENSUREVISIBLE, static_cast<std::uintptr_t>(item), 0);
            benchmark::DoNotOptimize(list->renderImage());
        }
    }
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScrollThroughEveryPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
