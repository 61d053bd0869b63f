/*
 * Turns a TransferResult into the message-box text shown after a paste, import or export, and
 * records invalid entries as they are found. The report picks its heading by kind and success. It
 * adds a skipped-entries line only for paste and import, and on failure appends a description
 * chosen by the kind of failure.
 */
#include "data/address_transfer.h"

#include "lang/program_text.h"
#include "platform/codepage.h"
#include "platform/file_reader.h"

namespace postvane {
namespace {

constexpr std::size_t kErrorDescriptionLength = 127;

std::string failureDescription(const TransferResult& result) {
    switch (result.failure) {
    case TransferFailure::FileError:
        return codepage::cut(fs::fileErrorText(result.errorNumber), kErrorDescriptionLength);
    case TransferFailure::NotText:
        return ProgramText("ERR_IMPORT3");
    case TransferFailure::NoValidAddress:
        return ProgramText("ERR_IMPORT2");
    case TransferFailure::None:
        break;
    }
    return {};
}

std::string invalidLinesText(const std::vector<std::size_t>& lines) {
    std::string text;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (index > 0)
            text += ", ";
        if (index == kListedInvalidLines) {
            text += "...";
            break;
        }
        text += std::to_string(lines[index]);
    }
    return text;
}

std::string skippedText(const TransferResult& result) {
    std::string text = replacePlaceholder(ProgramText("MSG_IMPORTSKIP"), "duplicates",
                                          std::to_string(result.duplicates));
    text = replacePlaceholder(text, "invalid", std::to_string(result.invalid));
    if (!result.invalidLines.empty())
        text += "\r\n" + replacePlaceholder(ProgramText("MSG_IMPORTLINES"), "lines",
                                             invalidLinesText(result.invalidLines));
    return text;
}

} // namespace

void noteInvalidEntry(TransferResult& result, std::size_t line) {
    ++result.invalid;
    std::vector<std::size_t>& lines = result.invalidLines;
    // Entries arrive in line order from both the paste and the import, so comparing with the last
    // kept line is enough to keep each line once.
    if (lines.size() <= kListedInvalidLines && (lines.empty() || lines.back() != line))
        lines.push_back(line);
}

std::string transferReportText(TransferKind kind, const TransferResult& result) {
    const bool exporting = kind == TransferKind::Export;
    if (result.succeeded()) {
        std::string text =
            replacePlaceholder(ProgramText(exporting ? "MSG_EXPORTOK" : "MSG_IMPORTOK"), "count",
                               std::to_string(result.count));
        if (!exporting && result.duplicates + result.invalid > 0)
            text += "\r\n" + skippedText(result);
        return text;
    }
    return ProgramText(exporting ? "ERR_EXPORT1" : "ERR_IMPORT1") + "\r\n\r\n" +
           failureDescription(result);
}

} // namespace postvane
