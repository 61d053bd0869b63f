#include "mail/mailout_text.h"

#include "lang/program_text.h"

namespace postvane {

std::string fillPlaceholder(std::string text, std::string_view name, std::string_view value) {
    return replacePlaceholder(text, name, value);
}

std::string fillPlaceholder(std::string text, std::string_view name, std::uint64_t number) {
    return replacePlaceholder(text, name, std::to_string(number));
}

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

} // namespace postvane
