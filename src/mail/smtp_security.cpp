/*
 * Decides host, port and protection of an SMTP connection: a scheme prefix in the server text,
 * matched without regard to case, overrides the stored Secure byte, and a port that is absent or
 * reads as 0 is replaced by the default for the chosen protection.
 */
#include "mail/smtp_security.h"

#include "mail/smtp_session.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace postvane {
namespace {

struct SchemePrefix {
    std::string_view text;
    SmtpSecurity security;
};

constexpr std::array<SchemePrefix, 2> kSchemePrefixes{{
    {"smtps://", SmtpSecurity::ImplicitTls},
    {"smtp+starttls://", SmtpSecurity::StartTls},
}};

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    // Only text is lowered, so each prefix in kSchemePrefixes must be written in lower case.
    for (std::size_t at = 0; at < prefix.size(); ++at)
        if (std::tolower(static_cast<unsigned char>(text[at])) != prefix[at])
            return false;
    return true;
}

const SchemePrefix* prefixOf(std::string_view server) {
    for (const SchemePrefix& prefix : kSchemePrefixes)
        if (startsWithIgnoringCase(server, prefix.text))
            return &prefix;
    return nullptr;
}

bool hasPort(std::string_view server) {
    const std::size_t colon = server.find(':');
    // "host:", "host:0" and "host:abc" all count as having no port.
    return colon != std::string_view::npos && std::atol(std::string(server.substr(colon + 1)).c_str()) != 0;
}

} // namespace

SmtpSecurity securityOfByte(std::uint8_t secure) {
    return secure <= std::uint8_t(SmtpSecurity::ImplicitTls) ? SmtpSecurity(secure) : SmtpSecurity::None;
}

int defaultPort(SmtpSecurity security) {
    switch (security) {
    case SmtpSecurity::StartTls: return 587;
    case SmtpSecurity::ImplicitTls: return 465;
    case SmtpSecurity::None: break;
    }
    return kSmtpPort;
}

SmtpEndpoint parseServerEndpoint(std::string_view server, std::uint8_t secure) {
    SmtpSecurity security = securityOfByte(secure);
    if (const SchemePrefix* prefix = prefixOf(server)) {
        security = prefix->security;
        server.remove_prefix(prefix->text.size());
    }
    const SmtpServerAddress address = parseServerText(server);
    return {address.host, hasPort(server) ? address.port : defaultPort(security), security};
}

std::optional<SmtpSecurity> serverTextSecurity(std::string_view server) {
    const SchemePrefix* prefix = prefixOf(server);
    return prefix ? std::optional(prefix->security) : std::nullopt;
}

int securityChoiceFor(std::string_view server, int choice) {
    // Maps None, StartTls and ImplicitTls (0..2) to the page's choices 1..3.
    if (const auto security = serverTextSecurity(server))
        return int(*security) + 1;
    return choice;
}

} // namespace postvane
