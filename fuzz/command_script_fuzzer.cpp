// A command-mode script, as the job file given on the command line. Line 9 names
// the body file; it is emptied here so that the harness never reads this machine's
// files. Invariant: the script always yields the one message of the run, with the
// empty body of a missing file.
#include "fuzz_check.h"

#include "data/account.h"
#include "mail/command_mode.h"

#include <string>

using namespace postvane;

namespace {

// The script with line 9 (the body file's path) emptied.
std::string withoutBodyFile(std::string_view script) {
    std::size_t begin = 0;
    for (int line = 1; line < 9; ++line) {
        const std::size_t end = script.find('\n', begin);
        if (end == std::string_view::npos)
            return std::string(script);
        begin = end + 1;
    }
    const std::size_t end = script.find('\n', begin);
    std::string result(script.substr(0, begin));
    if (end != std::string_view::npos)
        result.append(script.substr(end));
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script =
        withoutBodyFile(std::string_view(reinterpret_cast<const char*>(data), size));
    Account account;
    loadScript(script, account);
    FUZZ_CHECK(account.Messages.size() == 1, "a script makes one message");
    FUZZ_CHECK(account.Messages.front().Body.empty(), "no body without a body file");
    return 0;
}
