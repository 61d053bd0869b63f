// message_size: byte counts for people, and the size a message is listed with.
//
//   sizeText(bytes)           below 1024 "n bytes"; below 1048576 n/1024 with one
//                             decimal and "KB"; else n/1048576 with one decimal and
//                             "MB" (tenths rounded half up, always a "."); the unit
//                             words are the texts UI_SIZE1, UI_SIZE2 and UI_SIZE3
//   attachmentFileSize(path)  the current size of an attached file; 0 when it is
//                             missing or cannot be read
//   messageSize(message)      the body length plus the sizes of all attached files,
//                             or 0 when the body is empty (attachments not counted)
// Pure apart from reading the language table and the file system; any thread.
#pragma once

#include "data/account.h"

#include <cstdint>
#include <string>

namespace postvane {

std::string sizeText(std::uint64_t bytes);
std::uint64_t attachmentFileSize(const std::string& path);
std::uint64_t messageSize(const MailMessage& message);

} // namespace postvane
