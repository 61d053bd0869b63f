// update_signature: proves that a downloaded installer and archive are the ones
// the maker signed, before anything downloaded may ever be started.
//
// The update information carries "Signature": base64 of an Ed25519 signature
// over the signed text, which holds every value that decides what is
// downloaded, written or run: the program name, the offered "Version", the
// lower-case hex SHA-256 of the installer as downloaded and that of the archive,
// "Stub" (the installer's address), "Location" (the archive's address), the
// number N of install-script lines and the lines "Update1".."UpdateN" themselves
// (after "$key$" references are resolved), each followed by LF. Values never
// hold a line break (they come from INI lines), and the count fixes where the
// script ends, so no two sets of values give the same text. The public key is base64 of its 32 raw bytes, taken from the
// setting "UpdateKey" of section "Settings", else kDefaultUpdateKey. SHA-256 and
// Ed25519 come from OpenSSL.
//
//   sha256Hex(bytes)            lower-case hex digest
//   sha256FileHex(path)         the digest of a file's content; nullopt when it
//                               cannot be read
//   updateSignedText(program, info, installerDigest, archiveDigest)
//                               the signed text for `info` (update_info.h); its
//                               "Signature" value is not part of it
//   verifyUpdateSignature(publicKey, signature, signedText)
//                               true only when both decode (32-byte key, 64-byte
//                               signature, strict base64) and the signature verifies
//   readUpdateKey(settingsPath) the key setting, or kDefaultUpdateKey when empty
#pragma once

#include "update/update_info.h"

#include <optional>
#include <string>
#include <string_view>

namespace postvane {

inline constexpr const char* kUpdateKeySetting = "UpdateKey";
inline constexpr const char* kUpdateSignatureKey = "Signature";
// The public half of the release key; the private half never enters the repository.
inline constexpr const char* kDefaultUpdateKey = "uSInVZkmPBp7i1vdbcnjwp4bsWq8B4iF0PBHw1GQ1dE=";

std::string sha256Hex(std::string_view bytes);
std::optional<std::string> sha256FileHex(const std::string& path);
std::string updateSignedText(std::string_view programName, const UpdateInfo& info,
                             std::string_view installerDigest, std::string_view archiveDigest);
bool verifyUpdateSignature(std::string_view publicKeyBase64, std::string_view signatureBase64,
                           std::string_view signedText);
std::string readUpdateKey(const std::string& settingsPath);

} // namespace postvane
