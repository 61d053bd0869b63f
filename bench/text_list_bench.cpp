// The address list at the size of a big mailing: 1,000,000 addresses joined
// by ",". Splitting and validating must stay linear; replacing and deleting an
// item copies the list once.
#include "data/account.h"
#include "data/text_list.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr std::size_t kAddresses = 1000000;

const std::string& bigList() {
    static const std::string list = [] {
        std::string text;
        text.reserve(kAddresses * 24);
        for (std::size_t i = 0; i < kAddresses; ++i) {
            if (i != 0)
                text += ',';
            text += "member" + std::to_string(i) + "@club" + std::to_string(i % 97) + ".org";
        }
        return text;
    }();
    return list;
}

void splitItems(benchmark::State& state) {
    const std::string& list = bigList();
    for (auto _ : state) {
        // The vector of items is built anew each iteration; DoNotOptimize on its data keeps the
        // call from being dropped.
        auto items = postvane::splitItems(list, ',');
        benchmark::DoNotOptimize(items.data());
    }
    // Each iteration handles all 1,000,000 addresses and every byte of the list.
    state.SetItemsProcessed(std::int64_t(state.iterations() * kAddresses));
    state.SetBytesProcessed(std::int64_t(state.iterations() * list.size()));
}
BENCHMARK(splitItems)->Unit(benchmark::kMillisecond);

void splitAndValidate(benchmark::State& state) {
    const std::string& list = bigList();
    for (auto _ : state) {
        std::size_t valid = 0;
        postvane::forEachItem(list, ',', [&valid](std::string_view address) {
            valid += postvane::IsValidEmailAddress(address) ? 1 : 0;
        });
        // All generated addresses share the same valid shape, so any lower count ends the
        // benchmark with an error.
        if (valid != kAddresses)
            state.SkipWithError("an address was rejected");
        benchmark::DoNotOptimize(valid);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations() * kAddresses));
}
BENCHMARK(splitAndValidate)->Unit(benchmark::kMillisecond);

void countItems(benchmark::State& state) {
    const std::string& list = bigList();
    for (auto _ : state)
        benchmark::DoNotOptimize(postvane::countItems(list, ','));
}
BENCHMARK(countItems)->Unit(benchmark::kMillisecond);

// Item n: the first, the middle and the last of the list.
long long itemNumber(const benchmark::State& state) {
    // Argument 0 gives item 1, 1 gives item 500,000 and 2 gives item 1,000,000; items are counted
    // from 1.
    return state.range(0) == 0 ? 1 : state.range(0) == 1 ? kAddresses / 2 : kAddresses;
}

void replaceItem(benchmark::State& state) {
    // A private copy, changed in place by every iteration.
    std::string list = bigList();
    const long long n = itemNumber(state);
    bool longer = false;
    for (auto _ : state) {
        // Alternate lengths so that every replacement moves the rest of the list.
        postvane::replaceOrAppendItem(list, n, ',',
                                      longer ? "a.longer.name@club.org" : "short@club.org");
        longer = !longer;
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(replaceItem)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void deleteItem(benchmark::State& state) {
    const long long n = itemNumber(state);
    std::string list;
    for (auto _ : state) {
        // A fresh copy each iteration, untimed, because deleting shortens the list and a second
        // delete of item n would work on different data.
        state.PauseTiming();
        list = bigList();
        state.ResumeTiming();
        postvane::deleteItem(list, n, ',');
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(deleteItem)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void itemStartOfLast(benchmark::State& state) {
    const std::string& list = bigList();
    for (auto _ : state)
        benchmark::DoNotOptimize(postvane::itemStart(list, ',', kAddresses));
}
BENCHMARK(itemStartOfLast)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
