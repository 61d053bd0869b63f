// inet_text: the numbered texts of the SMTP client ("Sent", "No response",
// "Connecting to %server%" ...), which a language file may replace.
//
//   InetText(number)          the text of the current language (through the
//                             language provider, lang/text_providers) when it is not
//                             empty, else the built-in English default; "" for a
//                             number without a default
//   inetDefaultText(number)   the built-in English default only ("" when unknown)
//   replacePlaceholder(text, name, value)
//                             every occurrence of `name` (e.g. "%server%") replaced
// Reads only read-only tables; safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace postvane {

// The numbers the SMTP client uses.
enum InetTextNumber : int {
    kInetSent = 100,
    kInetReceived = 101,
    kInetNoResponse = 102,
    kInetNoUserName = 110,
    kInetNoPassword = 111,
    kInetAuthSuccess = 112,
    kInetConnecting = 120,
    kInetConnected = 121,
    kInetAuthType = 122,
    kInetConnectFailed = 123,
    kInetAuthUnsupported = 124,
    kInetNoCredentials = 125,
};

std::string InetText(int number);
std::string_view inetDefaultText(int number);
std::string replacePlaceholder(std::string text, std::string_view name, std::string_view value);

} // namespace postvane
