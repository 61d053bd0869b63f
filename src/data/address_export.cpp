/*
 * Turns a "," separated address list into export text and writes it to a file. exportText builds
 * the bytes and counts the addresses it writes; exportAddressFile passes them to an atomic file
 * write and turns a failed write into a FileError result.
 */
#include "data/address_export.h"

#include "data/text_list.h"
#include "platform/file_system.h"

#include <cerrno>

namespace postvane {

std::string exportText(std::string_view list, std::string_view headerLine,
                       AddressProgress* progress, std::size_t& count) {
    count = 0;
    const std::size_t items = list.empty() ? 0 : countItems(list, ',');
    if (progress != nullptr)
        progress->setRange(std::int64_t(items));
    std::string bytes;
    // Room for the header and its CR LF, the list's bytes, and two bytes per item for each line's
    // CR LF.
    bytes.reserve(headerLine.size() + list.size() + items * 2 + 2);
    bytes.append(headerLine).append("\r\n");
    if (list.empty())
        return bytes;
    std::size_t lines = 0;
    forEachItem(list, ',', [&](std::string_view address) {
        if (!address.empty()) {
            bytes.append(address).append("\r\n");
            ++count;
        }
        // Every item counts as a line here, empty ones too, so progress reaches the range set from
        // countItems.
        if (progress != nullptr && ++lines % kAddressProgressStep == 0)
            progress->advance(std::int64_t(lines));
    });
    return bytes;
}

TransferResult exportAddressFile(const std::string& path, std::string_view list,
                                 std::string_view headerLine, AddressProgress* progress) {
    TransferResult result;
    const std::string bytes = exportText(list, headerLine, progress, result.count);
    if (path.empty() || !fs::writeFileAtomically(path, bytes, fs::FileMode::Public)) {
        result.failure = TransferFailure::FileError;
        // An empty path reports ENOENT without touching the file system; otherwise the errno left
        // by the failed write.
        result.errorNumber = path.empty() ? ENOENT : errno;
        // After a failed write no addresses count as written, even though the text was built.
        result.count = 0;
    }
    return result;
}

} // namespace postvane
