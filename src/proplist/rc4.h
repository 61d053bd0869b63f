// rc4: the RC4 (ARCFOUR) stream cipher used for property list values that carry a
// storage key text. The same call enciphers and deciphers.
//
//   rc4Apply(bytes, key)   XORs `bytes` in place with the keystream of `key`; the key
//                          schedule uses the key bytes repeated over its 256
//                          positions. An empty key leaves the bytes unchanged.
#pragma once

#include <string>
#include <string_view>

namespace postvane {

void rc4Apply(std::string& bytes, std::string_view key);

} // namespace postvane
