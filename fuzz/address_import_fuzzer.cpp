// An address import file read piece by piece, and the same bytes pasted from the
// clipboard. Invariants: import tokens are never empty, never longer than the
// limit and in lower case; every address taken passes the address rule.
#include "fuzz_check.h"

#include "data/account.h"
#include "data/address_import.h"
#include "data/address_tokens.h"

#include <string>

using namespace postvane;

namespace {

void checkToken(std::string_view token) {
    FUZZ_CHECK(!token.empty(), "no empty import token");
    FUZZ_CHECK(token.size() <= kMaxImportTokenLength, "import token length");
    for (const char byte : token)
        FUZZ_CHECK(byte < 'A' || byte > 'Z', "import tokens in lower case");
    (void)IsValidEmailAddress(token);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::size_t pieceSize = 1 + input.choose(128);
    const std::string_view bytes = input.rest();

    ImportTokenizer tokenizer;
    bool text = true;
    for (std::size_t at = 0; at < bytes.size() && text; at += pieceSize)
        text = tokenizer.feed(bytes.substr(at, pieceSize), checkToken);
    if (text)
        tokenizer.finish(checkToken);

    const NewAddresses pasted = collectPastedAddresses(trimPastedText(bytes), "", nullptr);
    std::size_t begin = 0;
    while (begin < pasted.list.size()) {
        std::size_t end = pasted.list.find(',', begin);
        if (end == std::string::npos)
            end = pasted.list.size();
        FUZZ_CHECK(IsValidEmailAddress(std::string_view(pasted.list).substr(begin, end - begin)),
                   "every pasted address taken is valid");
        begin = end + 1;
    }
    return 0;
}
