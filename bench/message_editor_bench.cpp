// A 10 MB HTML body in the message editor (offscreen platform): opening the
// editor on it (decode, fill the body, first paint), and OK after an edit (the
// whole text encoded in the message's set); and the body conversions alone.
#include "data/message_body_text.h"
#include "pages/message_editor.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <string>

using namespace postvane;

namespace {

constexpr std::size_t kBodySize = 10 * 1024 * 1024;

MailMessage largeHtmlMessage() {
    MailMessage message;
    message.Subject = "Large newsletter";
    message.ContentType = "text/html";
    message.CharacterSet = "ISO-8859-1";
    message.Body = "<html><body>\r\n";
    // Whole lines are added until the size is reached, so the body always ends on CRLF and goes
    // past 10 MiB (10,485,760 bytes) by less than one line.
    while (message.Body.size() < kBodySize)
        message.Body += "<p>Line of a large newsletter body with caf\xE9 prices in it.</p>\r\n";
    return message;
}

void BM_OpenEditorOnTenMegabyteBody(benchmark::State& state) {
    const MailMessage message = largeHtmlMessage();
    for (auto _ : state) {
        // A new editor each iteration, so every run pays the decode and the fill; processEvents
        // delivers the pending show events and grab() renders the widget, which puts the first
        // paint inside the timed part.
        MessageEditor editor(nullptr, message);
        editor.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(editor.grab());
    }
}
BENCHMARK(BM_OpenEditorOnTenMegabyteBody)->Unit(benchmark::kMillisecond);

void BM_OkAfterEditingTenMegabyteBody(benchmark::State& state) {
    const MailMessage message = largeHtmlMessage();
    for (auto _ : state) {
        // Building the editor and making the edit are untimed, so only accept() and reading the
        // edited body's size are measured.
        state.PauseTiming();
        MessageEditor editor(nullptr, message);
        editor.bodyEdit()->insertPlainText("<!-- edited -->");
        state.ResumeTiming();
        editor.accept();
        benchmark::DoNotOptimize(editor.edited().Body.size());
    }
}
BENCHMARK(BM_OkAfterEditingTenMegabyteBody)->Unit(benchmark::kMillisecond);

void BM_DecodeTenMegabyteBody(benchmark::State& state) {
    const MailMessage message = largeHtmlMessage();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeBody(message.Body, message.CharacterSet.view()));
}
BENCHMARK(BM_DecodeTenMegabyteBody)->Unit(benchmark::kMillisecond);

void BM_EncodeTenMegabyteBody(benchmark::State& state) {
    const MailMessage message = largeHtmlMessage();
    // Decoded once outside the loop, so only encodeBody is timed.
    const std::string text = decodeBody(message.Body, "ISO-8859-1").text;
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeBody(text, "ISO-8859-1"));
}
BENCHMARK(BM_EncodeTenMegabyteBody)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Set before the QApplication exists, because the platform plugin is chosen when it is
    // constructed; this lets the benchmarks run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // QApplication removes the Qt options it recognises from argc and argv, so the benchmark
    // library parses only what remains.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
