// The stream of SMTP replies a server sends, cut into TCP pieces of any size, with
// several replies in one piece as under PIPELINING. Invariants: every reply keeps
// the line limits and shows no control characters, and the end of the stream is
// handed over in finitely many takes.
#include "fuzz_check.h"

#include "mail/smtp_reply.h"

#include <string>

using namespace postvane;

namespace {

void checkReply(const std::string& reply) {
    std::size_t lines = 0;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = reply.find("\r\n", begin);
        const std::string_view line = std::string_view(reply).substr(
            begin, end == std::string::npos ? std::string::npos : end - begin);
        FUZZ_CHECK(line.size() <= kMaxReplyLineLength, "reply line length");
        for (const char byte : line)
            FUZZ_CHECK((static_cast<unsigned char>(byte) >= 0x20 || byte == '\t') && byte != 0x7F,
                       "no control characters other than Tab in a reply");
        ++lines;
        if (end == std::string::npos)
            break;
        begin = end + 2;
    }
    FUZZ_CHECK(lines <= kMaxReplyLines, "reply line count");
    (void)SmtpReplyOk(reply, 200);
    (void)SmtpReplyOk(reply, 300);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput input(data, size);
    const std::size_t pieceSize = 1 + input.choose(64);
    std::string_view stream = input.rest();
    SmtpReplyReader reader;
    while (!stream.empty()) {
        const std::string_view piece = stream.substr(0, pieceSize);
        stream.remove_prefix(piece.size());
        reader.feed(piece);
        while (reader.complete())
            checkReply(reader.take());
    }
    // At the end of the stream each take() hands over at least one line.
    for (std::size_t takes = 0; reader.hasData(); ++takes) {
        FUZZ_CHECK(takes <= size, "the end of the stream is taken in finitely many replies");
        checkReply(reader.take());
    }
    return 0;
}
