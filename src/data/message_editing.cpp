/*
 * Puts the message editor's data rules into functions that need no window: the draft a new message
 * starts from, how body and template files are read, and how an edited copy is written back into
 * an account. Files pass through readBoundedFile, which gives nullopt for any reported problem.
 * bodyWriteFor decides, from three flags, whether the stored body bytes are kept, re-encoded or
 * need a question first. inexactBodyQuestion builds the text of that question.
 */
#include "data/message_editing.h"

#include "data/message_attachments.h"
#include "lang/program_text.h"
#include "platform/file_system.h"
#include "platform/input_file.h"

#include <algorithm>
#include <utility>

namespace postvane {
namespace {

// The input-file rules: a regular file of bounded size; a pipe chosen by
// mistake is refused at once instead of blocking the window.
std::optional<std::string> readBoundedFile(const std::string& path) {
    InputFile file = readInputFile(path, kMaximumBodyFile);
    // Every InputFileProblem, whatever its kind, is treated as "cannot read".
    if (file.problem != InputFileProblem::None)
        return std::nullopt;
    return std::move(file.bytes);
}

} // namespace

bool isHtmlContentType(std::string_view type) {
    constexpr std::string_view kHtml = "text/html";
    return type.size() == kHtml.size() &&
           std::equal(type.begin(), type.end(), kHtml.begin(), [](char left, char right) {
               // Only the left side is lowered; kHtml is already lower case. "Text/HTML" matches,
               // but "text/html; charset=utf-8" does not, because its length differs.
               return (left >= 'A' && left <= 'Z' ? char(left - 'A' + 'a') : left) == right;
           });
}

const char* contentTypeFor(bool html) {
    return html ? "text/html" : "text/plain";
}

MailMessage newMessageDraft(const ProgramSettings& settings) {
    MailMessage draft;
    if (!settings.messageTemplate.empty())
        draft.Body = readBoundedFile(settings.messageTemplate.str()).value_or(std::string());
    // Only the setting value 2 selects HTML; every other value gives plain text.
    draft.ContentType = contentTypeFor(settings.contentType == 2);
    draft.CharacterSet = settings.characterSet.view();
    return draft;
}

std::optional<std::string> readBodyFile(const std::string& path) {
    std::optional<std::string> bytes = readBoundedFile(path);
    if (bytes)
        std::replace(bytes->begin(), bytes->end(), '\0', ' ');
    return bytes;
}

std::size_t storeEditedMessage(Account& account, std::optional<std::size_t> target,
                               const MailMessage& edited) {
    // A missing or out-of-range index makes a new message, taken to be the last one in Messages
    // after addMessage.
    if (!target || *target >= account.Messages.size()) {
        addMessage(account, MailMessage{});
        target = account.Messages.size() - 1;
    }
    MailMessage& message = account.Messages[*target];
    message.Subject = edited.Subject.view();
    // Normalises the type to one of the two known values, so an unknown type is stored as
    // "text/plain".
    message.ContentType = contentTypeFor(isHtmlContentType(edited.ContentType.view()));
    message.CharacterSet = edited.CharacterSet.view();
    message.Body = edited.Body;
    message.Attachments = trimAttachmentList(edited.Attachments);
    return *target;
}

BodyWrite bodyWriteFor(const BodyEditState& state) {
    // An untouched body keeps its exact stored bytes even when they could not be decoded.
    if (!state.edited && !state.characterSetChanged)
        return BodyWrite::KeepStoredBytes;
    return state.decodedExactly ? BodyWrite::EncodeShownText : BodyWrite::AskFirst;
}

std::string inexactBodyQuestion(std::string_view characterSet, std::size_t undecodable) {
    const std::string text = replacePlaceholder(ProgramText("MSG_BODYINEXACT"), "charset",
                                                std::string(characterSet));
    return replacePlaceholder(text, "count", std::to_string(undecodable));
}

} // namespace postvane
