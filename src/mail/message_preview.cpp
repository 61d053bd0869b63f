/*
 * Builds the editor's preview of one recipient's copy. It picks the address from the account's
 * list and fills placeholders through MailoutMerge with that address's field values. It then
 * decodes the body to text and rebuilds the List-Unsubscribe lines the way composeHeader adds
 * them.
 */
#include "mail/message_preview.h"

#include "data/field_store.h"
#include "data/message_body_text.h"
#include "data/text_list.h"
#include "mail/mailout_merge.h"
#include "mail/mime_content.h"

#include <algorithm>
#include <optional>

namespace postvane {

MessagePreview previewMessage(const Account& account, const MailMessage& message,
                              std::string_view tagText, FieldStore* fields, std::size_t number) {
    MessagePreview preview;
    std::vector<std::string_view> addresses;
    // Empty items, as from "a,,b" or a trailing comma, are not recipients and do not count.
    for (const std::string_view item : splitItems(account.Addresses, ','))
        if (!item.empty())
            addresses.push_back(item);
    preview.count = addresses.size();
    if (preview.count > 0) {
        // Example: with three addresses, number 0 previews the first and number 5 the third.
        preview.number = std::clamp<std::size_t>(number, 1, preview.count);
        preview.address = std::string(addresses[preview.number - 1]);
    }
    const std::vector<std::string> columns =
        fields ? fields->columns(account.Name.view()) : std::vector<std::string>();
    const MailoutMerge merge(account, message, columns);
    preview.missing = merge.missingName();
    std::optional<FieldValues> values;
    // Values are looked up only with both a store and an address; otherwise fillFor gets null.
    if (fields && !preview.address.empty())
        values = fields->values(account.Name.view(), preview.address);
    PersonalCopy copy;
    merge.fillFor(preview.address, values ? &*values : nullptr, copy);
    preview.subject = copy.subject;
    preview.body = decodeBody(copy.message.Body, copy.message.CharacterSet.str()).text;
    // "." stands for no tag text, as readablePart also treats it.
    if (tagText != ".")
        preview.tagText = std::string(tagText);
    if (const std::string unsubscribe = listUnsubscribeValue(copy.mailing); !unsubscribe.empty()) {
        preview.unsubscribeHeaders.push_back("List-Unsubscribe: " + unsubscribe);
        if (!copy.mailing.UnsubscribeUrl.empty())
            preview.unsubscribeHeaders.push_back(
                "List-Unsubscribe-Post: List-Unsubscribe=One-Click");
    }
    return preview;
}

} // namespace postvane
