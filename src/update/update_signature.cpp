/*
 * Computes SHA-256 digests of memory and files, builds the text an update signature covers, and
 * checks an Ed25519 signature over it, all through OpenSSL's EVP interface. The download hashes
 * the installer and the archive with sha256FileHex, passes both digests to updateSignedText, and
 * hands the result, the key and the signature to verifyUpdateSignature. Any decode or library
 * failure there counts as a rejected update. OpenSSL contexts and keys sit in unique_ptrs with
 * custom deleters, so every early return frees them.
 */
#include "update_signature.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <openssl/evp.h>
#include <unistd.h>

#include "data/settings_access.h"

namespace postvane {
namespace {

// Raw Ed25519 public keys are 32 bytes and signatures 64.
constexpr std::size_t kEd25519KeyBytes = 32;
constexpr std::size_t kEd25519SignatureBytes = 64;

struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;
using PublicKey = std::unique_ptr<EVP_PKEY, KeyFree>;

// Each byte becomes two lower-case digits, high nibble first: 0x3f gives "3f".
std::string toLowerHex(const unsigned char* bytes, unsigned length) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned i = 0; i < length; ++i) {
        hex += kHexDigits[bytes[i] >> 4];
        hex += kHexDigits[bytes[i] & 0x0f];
    }
    return hex;
}

bool isBase64Character(char character) {
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
           (character >= '0' && character <= '9') || character == '+' || character == '/';
}

// Strict base64 with padding: nullopt for anything else, so a mangled key or
// signature can never decode to something that happens to verify.
std::optional<std::string> decodeBase64(std::string_view text) {
    // The length must be a multiple of 4. Up to two trailing '=' count as padding, and every other
    // character must be in the alphabet, so an '=' in the middle is rejected.
    if (text.empty() || text.size() % 4 != 0)
        return std::nullopt;
    std::size_t padding = 0;
    while (padding < 2 && text[text.size() - 1 - padding] == '=')
        ++padding;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!isBase64Character(text[i]))
            return std::nullopt;
    }
    // EVP_DecodeBlock writes 3 bytes per 4 characters, padding included, hence the padding is
    // subtracted: "QQ==" decodes to length 3, minus 2, giving 1 byte.
    std::string decoded(text.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                       reinterpret_cast<const unsigned char*>(text.data()),
                                       static_cast<int>(text.size()));
    if (length < 0)
        return std::nullopt;
    decoded.resize(std::size_t(length) - padding);
    return decoded;
}

std::string_view trimmed(std::string_view text) {
    // Strips spaces, tabs, CR and LF left by INI lines; an all-blank text becomes empty, which
    // decodeBase64 rejects.
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::string sha256Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    // For SHA-256 OpenSSL reports 32 bytes, so the hex text is 64 characters.
    return toLowerHex(digest, length);
}

std::optional<std::string> sha256FileHex(const std::string& path) {
    // Reads in 64 KiB pieces and retries reads interrupted by a signal. A read error, a null
    // context or a failed digest step gives nullopt, and the descriptor is closed on every path
    // once opened.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    DigestContext context(EVP_MD_CTX_new());
    bool ok = context && EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) == 1;
    char buffer[65536];
    while (ok) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // A read of 0 is end of file and counts as success; a negative read is an error.
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        ok = EVP_DigestUpdate(context.get(), buffer, std::size_t(got)) == 1;
    }
    ::close(descriptor);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned length = 0;
    if (!ok || EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return std::nullopt;
    return toLowerHex(digest, length);
}

std::string updateSignedText(std::string_view programName, const UpdateInfo& info,
                             std::string_view installerDigest, std::string_view archiveDigest) {
    std::string text;
    // Every value is followed by LF, so two script lines give nine lines: six values, "2", then
    // the two lines.
    const auto addLine = [&text](std::string_view line) {
        text += line;
        text += '\n';
    };
    for (const std::string_view line : {programName, std::string_view(info.version),
                                        installerDigest, archiveDigest,
                                        std::string_view(info.stub),
                                        std::string_view(info.location)})
        addLine(line);
    addLine(std::to_string(info.updateLines.size()));
    for (const std::string& line : info.updateLines)
        addLine(line);
    return text;
}

bool verifyUpdateSignature(std::string_view publicKeyBase64, std::string_view signatureBase64,
                           std::string_view signedText) {
    // Both inputs are trimmed and must decode to exactly 32 and 64 bytes before OpenSSL sees them.
    const std::optional<std::string> keyBytes = decodeBase64(trimmed(publicKeyBase64));
    const std::optional<std::string> signature = decodeBase64(trimmed(signatureBase64));
    if (!keyBytes || keyBytes->size() != kEd25519KeyBytes || !signature ||
        signature->size() != kEd25519SignatureBytes)
        return false;
    const PublicKey key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(keyBytes->data()),
        keyBytes->size()));
    const DigestContext context(EVP_MD_CTX_new());
    // Ed25519 signs the whole message in one pass, so init takes no digest type and
    // EVP_DigestVerify gets the full signed text in a single call.
    if (!key || !context ||
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(
               context.get(), reinterpret_cast<const unsigned char*>(signature->data()),
               signature->size(), reinterpret_cast<const unsigned char*>(signedText.data()),
               signedText.size()) == 1;
}

std::string readUpdateKey(const std::string& settingsPath) {
    // A whitespace-only setting counts as empty; a non-empty key is returned untrimmed, because
    // verifyUpdateSignature trims it later.
    std::string key = readSetting(settingsPath, kSettingsSection, kUpdateKeySetting);
    if (trimmed(key).empty())
        return kDefaultUpdateKey;
    return key;
}

} // namespace postvane
