// mime_attachment: the boundary and the attachment block of a multipart message,
// both made once per mailout and re-sent unchanged to every destination.
//
//   makeBoundary(message)         "----=_NextPart_" + length of Body as 8 upper-case hex
//                                 digits + "_" + length of the Attachments text likewise
//   attachmentFileName(path)      the text after the last "\" or "/" (the whole path
//                                 when it has neither)
//   attachmentPart(name, content) the part text: its header lines (name quoted, CR/LF
//                                 free), an empty line and the content in base64 lines
//                                 of 64 characters, joined by CR LF, no CR LF at the end
//   encodeAttachment(path)        the part text of the file, "" when the file cannot be
//                                 read, is empty or is refused by input_file.h (not a
//                                 regular file, or above its size limit)
//   addPartToBlock(block, boundary, part)
//                                 appends CR LF, CR LF, "--" boundary, CR LF and the part
//   closeBlock(block, boundary)   appends CR LF, CR LF, "--" boundary "--"
#pragma once

#include "data/account.h"

#include <string>
#include <string_view>

namespace postvane {

std::string makeBoundary(const MailMessage& message);
std::string_view attachmentFileName(std::string_view path);
std::string attachmentPart(std::string_view fileName, std::string_view content);
std::string encodeAttachment(const std::string& path);
void addPartToBlock(std::string& block, std::string_view boundary, std::string_view part);
void closeBlock(std::string& block, std::string_view boundary);

} // namespace postvane
