// mailing_check: whether an account's unsubscribe and DKIM settings can be used
// - the one rule the mailout (before any connection) and the account options
// page (its check item) both apply. No network look-ups.
//
//   checkMailing(options)   the first problem as a user text ("" when none) and,
//                           when DKIM is configured and usable, its key (read
//                           from the file, which must be a PEM private key: RSA
//                           of at least 1024 bits or Ed25519). Checked in order:
//                           the unsubscribe URL (https), the unsubscribe
//                           address, the DKIM domain and selector (letters,
//                           digits, "-", "_", "."; no dot at either end) with a
//                           key path, then the key itself. DKIM is not
//                           configured when domain, selector and path are empty.
//   mailingStatusText(options)
//                           the check item's text: the problem, else that the
//                           key is ready (with its algorithm), else that no
//                           messages are signed
//   isDkimName(name)        the domain/selector rule above
#pragma once

#include "data/account.h"
#include "mail/dkim_signer.h"

#include <optional>
#include <string>
#include <string_view>

namespace postvane {

struct MailingCheck {
    std::string problem;
    std::optional<DkimKey> key;
};

MailingCheck checkMailing(const MailingOptions& options);
std::string mailingStatusText(const MailingOptions& options);
bool isDkimName(std::string_view name);

} // namespace postvane
