#include "mail/inet_text.h"

#include <array>

namespace postvane {
namespace {

struct InetEntry {
    int number;
    std::string_view key;
    std::string_view text;
};

constexpr std::array<InetEntry, 12> kInetTexts{{
    {kInetSent, "LIB_INET_SENT", "Sent"},
    {kInetReceived, "LIB_INET_RECV", "Received"},
    {kInetNoResponse, "LIB_INET_NONE", "No response"},
    {kInetNoUserName, "LIB_INET_AUTHERR1",
     "Authentication Error: Account user name was not specified."},
    {kInetNoPassword, "LIB_INET_AUTHERR2",
     "Authentication Error: Account password was not specified."},
    {kInetAuthSuccess, "LIB_INET_AUTHSUCCESS", "Authentication successful!"},
    {kInetConnecting, "LIB_INET_CONNECT1", "Connecting to %server%"},
    {kInetConnected, "LIB_INET_CONNECT2", "Connection success!"},
    {kInetAuthType, "LIB_INET_AUTHTYPE", "Authentication type"},
    {kInetConnectFailed, "LIB_INET_EMAILERR1",
     "Failed to connect to %server%. Server or port invalid or unreachable."},
    {kInetAuthUnsupported, "LIB_INET_EMAILERR2", "Authentication type not supported."},
    {kInetNoCredentials, "LIB_INET_EMAILERR3",
     "No user name or password supplied for authentication."},
}};

const InetEntry* findEntry(int number) {
    for (const InetEntry& entry : kInetTexts)
        if (entry.number == number)
            return &entry;
    return nullptr;
}

// The language's own text for the number; "" while no language replaces it.
std::string languageText(int) {
    return {};
}

} // namespace

std::string_view inetDefaultText(int number) {
    const InetEntry* entry = findEntry(number);
    return entry ? entry->text : std::string_view();
}

std::string_view inetTextKey(int number) {
    const InetEntry* entry = findEntry(number);
    return entry ? entry->key : std::string_view();
}

std::string InetText(int number) {
    std::string text = languageText(number);
    if (text.empty())
        text = inetDefaultText(number);
    return text;
}

std::string replacePlaceholder(std::string text, std::string_view name, std::string_view value) {
    if (name.empty())
        return text;
    for (std::size_t at = text.find(name); at != std::string::npos;
         at = text.find(name, at + value.size()))
        text.replace(at, name.size(), value);
    return text;
}

} // namespace postvane
