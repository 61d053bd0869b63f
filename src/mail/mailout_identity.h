// mailout_identity: what makes two mailouts "the same job" - the account, the
// message content and the recipient list - as digests the mailout record keeps.
//
//   ContentDigest            SHA-256 over pieces added one after another; each
//                            piece is framed by its length, so ("ab","c") and
//                            ("a","bc") differ. hex() ends it: 64 hex digits.
//   messageKey(message)      the message as the message list shows it: subject,
//                            content type, character set, body and attachment paths
//   destinationList(text)    the destination addresses of a mailout text (items
//                            joined by ",", trimmed and cut as the mailout sends them)
//   listHash(addresses)      the digest of those addresses in their order
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

struct MailMessage;

class ContentDigest {
public:
    ContentDigest();
    ~ContentDigest();
    ContentDigest(const ContentDigest&) = delete;
    ContentDigest& operator=(const ContentDigest&) = delete;
    void add(std::string_view piece);
    std::string hex();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

std::string messageKey(const MailMessage& message);
std::vector<std::string_view> destinationList(std::string_view destinationText);
std::string listHash(const std::vector<std::string_view>& addresses);

} // namespace postvane
