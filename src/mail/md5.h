// md5: MD5 (RFC 1321) and HMAC-MD5 (RFC 2104) for CRAM-MD5 (RFC 2195).
//
//   Md5                 incremental digest: update() any number of times, then final(),
//                       which returns the digest and leaves the object as new
//   Md5::digest(bytes)  the 16-byte digest of one byte string
//   HmacMd5Hex(key, message)
//                       32 lower-case hex digits; a key over 64 bytes is hashed first
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace postvane {

class Md5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    Md5();
    void update(std::string_view bytes);
    Digest final();
    static Digest digest(std::string_view bytes);

private:
    void transform(const std::uint8_t* block);

    std::array<std::uint32_t, 4> m_state{};
    std::uint64_t m_length = 0; // bytes so far
    std::array<std::uint8_t, 64> m_buffer{};
};

std::string HmacMd5Hex(std::string_view key, std::string_view message);

} // namespace postvane
