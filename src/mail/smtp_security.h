// smtp_security: how a connection to the SMTP server is protected, from the
// account's Secure byte and the server text.
//
//   SmtpSecurity            None (0, plain SMTP), StartTls (1, STARTTLS required before
//                           anything else is sent), ImplicitTls (2, TLS from the first
//                           byte). The values are the stored Secure byte.
//   securityOfByte(secure)  the security a stored byte means; a value other than 0..2
//                           means None (the byte itself is kept as it is)
//   defaultPort(security)   25, 587 or 465
//   SmtpEndpoint            host, port and security of one connection
//   parseServerEndpoint(server, secure)
//                           "smtps://host[:port]" -> ImplicitTls, "smtp+starttls://
//                           host[:port]" -> StartTls (the prefix in any case), any
//                           other text -> securityOfByte(secure). The rest is read as
//                           parseServerText reads it, except that a missing port (or
//                           one reading as 0) is defaultPort(security).
//   serverTextSecurity(server)
//                           the security a prefix in the server text chooses, nullopt
//                           when it has none (an account page follows this)
//   securityChoiceFor(server, choice)
//                           the account page's security choice (1 none, 2 STARTTLS,
//                           3 TLS) once `server` is typed: the one its prefix asks
//                           for, else `choice` unchanged
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace postvane {

enum class SmtpSecurity : std::uint8_t { None = 0, StartTls = 1, ImplicitTls = 2 };

struct SmtpEndpoint {
    std::string host;
    int port = 25;
    SmtpSecurity security = SmtpSecurity::None;
};

SmtpSecurity securityOfByte(std::uint8_t secure);
int defaultPort(SmtpSecurity security);
SmtpEndpoint parseServerEndpoint(std::string_view server, std::uint8_t secure);
std::optional<SmtpSecurity> serverTextSecurity(std::string_view server);
int securityChoiceFor(std::string_view server, int choice);

} // namespace postvane
