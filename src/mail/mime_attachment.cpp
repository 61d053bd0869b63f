#include "mail/mime_attachment.h"

#include "mail/base64.h"
#include "platform/input_file.h"
#include "mail/mime_header.h"

#include <cstdint>
#include <cstdio>

namespace postvane {
namespace {

std::string hex8(std::size_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(std::uint32_t(value)));
    return text;
}

} // namespace

std::string makeBoundary(const MailMessage& message) {
    return "----=_NextPart_" + hex8(message.Body.size()) + "_" + hex8(message.Attachments.size());
}

std::string_view attachmentFileName(std::string_view path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string attachmentPart(std::string_view fileName, std::string_view content) {
    const std::string name = headerValue(fileName);
    const std::string quoted = quotedValue(fileName);
    std::string part;
    part.reserve(content.size() / 3 * 4 + content.size() / 24 + 300 + 3 * name.size());
    part += "Content-Type: application/octet-stream;\r\n";
    part += "        name=" + quoted + "\r\n";
    part += "Content-transfer-encoding: base64\r\n";
    part += "Content-Disposition: attachment;\r\n";
    part += "        filename=" + quoted + "\r\n";
    part += "Content-Id: " + name + "\r\n";
    part += "\r\n";
    part += Base64Encode(content, 16);
    return part;
}

std::string encodeAttachment(const std::string& path) {
    const InputFile content = readInputFile(path);
    if (content.bytes.empty())
        return {};
    return attachmentPart(attachmentFileName(path), content.bytes);
}

void addPartToBlock(std::string& block, std::string_view boundary, std::string_view part) {
    block.append("\r\n\r\n--").append(boundary).append("\r\n").append(part);
}

void closeBlock(std::string& block, std::string_view boundary) {
    block.append("\r\n\r\n--").append(boundary).append("--");
}

} // namespace postvane
