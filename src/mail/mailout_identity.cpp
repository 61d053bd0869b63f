/*
 * Builds the digests that identify a mailout: ContentDigest wraps an OpenSSL SHA-256 context held
 * in a hidden State, which frees it with the digest. Pieces go in with their length in front, and
 * hex() finalizes, so a digest takes its pieces and then one hex() call. messageKey and listHash
 * each feed one such digest, listHash over the addresses destinationList cuts from a text.
 */
#include "mail/mailout_identity.h"

#include "data/account.h"
#include "mail/mailout_destinations.h"

#include <openssl/evp.h>

#include <array>
#include <cstdint>

namespace postvane {

struct ContentDigest::State {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    ~State() { EVP_MD_CTX_free(context); }
};

ContentDigest::ContentDigest() : m_state(std::make_unique<State>()) {
    EVP_DigestInit_ex(m_state->context, EVP_sha256(), nullptr);
}

ContentDigest::~ContentDigest() = default;

void ContentDigest::add(std::string_view piece) {
    // The length goes first as 8 bytes, lowest byte first: a 3-byte piece is preceded by 03 and
    // seven zero bytes.
    std::array<unsigned char, 8> length{};
    std::uint64_t size = piece.size();
    for (unsigned char& byte : length) {
        byte = static_cast<unsigned char>(size & 0xFF);
        size >>= 8;
    }
    EVP_DigestUpdate(m_state->context, length.data(), length.size());
    EVP_DigestUpdate(m_state->context, piece.data(), piece.size());
}

std::string ContentDigest::hex() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_DigestFinal_ex(m_state->context, digest.data(), &size);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned int index = 0; index < size; ++index) {
        text += kDigits[digest[index] >> 4];
        text += kDigits[digest[index] & 0x0F];
    }
    return text;
}

std::string messageKey(const MailMessage& message) {
    ContentDigest digest;
    digest.add(message.Subject.view());
    digest.add(message.ContentType.view());
    digest.add(message.CharacterSet.view());
    digest.add(message.Body);
    digest.add(message.Attachments);
    return digest.hex();
}

std::vector<std::string_view> destinationList(std::string_view destinationText) {
    DestinationCursor cursor(destinationText);
    std::vector<std::string_view> addresses;
    addresses.reserve(cursor.count());
    // position starts at 1 and each nextView advances it, so this runs count() times; an empty
    // text yields one empty address.
    while (cursor.position() <= cursor.count())
        addresses.push_back(cursor.nextView());
    return addresses;
}

std::string listHash(const std::vector<std::string_view>& addresses) {
    ContentDigest digest;
    for (const std::string_view address : addresses)
        digest.add(address);
    return digest.hex();
}

} // namespace postvane
