/*
 * Applies RC4 in place. A key schedule shuffles a 256-entry permutation using the key bytes
 * cyclically, then each data byte is XORed with the next keystream byte, so applying the same key
 * twice restores the input.
 */
#include "proplist/rc4.h"

#include <array>
#include <cstdint>
#include <utility>

namespace postvane {

void rc4Apply(std::string& bytes, std::string_view key) {
    // An empty key would make key.size() zero in the modulo below, so the bytes are returned
    // untouched.
    if (key.empty())
        return;
    std::array<std::uint8_t, 256> state;
    for (int i = 0; i < 256; ++i)
        state[i] = static_cast<std::uint8_t>(i);
    std::uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
        j = static_cast<std::uint8_t>(j + state[i] +
                                      static_cast<std::uint8_t>(key[i % key.size()]));
        std::swap(state[i], state[j]);
    }
    std::uint8_t i = 0;
    j = 0;
    for (char& byte : bytes) {
        i = static_cast<std::uint8_t>(i + 1);
        j = static_cast<std::uint8_t>(j + state[i]);
        std::swap(state[i], state[j]);
        const std::uint8_t k = state[static_cast<std::uint8_t>(state[i] + state[j])];
        byte = static_cast<char>(static_cast<std::uint8_t>(byte) ^ k);
    }
}

} // namespace postvane
