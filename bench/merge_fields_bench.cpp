// What personal messages cost: importing a 1,000,000-row CSV list with five
// columns into the field store (one transaction), and the same mailout of 2,000
// messages to a server on 127.0.0.1 inside this process without placeholders and
// with them in the subject, the body and the unsubscribe URL. Reports CPU time
// (the import target: under 3 s) and messages per second.
#include "data/account_table.h"
#include "data/busy_flag.h"
#include "data/field_import.h"
#include "data/field_store.h"
#include "mail/mailout_job.h"
#include "mail/mailout_observer.h"
#include "mail/mailout_options.h"
#include "unit/mail/mailout_fake_server.h"
#include "unit/mail/mailout_test_support.h"

#include <benchmark/benchmark.h>

#include <string>

namespace postvane {
namespace {

std::string memberList(int rows) {
    std::string csv = "email,first,last,city,code\r\n";
    csv.reserve(std::size_t(rows) * 60);
    for (int index = 1; index <= rows; ++index) {
        const std::string number = std::to_string(index);
        csv += "member" + number + "@newsletter-list.example,First" + number + ",Last" + number +
               ",\"Graz, Styria\"," + number + "\r\n";
    }
    return csv;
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

constexpr int kRecipients = 2000;

void BM_PersonalMailout(benchmark::State& state) {
    const bool personal = state.range(0) != 0;
    test::FakeSmtpServer server;
    const std::string csv = memberList(kRecipients);
    std::string list;
    for (int index = 1; index <= kRecipients; ++index)
        list += (index > 1 ? "," : "") + std::string("member") + std::to_string(index) +
                "@newsletter-list.example";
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
