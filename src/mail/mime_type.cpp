/*
 * Labels an attachment with a media type by asking libmagic about its bytes and looking up the
 * file name's extension in a fixed table. The extension wins only where libmagic gives nothing
 * usable, or where libmagic names a broad family (a text/ type or application/zip) that the
 * extension narrows. magicType opens, loads and closes its own libmagic handle on each call, so no
 * handle is shared between calls. isMediaType checks the libmagic answer, so a malformed one ends
 * as application/octet-stream.
 */
#include "mail/mime_type.h"

#include <magic.h>

#include <cctype>

namespace postvane {
namespace {

struct Extension {
    const char* extension;
    const char* type;
};

// Types that the bytes alone cannot tell apart (text formats, ZIP-based documents).
constexpr Extension kExtensions[] = {
    {"txt", "text/plain"},
    {"csv", "text/csv"},
    {"htm", "text/html"},
    {"html", "text/html"},
    {"css", "text/css"},
    {"js", "text/javascript"},
    {"json", "application/json"},
    {"xml", "application/xml"},
    {"svg", "image/svg+xml"},
    {"ics", "text/calendar"},
    {"vcf", "text/vcard"},
    {"md", "text/markdown"},
    {"rtf", "application/rtf"},
    {"pdf", "application/pdf"},
    {"zip", "application/zip"},
    {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
    {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
    {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
    {"odt", "application/vnd.oasis.opendocument.text"},
    {"ods", "application/vnd.oasis.opendocument.spreadsheet"},
    {"odp", "application/vnd.oasis.opendocument.presentation"},
    {"epub", "application/epub+zip"},
    {"jar", "application/java-archive"},
    {"doc", "application/msword"},
    {"xls", "application/vnd.ms-excel"},
    {"ppt", "application/vnd.ms-powerpoint"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"mp3", "audio/mpeg"},
    {"mp4", "video/mp4"},
};

// Takes the text after the last dot, lowers it and returns the first table entry that matches.
// "Report.PDF" gives application/pdf, while "a.tar.gz" (extension "gz"), "file." and a name with
// no dot give an empty string.
std::string extensionType(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return {};
    std::string extension(fileName.substr(dot + 1));
    for (char& character : extension)
        character = char(std::tolower(static_cast<unsigned char>(character)));
    for (const Extension& entry : kExtensions)
        if (extension == entry.extension)
            return entry.type;
    return {};
}

// MAGIC_MIME_TYPE makes libmagic answer with the bare type and no charset. The empty string stands
// for any failure to open the handle, load the default database or read the buffer. After a
// successful open the handle is closed on every path.
std::string magicType(std::string_view content) {
    magic_t cookie = magic_open(MAGIC_MIME_TYPE | MAGIC_ERROR);
    if (cookie == nullptr)
        return {};
    std::string type;
    if (magic_load(cookie, nullptr) == 0)
        if (const char* found = magic_buffer(cookie, content.data(), content.size()))
            type = found;
    magic_close(cookie);
    return type;
}

// A "type/subtype" made of token characters only.
bool isMediaType(std::string_view type) {
    // The slash may not be first or last. A second slash fails the separator test below, so
    // "a/b/c" is refused, as are "/b" and "a/".
    const std::size_t slash = type.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == type.size())
        return false;
    for (std::size_t at = 0; at < type.size(); ++at) {
        const unsigned char character = static_cast<unsigned char>(type[at]);
        if (at == slash)
            continue;
        if (character <= 32 || character >= 127 ||
            std::string_view("()<>@,;:\\\"/[]?=").find(char(character)) != std::string_view::npos)
            return false;
    }
    return true;
}

} // namespace

std::string attachmentContentType(std::string_view fileName, std::string_view content) {
    const std::string byContent = magicType(content);
    const std::string byName = extensionType(fileName);
    // The name refines what the bytes say only within the same family.
    const bool textual = byName.starts_with("text/") || byName.ends_with("json") ||
                         byName.ends_with("xml");
    const bool zipped = byName.find("openxmlformats") != std::string::npos ||
                        byName.find("opendocument") != std::string::npos ||
                        byName.ends_with("zip") || byName.ends_with("java-archive");
    // "sheet.xlsx" whose bytes libmagic calls application/zip gives the XLSX type. "notes.csv"
    // read as text/plain gives text/csv. "photo.png" whose bytes are image/jpeg stays image/jpeg,
    // because a different family leaves the content's answer in place.
    if (!byName.empty()) {
        if (byContent.empty() || byContent == "application/octet-stream" ||
            !isMediaType(byContent))
            return byName;
        if (byContent.starts_with("text/") && textual)
            return byName;
        if (byContent == "application/zip" && zipped)
            return byName;
    }
    return isMediaType(byContent) ? byContent : "application/octet-stream";
}

} // namespace postvane
