// Download speed of the update client next to curl, both fetching the same
// 100 MiB file from Python's http.server on 127.0.0.1 in the same run.
//
//   BM_DownloadToFile   the update download as the wizard makes it (a size-only
//                       request, then the body into memory, then the file)
//   BM_HttpGetToMemory  one request into a buffer, no file
//   BM_Curl             curl -s -o FILE URL (Debian's curl), a process per run
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

#include "../tests/integration/update/peer_process.h"
#include "../tests/unit/update/temporary_folder.h"
#include "update/http_client.h"

namespace {

using postvane::testing_support::PeerProcess;
using postvane::testing_support::TemporaryFolder;

// 100 shifted left by 20 is 104,857,600 bytes (100 MiB).
constexpr std::size_t kFileBytes = 100u << 20;

struct LocalServer {
    LocalServer() {
        // The body is filled from a scrambled index with the low byte kept, so the served file is
        // not all zeros.
        std::string bytes(kFileBytes, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
        served.write("big.bin", bytes);
        // The server script is found through __FILE__, two folders up from this source file, so
        // the benchmark needs the source tree at the path it was compiled from.
        const std::string script = (std::filesystem::path(__FILE__).parent_path().parent_path() /
                                    "tests/integration/update/file_server.py")
                                       .string();
        // Starts the Python file server on the served folder; the process lives as long as this
        // object.
        server = std::make_unique<PeerProcess>(
            std::vector<std::string>{"/usr/bin/env", "python3", script, served.path()});
    }
    std::string address() const { return server->address("/big.bin"); }

    TemporaryFolder served;
    TemporaryFolder target;
    std::unique_ptr<PeerProcess> server;
};

// The function-local static writes the file and starts the server once, on first use, and all
// three benchmarks share them.
LocalServer& localServer() {
    static LocalServer server;
    return server;
}

void reportBytes(benchmark::State& state) {
    // Bytes processed is iterations × file size, which lets the report show throughput.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kFileBytes));
}

void BM_DownloadToFile(benchmark::State& state) {
    LocalServer& local = localServer();
    const std::string target = local.target.file("client.bin");
    for (auto _ : state) {
        // Any return value other than the exact file size counts as a failed download.
        if (postvane::DownloadToFile("PostVane", local.address(), target, {}) !=
            std::int64_t(kFileBytes))
            state.SkipWithError("download failed");
    }
    reportBytes(state);
}

void BM_HttpGetToMemory(benchmark::State& state) {
    LocalServer& local = localServer();
    // The buffer is sized to the whole file before the loop, so the timed requests never grow it.
    std::vector<char> buffer(kFileBytes);
    for (auto _ : state) {
        if (postvane::HttpGet("PostVane", local.address(), {}, buffer) != std::int64_t(kFileBytes))
            state.SkipWithError("download failed");
    }
    reportBytes(state);
}

void BM_Curl(benchmark::State& state) {
    LocalServer& local = localServer();
    std::string target = local.target.file("curl.bin");
    std::string address = local.address();
    std::string program = "/usr/bin/curl";
    std::string silent = "-s";
    std::string output = "-o";
    // This argv array points into the local strings, which outlive the loop, and ends with the
    // nullptr that posix_spawn requires.
    char* const arguments[] = {program.data(), silent.data(),  output.data(),
                               target.data(),  address.data(), nullptr};
    for (auto _ : state) {
        pid_t process = 0;
        int status = -1;
        // Short-circuiting means waitpid runs only after a successful spawn, and the file size is
        // checked only after curl exits with status 0. environ passes this process's environment
        // on to curl.
        if (::posix_spawn(&process, program.c_str(), nullptr, nullptr, arguments, environ) != 0 ||
            ::waitpid(process, &status, 0) != process || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0 || std::filesystem::file_size(target) != kFileBytes)
            state.SkipWithError("curl failed");
    }
    reportBytes(state);
}

// Real time is used because most of the work happens in another process or while waiting on the
// socket, so this process's CPU time would miss it.
BENCHMARK(BM_DownloadToFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_HttpGetToMemory)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_Curl)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
