/*
 * Computes MD5 digests incrementally and builds HMAC-MD5 on top of them. Md5 keeps a four-word
 * chaining state, a running byte count and a 64-byte buffer. update() feeds whole 64-byte blocks
 * to transform() and buffers the tail. final() pads the data, emits the digest and resets the
 * object. HmacMd5Hex chains two Md5 objects, the second hashing the first's digest, and wipes the
 * key-derived buffers before writing hex.
 */
#include "mail/md5.h"

#include <algorithm>
#include <cstring>
#include <string.h>

namespace postvane {
namespace {

// Starting chaining values; the constructor and final() both set m_state to them, so a finished
// object can be reused.
constexpr std::array<std::uint32_t, 4> kInitialState = {0x67452301, 0xefcdab89, 0x98badcfe,
                                                        0x10325476};

// The per-step additive constants: floor(abs(sin(i + 1)) * 2^32).
constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Left-rotation amounts, four per round.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// Callers pass only shifts from kShift, all between 4 and 23, so neither shift amount reaches 32.
constexpr std::uint32_t rotateLeft(std::uint32_t value, int count) {
    return (value << count) | (value >> (32 - count));
}

// bytes[0] becomes the lowest byte, whatever the host's byte order.
std::uint32_t readLittleEndian(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) |
           (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24);
}

constexpr std::size_t kBlockLength = 64;

} // namespace

Md5::Md5() : m_state(kInitialState) {}

// block must hold 64 bytes. Each of 64 steps takes a round-specific mix of b, c and d and adds a,
// a sine constant and one message word picked by a round-specific index. It rotates the sum, adds
// it to b and shifts the words one place. The four results are then added into m_state.
void Md5::transform(const std::uint8_t* block) {
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = readLittleEndian(block + 4 * i);
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int step = 0; step < 64; ++step) {
        const int round = step / 16;
        std::uint32_t mixed = 0;
        int word = 0;
        switch (round) {
        case 0:
            mixed = (b & c) | (~b & d);
            word = step;
            break;
        case 1:
            mixed = (d & b) | (~d & c);
            word = (5 * step + 1) % 16;
            break;
        case 2:
            mixed = b ^ c ^ d;
            word = (3 * step + 5) % 16;
            break;
        default:
            mixed = c ^ (b | ~d);
            word = (7 * step) % 16;
            break;
        }
        const std::uint32_t sum = a + mixed + kSine[step] + words[word];
        a = d;
        d = c;
        c = b;
        b = b + rotateLeft(sum, kShift[round][step % 4]);
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

// m_length % 64 is the number of bytes waiting in m_buffer, so no separate fill count is kept.
// Example: 70 bytes into a new object transform one block and buffer 6. A later 60 bytes complete
// the buffer with 58, transform it and buffer the last 2.
void Md5::update(std::string_view bytes) {
    const auto* input = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t remaining = bytes.size();
    std::size_t buffered = std::size_t(m_length % kBlockLength);
    m_length += remaining;
    if (buffered != 0) {
        const std::size_t take = std::min(remaining, kBlockLength - buffered);
        std::memcpy(m_buffer.data() + buffered, input, take);
        input += take;
        remaining -= take;
        buffered += take;
        if (buffered < kBlockLength)
            return;
        transform(m_buffer.data());
    }
    for (; remaining >= kBlockLength; remaining -= kBlockLength, input += kBlockLength)
        transform(input);
    if (remaining != 0)
        std::memcpy(m_buffer.data(), input, remaining);
}

Md5::Digest Md5::final() {
    // The bit length is taken before the padding passes through update(), which counts it too.
    // Example: with 10 bytes buffered, padLength is 46, and the 54 added bytes end exactly on a
    // block boundary. With 60 buffered, padLength is 60, and the 68 added bytes spill into a
    // second block. The length and each state word go out lowest byte first.
    const std::uint64_t bitLength = m_length * 8;
    // Padding: one 1 bit, zeros up to 56 bytes mod 64, then the bit length.
    std::uint8_t padding[kBlockLength + 8] = {0x80};
    const std::size_t buffered = std::size_t(m_length % kBlockLength);
    const std::size_t padLength = buffered < 56 ? 56 - buffered : 120 - buffered;
    for (int i = 0; i < 8; ++i)
        padding[padLength + i] = std::uint8_t(bitLength >> (8 * i));
    update(std::string_view(reinterpret_cast<const char*>(padding), padLength + 8));

    Digest digest{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = std::uint8_t(m_state[i] >> (8 * j));
    // Clears leftover message bytes and returns the object to its new state, so update() starts a
    // fresh digest.
    explicit_bzero(m_buffer.data(), m_buffer.size());
    m_state = kInitialState;
    m_length = 0;
    return digest;
}

Md5::Digest Md5::digest(std::string_view bytes) {
    Md5 md5;
    md5.update(bytes);
    return md5.final();
}

// A key over 64 bytes is replaced by its 16-byte digest. Either way the block is zero-padded to 64
// bytes and XORed with 0x36 and 0x5C for the two pads. The result is MD5(outer pad, MD5(inner pad,
// message)), written high nibble first.
std::string HmacMd5Hex(std::string_view key, std::string_view message) {
    std::array<std::uint8_t, kBlockLength> block{};
    if (key.size() > kBlockLength) {
        const Md5::Digest hashedKey = Md5::digest(key);
        std::memcpy(block.data(), hashedKey.data(), hashedKey.size());
    } else {
        std::memcpy(block.data(), key.data(), key.size());
    }
    std::array<char, kBlockLength> innerPad{};
    std::array<char, kBlockLength> outerPad{};
    for (std::size_t i = 0; i < kBlockLength; ++i) {
        innerPad[i] = char(block[i] ^ 0x36);
        outerPad[i] = char(block[i] ^ 0x5C);
    }
    Md5 inner;
    inner.update(std::string_view(innerPad.data(), innerPad.size()));
    inner.update(message);
    const Md5::Digest innerDigest = inner.final();
    Md5 outer;
    outer.update(std::string_view(outerPad.data(), outerPad.size()));
    outer.update(
        std::string_view(reinterpret_cast<const char*>(innerDigest.data()), innerDigest.size()));
    const Md5::Digest result = outer.final();
    // The pads are derived from the password: wipe them.
    explicit_bzero(block.data(), block.size());
    explicit_bzero(innerPad.data(), innerPad.size());
    explicit_bzero(outerPad.data(), outerPad.size());

    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * result.size());
    for (std::uint8_t byte : result) {
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0x0F];
    }
    return hex;
}

} // namespace postvane
