// dkim_signer: DKIM signatures (relaxed/relaxed, SHA-256) over the messages of a
// mailout, with OpenSSL.
//
//   DkimKey::load(path, problem)
//          the private key of a PEM file (read with the bounds of input_file.h;
//          a key protected by a pass phrase is refused, never asked for): RSA of
//          at least 1024 bits, or Ed25519. nullopt with the problem otherwise.
//   DkimKey::algorithm()        "rsa-sha256" or "ed25519-sha256"
//   DkimKey::publicRecord()     the DNS TXT text that publishes the key
//                               ("v=DKIM1; k=rsa; p=...")
//   dkimBodyHash(body)          base64 SHA-256 of the relaxed body; `body` is the
//                               message body as sent, lines ending in CR LF, before
//                               dot-stuffing
//   relaxedHeaderField(field)   "name:value" CR LF in relaxed form (name in lower
//                               case, folds removed, blank runs as one blank)
//   dkimSignedNames(fields)     the names (lower case, ":"-joined) of the header
//                               fields a signature covers: From, To, Subject, Date,
//                               Message-ID, MIME-Version, Content-Type,
//                               List-Unsubscribe, List-Unsubscribe-Post - those
//                               present, in that order
//   dkimSignatureField(key, domain, selector, fields, bodyHash, when)
//          the folded "DKIM-Signature: ..." field for a header made of `fields`
//          (each a complete field, folds included, no final CR LF); "" when
//          OpenSSL cannot sign
// A DkimKey is used by one thread at a time; the functions are pure otherwise.
#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct evp_pkey_st;

namespace postvane {

enum class DkimKeyProblem { None, Unreadable, NotAKey, TooWeak, Unsupported };

class DkimKey {
public:
    static std::optional<DkimKey> load(const std::string& path, DkimKeyProblem& problem);

    const char* algorithm() const;
    std::string publicRecord() const;
    evp_pkey_st* handle() const { return m_key.get(); }
    bool isEd25519() const { return m_ed25519; }

private:
    struct Free {
        void operator()(evp_pkey_st* key) const;
    };
    DkimKey(evp_pkey_st* key, bool ed25519) : m_key(key), m_ed25519(ed25519) {}

    std::unique_ptr<evp_pkey_st, Free> m_key;
    bool m_ed25519 = false;
};

std::string dkimBodyHash(std::string_view body);
std::string relaxedHeaderField(std::string_view field);
std::string dkimSignedNames(const std::vector<std::string>& fields);
std::string dkimSignatureField(const DkimKey& key, std::string_view domain,
                               std::string_view selector, const std::vector<std::string>& fields,
                               std::string_view bodyHash, std::time_t when);

} // namespace postvane
