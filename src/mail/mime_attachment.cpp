/*
 * Builds base64 attachment parts and random MIME boundaries. encodeAttachment reads a file, takes
 * the name after the last path separator, and hands name and bytes to attachmentPart.
 */
#include "mail/mime_attachment.h"

#include "mail/base64.h"
#include "platform/input_file.h"
#include "mail/mime_encoding.h"
#include "mail/mime_type.h"

namespace postvane {

std::string makeBoundary() {
    return "=_pv_" + randomHex(16);
}

std::string_view attachmentFileName(std::string_view path) {
    // Example: "C:\docs\a.pdf" and "docs/a.pdf" both give "a.pdf".
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string attachmentPart(std::string_view fileName, std::string_view content) {
    const std::string type = attachmentContentType(fileName, content);
    std::string part;
    // Capacity estimate for the base64 text, its line breaks and the header fields, so the string
    // seldom regrows.
    part.reserve(content.size() / 3 * 4 + content.size() / 28 + 400 + 6 * fileName.size());
    part += foldedField("Content-Type", type + "; " + parameter("name", fileName)) + "\r\n";
    part += foldedField("Content-Disposition", "attachment; " + parameter("filename", fileName)) +
            "\r\n";
    part += "Content-Transfer-Encoding: base64\r\n";
    part += "\r\n";
    part += Base64Encode(content, 16); // lines of 64 characters
    return part;
}

std::string encodeAttachment(const std::string& path) {
    const InputFile content = readInputFile(path);
    // An unreadable, refused or empty file yields "" rather than a part with no data.
    if (content.bytes.empty())
        return {};
    return attachmentPart(attachmentFileName(path), content.bytes);
}

} // namespace postvane
