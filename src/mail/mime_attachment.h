// mime_attachment: the attachment parts of a message, each encoded once per
// mailout and re-sent unchanged to every destination.
//
//   makeBoundary()                a random MIME boundary ("=_pv_" and 32 hex
//                                 digits); "=_" cannot occur in base64 or
//                                 quoted-printable text
//   attachmentFileName(path)      the text after the last "\" or "/" (the whole path
//                                 when it has neither)
//   attachmentPart(name, content) the part: Content-Type (by content and extension,
//                                 mime_type) with name=, Content-Disposition
//                                 attachment with filename= (RFC 2231 for non-ASCII
//                                 or long names), Content-Transfer-Encoding base64,
//                                 an empty line and the base64 lines of 64
//                                 characters; CR LF joined, no CR LF at the end.
//                                 No Content-ID: nothing refers to the part.
//   encodeAttachment(path)        the part of the file, "" when the file cannot be
//                                 read, is empty or is refused by input_file.h (not a
//                                 regular file, or above its size limit)
#pragma once

#include <string>
#include <string_view>

namespace postvane {

std::string makeBoundary();
std::string_view attachmentFileName(std::string_view path);
std::string attachmentPart(std::string_view fileName, std::string_view content);
std::string encodeAttachment(const std::string& path);

} // namespace postvane
