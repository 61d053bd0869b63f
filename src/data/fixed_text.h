// fixed_text: a fixed-width, NUL-terminated text field of a stored record.
//
// FixedText<N> holds at most N-1 bytes followed by NUL bytes, exactly as the
// field is laid out in the data files. assign() cuts longer values to N-1 bytes
// without splitting a character of the active code page; the whole field is
// zero-filled first, so the stored bytes after the text are always zero.
#pragma once

#include "platform/codepage.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace postvane {

template <std::size_t N> class FixedText {
    static_assert(N >= 1);

public:
    static constexpr std::size_t kWidth = N;
    static constexpr std::size_t kMaxLength = N - 1;

    FixedText() = default;
    FixedText(std::string_view text) { assign(text); }

    void assign(std::string_view text) {
        m_bytes.fill(0);
        const std::size_t length = codepage::cutLength(text, kMaxLength);
        if (length > 0) // an empty view may carry a null pointer
            std::memcpy(m_bytes.data(), text.data(), length);
    }
    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    void clear() { m_bytes.fill(0); }

    std::string_view view() const { return std::string_view(m_bytes.data(), length()); }
    std::string str() const { return std::string(view()); }
    const char* c_str() const { return m_bytes.data(); }
    std::size_t length() const { return ::strnlen(m_bytes.data(), N); }
    bool empty() const { return m_bytes[0] == '\0'; }

    // The raw field, for the file formats (read and written byte for byte).
    const std::array<char, N>& bytes() const { return m_bytes; }
    // Fills the field from stored bytes; the last byte is forced to NUL.
    void setBytes(const char* stored) {
        std::memcpy(m_bytes.data(), stored, N);
        m_bytes[N - 1] = '\0';
    }

    bool operator==(const FixedText&) const = default;

private:
    std::array<char, N> m_bytes{};
};

} // namespace postvane
