/*
 * Turns byte counts into readable text and computes the size a message is listed with. messageSize
 * adds the body length to the current size of every attached file, read through
 * attachmentFileSize. sizeText chooses bytes, KB or MB and takes the unit words from the language
 * table.
 */
#include "data/message_size.h"

#include "data/text_list.h"
#include "lang/program_text.h"
#include "platform/file_system.h"

namespace postvane {

std::string sizeText(std::uint64_t bytes) {
    constexpr std::uint64_t kKilobyte = 1024;
    constexpr std::uint64_t kMegabyte = 1024 * 1024;
    if (bytes < kKilobyte)
        return std::to_string(bytes) + " " + ProgramText("UI_SIZE1");
    const bool megabytes = bytes >= kMegabyte;
    const std::uint64_t unit = megabytes ? kMegabyte : kKilobyte;
    // Tenths rounded half up, written with a "." whatever the process locale is.
    const std::uint64_t tenths = bytes / unit * 10 + ((bytes % unit) * 10 + unit / 2) / unit;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " " +
           ProgramText(megabytes ? "UI_SIZE3" : "UI_SIZE2");
}

std::uint64_t attachmentFileSize(const std::string& path) {
    const std::int64_t size = fs::fileSize(path);
    // Zero is returned for a failed or negative size as well as for an empty file.
    return size > 0 ? std::uint64_t(size) : 0;
}

std::uint64_t messageSize(const MailMessage& message) {
    // With an empty body, attachments are not counted either.
    if (message.Body.empty())
        return 0;
    std::uint64_t size = message.Body.size();
    if (!message.Attachments.empty())
        forEachItem(message.Attachments, '|', [&](std::string_view path) {
            size += attachmentFileSize(std::string(path));
        });
    return size;
}

} // namespace postvane
