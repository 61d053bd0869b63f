// What the durable mailout record costs: the same mailout of 2,000 short messages
// to a server on 127.0.0.1 inside this process, without the record and with it
// (one row per recipient, committed in batches before every final "."). Reports
// messages per second and, for the run with the record, the bytes the database
// takes per recipient once its write-ahead log is folded in.
#include "data/account_table.h"
#include "data/busy_flag.h"
#include "mail/log_file.h"
#include "mail/mailout_job.h"
#include "mail/mailout_observer.h"
#include "mail/mailout_options.h"
#include "mail/mailout_record.h"
#include "unit/mail/mailout_fake_server.h"
#include "unit/mail/mailout_test_support.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <filesystem>

namespace postvane {
namespace {

constexpr int kRecipients = 2000;

std::string recipientList() {
    std::string list;
    for (int index = 1; index <= kRecipients; ++index)
        list += (index > 1 ? "," : "") + std::string("reader") + std::to_string(index) +
                "@newsletter-list.example";
    return list;
}

// The database file after a full checkpoint (the WAL folded in and emptied).
std::uintmax_t settledSize(const std::string& path) {
    sqlite3* database = nullptr;
    if (sqlite3_open(path.c_str(), &database) == SQLITE_OK)
        sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close(database);
    return std::filesystem::file_size(path);
}

void BM_Mailout(benchmark::State& state) {
    const bool withRecord = state.range(0) != 0;
    test::FakeSmtpServer server;
    const std::string list = recipientList();
    AccountTable.assign(1, test::readyAccount(server.serverText(), list));
    MailoutOptions options;
    options.computerName = "bench.test";
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        test::ScratchFolder folder;
        options.recordPath = withRecord ? folder.file("mailouts.db") : std::string();
        state.ResumeTiming();
        NoWindowObserver observer;
        setBusy();
        MailoutWorker(0, observer, options);
        state.PauseTiming();
        if (withRecord)
            bytes = settledSize(options.recordPath);
        state.ResumeTiming();
    }
    state.counters["messages/s"] =
        benchmark::Counter(double(kRecipients), benchmark::Counter::kIsIterationInvariantRate);
    if (withRecord)
        state.counters["bytes/recipient"] = double(bytes) / kRecipients;
}
BENCHMARK(BM_Mailout)->Arg(0)->Arg(1)->ArgNames({"record"})->Unit(benchmark::kMillisecond)
    ->UseRealTime()->Iterations(5);

} // namespace
} // namespace postvane

BENCHMARK_MAIN();
