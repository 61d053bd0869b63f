// smtp_auth: choosing the authentication method and running the AUTH exchange.
//
//   chooseAuthMethod(login, helloReply)
//                        the method for the account's Auth byte: 0 looks up "AUTH="
//                        (else "AUTH ") in the whole EHLO/HELO reply and takes
//                        CRAM-MD5, then PLAIN, then LOGIN - or no authentication when
//                        nothing is announced or the user name or password is empty;
//                        1 none; 2, 3, 4 that method when user name and password are
//                        set. Failure carries the InetText number to log: 124 (no
//                        supported method announced, or an unknown Auth byte) or 125
//                        (explicit method without user name or password).
//   authMechanismName(method)
//                        "LOGIN", "PLAIN", "CRAM-MD5"; "" for none
//   smtpAuthenticate(session, method, userName, password, log)
//                        runs AUTH LOGIN / AUTH PLAIN / AUTH CRAM-MD5 and is true when
//                        the final reply is 2xx ("Authentication successful!" logged).
//                        Method none succeeds at once without sending. User name,
//                        password and the answers are logged as "********". A CRAM-MD5
//                        challenge is decoded leniently (base64.h: Base64Decode, so a
//                        trailing blank or missing padding does no harm); one that
//                        decodes to more than kMaxChallengeLength bytes is cancelled
//                        with "*" and fails.
#pragma once

#include "mail/smtp_session.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace postvane {

inline constexpr std::size_t kMaxChallengeLength = 300;
inline constexpr std::string_view kMaskedCredentials = "********";

struct SmtpAuthChoice {
    std::optional<SmtpAuthMethod> method; // nullopt: the connection must fail
    int failureText = 0;                  // InetText number to log when it fails
};

SmtpAuthChoice chooseAuthMethod(const SmtpLogin& login, std::string_view helloReply);
std::string_view authMechanismName(SmtpAuthMethod method);
bool smtpAuthenticate(SmtpSession& session, SmtpAuthMethod method, std::string_view userName,
                      std::string_view password, SmtpLog log);

} // namespace postvane
