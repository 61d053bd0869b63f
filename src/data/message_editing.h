// message_editing: what the message editor does to the data, without a window -
// the working copy it starts from, the files it reads, and how its result is
// stored into the account.
//
//   isHtmlContentType(type)      true only for "text/html" (letters compared without
//                                regard to case); every other type is plain text
//   contentTypeFor(html)         "text/html" or "text/plain"
//   newMessageDraft(settings)    a new message: empty subject, the body read from the
//                                "MessageTemplate" file (empty when none is set or it
//                                cannot be read), "text/html" when the "ContentType"
//                                setting is 2 else "text/plain", the "CharacterSet"
//                                setting, no attachments, never sent
//   readBodyFile(path)           the whole file with every NUL byte replaced by a
//                                space; nullopt when it cannot be read or holds more
//                                than kMaximumBodyFile bytes
//   storeEditedMessage(account, target, edited)
//                                writes Subject, ContentType, CharacterSet, Body and
//                                the attachment list (leading and trailing "|"
//                                removed) of `edited` into message `target`, or into
//                                a new message appended first when `target` is
//                                nullopt or does not exist; LastSent is kept. Returns
//                                the index of the stored message.
//   bodyWriteFor(state)          what OK (or Save As) does with the body:
//                                KeepStoredBytes when it was neither edited nor given
//                                another character set (the stored bytes go back
//                                unchanged, whatever they hold); EncodeShownText when
//                                the shown text is the exact reading of the bytes;
//                                AskFirst when the text would be written although the
//                                bytes could not be read exactly - writing it would put
//                                U+FFFD where the unreadable bytes were
//   inexactBodyQuestion(characterSet, undecodable)
//                                the question asked before such a write: names the set
//                                and how many byte sequences could not be read, and
//                                offers saving as shown (Yes), reading the stored bytes
//                                again in another set (No) or going back (Cancel)
#pragma once

#include "data/account.h"
#include "data/settings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace postvane {

// Bodies and templates are read whole into memory; a larger file is refused.
inline constexpr std::size_t kMaximumBodyFile = 64u * 1024 * 1024;

enum class BodyWrite { KeepStoredBytes, EncodeShownText, AskFirst };

struct BodyEditState {
    bool edited = false;              // the body text was changed in the editor
    bool characterSetChanged = false; // another set is chosen than the bytes were read in
    bool decodedExactly = true;       // every stored byte sequence was read
};

bool isHtmlContentType(std::string_view type);
const char* contentTypeFor(bool html);
MailMessage newMessageDraft(const ProgramSettings& settings);
std::optional<std::string> readBodyFile(const std::string& path);
std::size_t storeEditedMessage(Account& account, std::optional<std::size_t> target,
                               const MailMessage& edited);
BodyWrite bodyWriteFor(const BodyEditState& state);
std::string inexactBodyQuestion(std::string_view characterSet, std::size_t undecodable);

} // namespace postvane
