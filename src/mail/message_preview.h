// message_preview: a message as one recipient of the account's list will get it -
// for the message editor's preview, which steps through the recipients.
//
//   previewMessage(account, message, tagText, fields, number)
//          recipient `number` (from 1) of the account's address list, with its
//          fields from `fields` (may be null): the subject and body with the
//          placeholders filled in (mailout_merge.h), the body read as text
//          (message_body_text.h) with the tag text after it as a plain-text
//          message carries it, and the List-Unsubscribe header lines the
//          recipient's copy carries. `number` is clamped to the list; an empty
//          list previews for no address (count 0). `missing` names a placeholder
//          that names no field (the mailout would refuse to start).
// Reads the store; any thread.
#pragma once

#include "data/account.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace postvane {

class FieldStore;

struct MessagePreview {
    std::size_t number = 0; // from 1; 0 when the list is empty
    std::size_t count = 0;
    std::string address;
    std::string subject;
    std::string body; // UTF-8 text, "\n" line breaks
    std::string tagText;
    std::vector<std::string> unsubscribeHeaders;
    std::string missing;
};

MessagePreview previewMessage(const Account& account, const MailMessage& message,
                              std::string_view tagText, FieldStore* fields, std::size_t number);

} // namespace postvane
