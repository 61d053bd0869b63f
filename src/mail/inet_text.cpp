/*
 * Looks up the built-in English texts of the SMTP client by number in a fixed table, and lets
 * InetText prefer a language provider's text over them. replacePlaceholder fills names such as
 * %server% in the result.
 */
#include "mail/inet_text.h"

#include "lang/text_providers.h"

#include <array>

namespace postvane {
namespace {

struct InetEntry {
    int number;
    std::string_view text;
};

constexpr std::array<InetEntry, 12> kInetTexts{{
    {kInetSent, "Sent"},
    {kInetReceived, "Received"},
    {kInetNoResponse, "No response"},
    {kInetNoUserName, "Authentication Error: Account user name was not specified."},
    {kInetNoPassword, "Authentication Error: Account password was not specified."},
    {kInetAuthSuccess, "Authentication successful!"},
    {kInetConnecting, "Connecting to %server%"},
    {kInetConnected, "Connection success!"},
    {kInetAuthType, "Authentication type"},
    {kInetConnectFailed, "Failed to connect to %server%. Server or port invalid or unreachable."},
    {kInetAuthUnsupported, "Authentication type not supported."},
    {kInetNoCredentials, "No user name or password supplied for authentication."},
}};

const InetEntry* findEntry(int number) {
    for (const InetEntry& entry : kInetTexts)
        if (entry.number == number)
            return &entry;
    return nullptr;
}

} // namespace

std::string_view inetDefaultText(int number) {
    const InetEntry* entry = findEntry(number);
    return entry ? entry->text : std::string_view();
}

std::string InetText(int number) {
    std::string text = InetProviderText(number);
    // An empty provider text counts as missing, so a language file cannot blank out a built-in
    // text.
    if (text.empty())
        text = inetDefaultText(number);
    return text;
}

std::string replacePlaceholder(std::string text, std::string_view name, std::string_view value) {
    if (name.empty())
        return text;
    // The search resumes after the inserted value, so a value that contains the name is not
    // replaced again. An empty name is refused above because it would match at every position and
    // the loop would never end.
    for (std::size_t at = text.find(name); at != std::string::npos;
         at = text.find(name, at + value.size()))
        text.replace(at, name.size(), value);
    return text;
}

} // namespace postvane
