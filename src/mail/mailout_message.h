// mailout_message: the message a mailout sends, when it is not one of the account's.
//
//   defaultTestMessage(characterSet)
//          the test message of a test mailout without a selected message, built
//          from the text MSG_TEST2: the subject is the part before its first "|",
//          the body the part after it; content type "text/plain"; the given
//          character set. Never stored.
//   currentUtcTime()
//          the UTC clock now, as the LastSent record holds it
#pragma once

#include "data/account.h"

#include <string_view>

namespace postvane {

MailMessage defaultTestMessage(std::string_view characterSet);
SystemTime currentUtcTime();

} // namespace postvane
