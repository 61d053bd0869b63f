// mime_type: the content type an attachment is labelled with.
//
//   attachmentContentType(fileName, content)
//          what libmagic finds in the bytes; where the bytes only say "some
//          text", "some ZIP archive" or nothing, the file name's extension
//          decides among the common office, web and media types
//          (.docx, .csv, .svg, .json ...); "application/octet-stream" when
//          neither knows. Always a valid "type/subtype" token.
// Opens its own libmagic handle per call; safe from any thread.
#pragma once

#include <string>
#include <string_view>

namespace postvane {

std::string attachmentContentType(std::string_view fileName, std::string_view content);

} // namespace postvane
