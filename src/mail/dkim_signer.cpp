/*
 * Builds DKIM signatures with OpenSSL. DkimKey::load reads and vets a PEM private key.
 * dkimBodyHash puts the sent body in relaxed form and hashes it. dkimSignatureField gathers the
 * covered header fields in relaxed form, appends its own DKIM-Signature field with an empty b=
 * tag, signs that text and folds the signature in. The caller computes the body hash first and
 * passes it in as bh=.
 */
#include "mail/dkim_signer.h"

#include "data/blank_text.h"
#include "mail/base64.h"
#include "platform/input_file.h"
#include "mail/mime_encoding.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/sha.h>
#include <openssl/x509.h>

#include <cctype>

namespace postvane {
namespace {

// Refuses any pass phrase: a mailout never stops to ask for one.
int noPassPhrase(char*, int, int, void*) {
    // Returning a length of 0 makes OpenSSL fail to decrypt, so a protected key ends in load as
    // DkimKeyProblem::NotAKey.
    return 0;
}

// Takes the part before the first colon, drops trailing blanks and lower-cases it: "Subject :  Hi"
// gives "subject", and a field without a colon is taken whole.
std::string lowerName(std::string_view field) {
    std::string name(field.substr(0, field.find(':')));
    while (!name.empty() && isBlank(name.back()))
        name.pop_back();
    for (char& character : name)
        character = char(std::tolower(static_cast<unsigned char>(character)));
    return name;
}

std::string sha256Base64(std::string_view data) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
    return Base64Encode(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest), 0);
}

struct FreeContext {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::string sign(const DkimKey& key, std::string_view data) {
    std::unique_ptr<EVP_MD_CTX, FreeContext> context(EVP_MD_CTX_new());
    if (!context)
        return {};
    // Ed25519 signs the SHA-256 hash of the data (RFC 8463); RSA hashes itself.
    unsigned char digest[SHA256_DIGEST_LENGTH];
    std::string_view input = data;
    const EVP_MD* hash = EVP_sha256();
    // For Ed25519 the input becomes the 32-byte digest and no hash is passed to
    // EVP_DigestSignInit, since that key type signs in one shot without a digest of its own.
    if (key.isEd25519()) {
        SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
        input = std::string_view(reinterpret_cast<const char*>(digest), sizeof digest);
        hash = nullptr;
    }
    if (EVP_DigestSignInit(context.get(), nullptr, hash, nullptr, key.handle()) != 1)
        return {};
    // Two calls: the first, with a null buffer, only reports the largest signature length; the
    // second writes the signature and sets its real length, which the resize then keeps.
    std::size_t length = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(input.data());
    if (EVP_DigestSign(context.get(), nullptr, &length, bytes, input.size()) != 1)
        return {};
    std::string signature(length, '\0');
    if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       bytes, input.size()) != 1)
        return {};
    signature.resize(length);
    return Base64Encode(signature, 0);
}

} // namespace

void DkimKey::Free::operator()(evp_pkey_st* key) const {
    EVP_PKEY_free(key);
}

std::optional<DkimKey> DkimKey::load(const std::string& path, DkimKeyProblem& problem) {
    const InputFile file = readInputFile(path);
    if (file.problem != InputFileProblem::None || file.bytes.empty()) {
        problem = DkimKeyProblem::Unreadable;
        return std::nullopt;
    }
    BIO* memory = BIO_new_mem_buf(file.bytes.data(), int(file.bytes.size()));
    EVP_PKEY* key =
        memory ? PEM_read_bio_PrivateKey(memory, nullptr, noPassPhrase, nullptr) : nullptr;
    BIO_free(memory);
    if (key == nullptr) {
        problem = DkimKeyProblem::NotAKey;
        return std::nullopt;
    }
    const int type = EVP_PKEY_get_base_id(key);
    // An RSA key under 1024 bits is TooWeak, and any type other than RSA or Ed25519 (an EC key,
    // for one) is Unsupported.
    if (type == EVP_PKEY_RSA && EVP_PKEY_get_bits(key) < 1024)
        problem = DkimKeyProblem::TooWeak;
    else if (type != EVP_PKEY_RSA && type != EVP_PKEY_ED25519)
        problem = DkimKeyProblem::Unsupported;
    else
        problem = DkimKeyProblem::None;
    if (problem != DkimKeyProblem::None) {
        // A refused key is freed here because no DkimKey takes ownership of it.
        EVP_PKEY_free(key);
        return std::nullopt;
    }
    return DkimKey(key, type == EVP_PKEY_ED25519);
}

const char* DkimKey::algorithm() const {
    return m_ed25519 ? "ed25519-sha256" : "rsa-sha256";
}

std::string DkimKey::publicRecord() const {
    std::string bytes;
    // Ed25519 publishes the raw 32-byte public key, and RSA publishes the DER
    // SubjectPublicKeyInfo, which i2d_PUBKEY allocates and OPENSSL_free releases; either failure
    // gives "".
    if (m_ed25519) {
        std::size_t length = 32;
        bytes.resize(length);
        if (EVP_PKEY_get_raw_public_key(m_key.get(), reinterpret_cast<unsigned char*>(bytes.data()),
                                        &length) != 1)
            return {};
        bytes.resize(length);
    } else {
        unsigned char* der = nullptr;
        const int length = i2d_PUBKEY(m_key.get(), &der);
        if (length <= 0)
            return {};
        bytes.assign(reinterpret_cast<const char*>(der), std::size_t(length));
        OPENSSL_free(der);
    }
    return std::string("v=DKIM1; k=") + (m_ed25519 ? "ed25519" : "rsa") +
           "; p=" + Base64Encode(bytes, 0);
}

// Within each CR LF line, every run of blanks becomes one space and a trailing blank is dropped; a
// bare LF stays inside its line, and a last line without CR LF gets one. Empty lines at the end
// are then removed, and a lone CR LF hashes as empty. Example: "a  b \r\n\r\n\r\n" becomes "a
// b\r\n".
std::string dkimBodyHash(std::string_view body) {
    std::string canonical;
    canonical.reserve(body.size());
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find("\r\n", start);
        if (end == std::string_view::npos)
            end = body.size();
        std::string line;
        for (std::size_t at = start; at < end; ++at) {
            if (isBlank(body[at])) {
                if (line.empty() || line.back() != ' ')
                    line.push_back(' ');
            } else {
                line.push_back(body[at]);
            }
        }
        if (!line.empty() && line.back() == ' ')
            line.pop_back();
        canonical += line + "\r\n";
        start = end + 2;
    }
    while (canonical.ends_with("\r\n\r\n"))
        canonical.resize(canonical.size() - 2);
    if (canonical == "\r\n")
        canonical.clear();
    return sha256Base64(canonical);
}

// Skips the CR and LF of folds, turns each blank run into one space, drops blanks at both ends of
// the value and joins it to the lower-case name with no space around the colon: "Subject:
// Hello\r\n  World" gives "subject:Hello World\r\n".
std::string relaxedHeaderField(std::string_view field) {
    const std::size_t colon = field.find(':');
    std::string value;
    for (std::size_t at = colon == std::string_view::npos ? field.size() : colon + 1;
         at < field.size(); ++at) {
        const char character = field[at];
        if (character == '\r' || character == '\n')
            continue;
        if (isBlank(character)) {
            if (!value.empty() && value.back() != ' ')
                value.push_back(' ');
        } else {
            value.push_back(character);
        }
    }
    if (!value.empty() && value.back() == ' ')
        value.pop_back();
    return lowerName(field) + ":" + value + "\r\n";
}

// Names come out in the order of `covered`, not of the header, and each only once even when its
// field repeats: the fields "To: a", "From: b" and "X-Tag: c" give "from:to".
std::string dkimSignedNames(const std::vector<std::string>& fields) {
    static const char* const covered[] = {"from",         "to",           "subject",
                                          "date",         "message-id",   "mime-version",
                                          "content-type", "list-unsubscribe",
                                          "list-unsubscribe-post"};
    std::string names;
    for (const char* name : covered)
        for (const std::string& field : fields)
            if (lowerName(field) == name) {
                names += (names.empty() ? "" : ":") + std::string(name);
                break;
            }
    return names;
}

std::string dkimSignatureField(const DkimKey& key, std::string_view domain,
                               std::string_view selector, const std::vector<std::string>& fields,
                               std::string_view bodyHash, std::time_t when) {
    const std::string names = dkimSignedNames(fields);
    std::string data;
    std::size_t from = 0;
    while (from < names.size()) {
        std::size_t end = names.find(':', from);
        if (end == std::string::npos)
            end = names.size();
        const std::string name = names.substr(from, end - from);
        for (const std::string& field : fields)
            if (lowerName(field) == name) {
                data += relaxedHeaderField(field);
                break;
            }
        from = end + 1;
    }
    const std::string tags = std::string("v=1; a=") + key.algorithm() +
                             "; c=relaxed/relaxed; d=" + std::string(domain) +
                             "; s=" + std::string(selector) + "; t=" + std::to_string(when) +
                             "; h=" + names + "; bh=" + std::string(bodyHash) + "; b=";
    const std::string unsigned_ = foldedField("DKIM-Signature", tags);
    std::string canonical = relaxedHeaderField(unsigned_);
    canonical.resize(canonical.size() - 2); // the signature's own field has no CR LF
    // The signed text is the covered fields in relaxed form, followed by this field with b= still
    // empty and without its CR LF.
    const std::string signature = sign(key, data + canonical);
    if (signature.empty())
        return {};
    // The signature goes on in lines of at most 78 characters.
    std::string field = unsigned_;
    std::size_t column = field.size() - (field.rfind("\r\n") == std::string::npos
                                             ? 0
                                             : field.rfind("\r\n") + 2);
    std::size_t at = 0;
    while (at < signature.size()) {
        // Folds before a line gets too full; otherwise it fills the line up to kMaxHeaderLine.
        // With a limit of 78, a last line of 70 characters folds at once, and one of 60 first
        // takes 18 signature characters and then folds on the next round.
        if (column >= kMaxHeaderLine - 8) {
            field += "\r\n ";
            column = 1;
        }
        const std::size_t take = std::min(signature.size() - at, kMaxHeaderLine - column);
        field += signature.substr(at, take);
        column += take;
        at += take;
    }
    return field;
}

} // namespace postvane
