// Helpers shared by the language tests: a scratch folder and UTF-16 LE language
// files made from UTF-8 text.
#pragma once

#include "support/scratch_folder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace postvane::testing {

using ::test_support::ScratchFolder;


// UTF-8 text (characters of the basic plane) as UTF-16 LE bytes, without a mark.
inline std::string utf16le(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = std::uint8_t(utf8[i]);
        std::uint32_t code = byte;
        std::size_t length = 1;
        if (byte >= 0xE0) {
            code = byte & 0x0Fu;
            length = 3;
        } else if (byte >= 0xC0) {
            code = byte & 0x1Fu;
            length = 2;
        }
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (std::uint8_t(utf8[i + k]) & 0x3Fu);
        out += char(code & 0xFF);
        out += char(code >> 8);
        i += length;
    }
    return out;
}

// A language file's bytes: the FF FE mark and the UTF-16 LE text.
inline std::string languageFile(const std::string& utf8) {
    return "\xFF\xFE" + utf16le(utf8);
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace postvane::testing
