// What personal messages cost: importing a 1,000,000-row CSV list with five
// columns into the field store (one transaction), and the same mailout of 2,000
// messages to a server on 127.0.0.1 inside this process without placeholders and
// with them in the subject, the body and the unsubscribe URL. Reports CPU time
// (the import target: under 3 s) and messages per second.
// BM_ImportFieldFileMemory takes the same list from a file the way the Addresses
// page does (read, made UTF-8, imported) and reports the process's peak resident
// memory over what it held before, against the file's size (target: under 2x).
// The peak is the whole process's: run it alone
// (--benchmark_filter=BM_ImportFieldFileMemory).
#include "data/account_table.h"
#include "data/busy_flag.h"
#include "data/field_import.h"
#include "data/field_store.h"
#include "platform/input_file.h"
#include "platform/text_encoding.h"
#include "mail/mailout_job.h"
#include "mail/mailout_observer.h"
#include "mail/mailout_options.h"
#include "unit/mail/mailout_fake_server.h"
#include "unit/mail/mailout_test_support.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace postvane {
namespace {

constexpr const char* kMemberHead = "email,first,last,city,code\r\n";

std::string memberRow(int index) {
    const std::string number = std::to_string(index);
    return "member" + number + "@newsletter-list.example,First" + number + ",Last" + number +
           ",\"Graz, Styria\"," + number + "\r\n";
}

std::string memberList(int rows) {
    std::string csv = kMemberHead;
    csv.reserve(std::size_t(rows) * 60);
    for (int index = 1; index <= rows; ++index)
        csv += memberRow(index);
    return csv;
}

double residentMegabytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / 1e6;
}

double peakResidentMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) * 1024.0 / 1e6; // Linux counts kilobytes
}

void BM_ImportFieldList(benchmark::State& state) {
    const std::string csv = memberList(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        test::ScratchFolder folder;
        auto store = FieldStore::open(folder.file(kFieldStoreFileName));
        state.ResumeTiming();
        const FieldImportResult result = importFieldRows(*store, "News", csv, "");
        if (!result.ok())
            state.SkipWithError("import failed");
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["csv MB"] = double(csv.size()) / 1e6;
}
BENCHMARK(BM_ImportFieldList)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportFieldFileMemory(benchmark::State& state) {
    test::ScratchFolder folder;
    const std::string path = folder.file("members.csv");
    {
        // Written row by row: the list is never held in memory before the import.
        std::ofstream out(path, std::ios::binary);
        out << kMemberHead;
        for (int index = 1; index <= int(state.range(0)); ++index)
            out << memberRow(index);
    }
    auto store = FieldStore::open(folder.file(kFieldStoreFileName));
    const double before = residentMegabytes();
    std::uint64_t fileSize = 0;
    for (auto _ : state) {
        InputFile file = readInputFile(path, kFieldListFileLimit);
        fileSize = file.bytes.size();
        const std::string text = codepage::textFileToUtf8(std::move(file.bytes));
        if (!importFieldRows(*store, "News", text, "").ok())
            state.SkipWithError("import failed");
    }
    const double growth = peakResidentMegabytes() - before;
    state.counters["csv MB"] = double(fileSize) / 1e6;
    state.counters["peak growth MB"] = growth;
    state.counters["peak/csv"] = growth / (double(fileSize) / 1e6);
}
BENCHMARK(BM_ImportFieldFileMemory)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kRecipients = 2000;

void BM_PersonalMailout(benchmark::State& state) {
    const bool personal = state.range(0) != 0;
    test::FakeSmtpServer server;
    const std::string csv = memberList(kRecipients);
    std::string list;
    for (int index = 1; index <= kRecipients; ++index)
        list.append(index > 1 ? "," : "").append("member").append(std::to_string(index))
            .append("@newsletter-list.example");
    AccountTable.assign(1, test::readyAccount(server.serverText(), list));
    Account& account = AccountTable[0];
    MailMessage& message = account.Messages[std::size_t(account.SelectedMessage)];
    if (personal) {
        message.Subject = "News for {{first}}";
        message.Body = "Dear {{first}} {{last}} from {{city}},\r\n" + message.Body;
        account.Mailing.UnsubscribeUrl = "https://list.example/u?e={{email|url}}";
    } else {
        account.Mailing.UnsubscribeUrl = "https://list.example/u";
    }
    MailoutOptions options;
    options.computerName = "bench.test";
    auto store = FieldStore::open(":memory:");
    importFieldRows(*store, account.Name.view(), csv, "");
    options.fields = std::make_shared<FieldStore>(std::move(*store));
    for (auto _ : state) {
        NoWindowObserver observer;
        setBusy();
        MailoutWorker(0, observer, options);
    }
    state.counters["messages/s"] =
        benchmark::Counter(double(kRecipients), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PersonalMailout)->Arg(0)->Arg(1)->ArgNames({"personal"})
    ->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace postvane

BENCHMARK_MAIN();
