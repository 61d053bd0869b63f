// test_signing: an Ed25519 key pair made with OpenSSL for the update tests, and
// signatures of the update text with it (what the maker's release step does).
//
//   SigningKey::signBase64(text)     the signature of any text
//   SigningKey::signUpdate(program, info, installer, archive)
//                                    the "Signature" value for update information
//                                    `info` offering these installer and archive
//                                    bytes: it covers the version, both digests,
//                                    Stub, Location and every install-script line
#pragma once

#include "update/update_signature.h"

#include <memory>
#include <openssl/evp.h>
#include <string>
#include <string_view>

namespace postvane::testing_support {

inline std::string base64(std::string_view bytes) {
    std::string encoded(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                       reinterpret_cast<const unsigned char*>(bytes.data()),
                                       static_cast<int>(bytes.size()));
    encoded.resize(std::size_t(length));
    return encoded;
}

class SigningKey {
public:
    SigningKey() {
        EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY* key = nullptr;
        if (context && EVP_PKEY_keygen_init(context) == 1)
            EVP_PKEY_keygen(context, &key);
        EVP_PKEY_CTX_free(context);
        m_key.reset(key);
    }

    // Base64 of the 32 raw public-key bytes, as the "UpdateKey" setting holds it.
    std::string publicKeyBase64() const {
        unsigned char raw[32];
        std::size_t length = sizeof raw;
        EVP_PKEY_get_raw_public_key(m_key.get(), raw, &length);
        return base64(std::string_view(reinterpret_cast<const char*>(raw), length));
    }

    std::string signBase64(std::string_view text) const {
        unsigned char signature[64];
        std::size_t length = sizeof signature;
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_key.get());
        EVP_DigestSign(context, signature, &length,
                       reinterpret_cast<const unsigned char*>(text.data()), text.size());
        EVP_MD_CTX_free(context);
        return base64(std::string_view(reinterpret_cast<const char*>(signature), length));
    }

    std::string signUpdate(std::string_view programName, const UpdateInfo& info,
                           std::string_view installer, std::string_view archive) const {
        return signBase64(
            updateSignedText(programName, info, sha256Hex(installer), sha256Hex(archive)));
    }

private:
    struct KeyFree {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };
    std::unique_ptr<EVP_PKEY, KeyFree> m_key;
};

} // namespace postvane::testing_support
