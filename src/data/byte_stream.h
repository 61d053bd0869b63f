// byte_stream: explicit little-endian writing and bounded reading of the binary
// data files. Records are written and read field by field through these two
// types, never by copying a C++ struct.
//
//   ByteWriter          appends bytes, 8/16/32-bit little-endian integers and
//                       NUL-terminated texts to a std::string it owns
//   ByteReader          reads from a view it does not own; every read checks the
//                       bytes left first and returns false (or nullopt) without
//                       moving when there are too few, so no read ever goes past
//                       the end
//     take(n)           the next n bytes, or nullopt
//     takeText()        the bytes up to the next NUL (the NUL is consumed), or
//                       nullopt when no NUL follows
//     takeRest()        everything left
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace postvane {

class ByteWriter {
public:
    void reserve(std::size_t size) { m_bytes.reserve(size); }
    void putU8(std::uint8_t value) { m_bytes.push_back(char(value)); }
    void putU16(std::uint16_t value) {
        putU8(std::uint8_t(value));
        putU8(std::uint8_t(value >> 8));
    }
    void putU32(std::uint32_t value) {
        putU16(std::uint16_t(value));
        putU16(std::uint16_t(value >> 16));
    }
    void putBytes(std::string_view bytes) { m_bytes.append(bytes); }
    // The text up to its first NUL, then one NUL.
    void putText(std::string_view text) {
        m_bytes.append(text.substr(0, text.find('\0')));
        m_bytes.push_back('\0');
    }
    std::size_t size() const { return m_bytes.size(); }
    std::string& bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t remaining() const { return m_bytes.size() - m_position; }
    bool atEnd() const { return remaining() == 0; }

    std::optional<std::string_view> take(std::size_t count) {
        if (count > remaining())
            return std::nullopt;
        const std::string_view part = m_bytes.substr(m_position, count);
        m_position += count;
        return part;
    }
    std::optional<std::string_view> takeText() {
        const std::size_t end = m_bytes.find('\0', m_position);
        if (end == std::string_view::npos)
            return std::nullopt;
        const std::string_view text = m_bytes.substr(m_position, end - m_position);
        m_position = end + 1;
        return text;
    }
    std::string_view takeRest() {
        const std::string_view rest = m_bytes.substr(m_position);
        m_position = m_bytes.size();
        return rest;
    }
    bool getU8(std::uint8_t& value) {
        const auto part = take(1);
        if (!part)
            return false;
        value = std::uint8_t((*part)[0]);
        return true;
    }
    bool getU16(std::uint16_t& value) {
        const auto part = take(2);
        if (!part)
            return false;
        value = std::uint16_t(byteAt(*part, 0) | byteAt(*part, 1) << 8);
        return true;
    }
    bool getU32(std::uint32_t& value) {
        const auto part = take(4);
        if (!part)
            return false;
        value = byteAt(*part, 0) | byteAt(*part, 1) << 8 | byteAt(*part, 2) << 16 |
                byteAt(*part, 3) << 24;
        return true;
    }

private:
    static std::uint32_t byteAt(std::string_view part, std::size_t index) {
        return std::uint32_t(std::uint8_t(part[index]));
    }

    std::string_view m_bytes;
    std::size_t m_position = 0;
};

} // namespace postvane
