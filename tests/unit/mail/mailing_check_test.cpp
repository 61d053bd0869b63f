// The unsubscribe and DKIM check shared by the mailout and the account options:
// each setting's problem, and keys of every kind read from real PEM files.
#include "lang/program_text.h"
#include "mail/mailing_check.h"
#include "mail/mailout_text.h"
#include "mailout_test_support.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>

namespace postvane {
namespace {

using test::ScratchFolder;
using test::writeFile;

// A fresh key of the given kind as a PEM file (unencrypted PKCS#8).
void writeKey(const std::string& path, EVP_PKEY* key) {
    // PEM_write_PrivateKey with no cipher and no password writes the key unencrypted. The key is
    // freed once written, so callers pass a freshly generated key and do not use it afterwards.
    ASSERT_NE(key, nullptr);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr), 1);
    std::fclose(file);
    EVP_PKEY_free(key);
}

class MailingCheckTest : public ::testing::Test {
protected:
    // Runs once before the suite's tests. It writes one file per key kind, including a 512-bit RSA
    // key and a P-256 EC key, plus a file that is not a key at all.
    static void SetUpTestSuite() {
        writeKey(folder().file("ed25519.pem"), EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
        writeKey(folder().file("rsa2048.pem"),
                 EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", std::size_t(2048)));
        writeKey(folder().file("rsa512.pem"),
                 EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", std::size_t(512)));
        writeKey(folder().file("ec.pem"), EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
        writeFile(folder().file("text.pem"), "not a key\n");
    }
    // A function-local static creates the folder on first use and keeps it for the whole suite.
    // The static SetUpTestSuite and every test therefore see the same files.
    static ScratchFolder& folder() {
        static ScratchFolder scratch;
        return scratch;
    }
    // Options with DKIM domain example.org, selector "news" and the given key file, and with both
    // unsubscribe settings empty.
    static MailingOptions dkim(const std::string& keyFile) {
        return {"", "", "example.org", "news", folder().file(keyFile)};
    }
};

TEST_F(MailingCheckTest, EachSettingHasItsProblem) {
    struct Case {
        MailingOptions options;
        const char* problemKey; // nullptr: usable
        const char* placeholder;
        std::string value;
    };
    const std::string missing = folder().file("missing.pem");
    // The MailingOptions fields in these cases are unsubscribe URL, unsubscribe address, DKIM
    // domain, selector and key path. An http URL is refused where https is accepted. A domain
    // without a selector, a leading dot or a selector with a blank gives the plain ERR_SENDDKIM,
    // ahead of the missing key file's ERR_SENDDKIMREAD.
    const Case cases[] = {
        {{}, nullptr, "", ""},
        {{"https://example.org/u?id=1", "leave@example.org", "", "", ""}, nullptr, "", ""},
        {{"http://example.org/u", "", "", "", ""}, "ERR_SENDUNSUBURL", "url",
         "http://example.org/u"},
        {{"", "not an address", "", "", ""}, "ERR_SENDUNSUBMAIL", "addr", "not an address"},
        {{"", "", "example.org", "", ""}, "ERR_SENDDKIM", "", ""},
        {{"", "", ".example.org", "news", missing}, "ERR_SENDDKIM", "", ""},
        {{"", "", "example.org", "news sel", missing}, "ERR_SENDDKIM", "", ""},
        {dkim("missing.pem"), "ERR_SENDDKIMREAD", "file", missing},
        {dkim("text.pem"), "ERR_SENDDKIMKEY", "file", folder().file("text.pem")},
        {dkim("rsa512.pem"), "ERR_SENDDKIMWEAK", "file", folder().file("rsa512.pem")},
        {dkim("ec.pem"), "ERR_SENDDKIMTYPE", "file", folder().file("ec.pem")},
        {dkim("ed25519.pem"), nullptr, "", ""},
        {dkim("rsa2048.pem"), nullptr, "", ""},
    };
    for (const Case& entry : cases) {
        const MailingCheck check = checkMailing(entry.options);
        std::string expected;
        // The expected text is the program text alone when the case names no placeholder.
        // Otherwise it is that text with the placeholder filled by the case's value, such as the
        // key file path.
        if (entry.problemKey != nullptr)
            expected = *entry.placeholder == '\0'
                           ? ProgramText(entry.problemKey)
                           : fillPlaceholder(ProgramText(entry.problemKey), entry.placeholder,
                                             entry.value);
        EXPECT_EQ(check.problem, expected) << entry.options.DkimKeyPath;
        // A key comes back only when the check passes and a key file was named. The empty options
        // and the unsubscribe-only case therefore give no key.
        EXPECT_EQ(check.key.has_value(),
                  entry.problemKey == nullptr && !entry.options.DkimKeyPath.empty());
    }
}

TEST_F(MailingCheckTest, TheStatusNamesTheAlgorithmOrTheProblem) {
    // The status shows DKIM as off for empty options and names ed25519-sha256 or rsa-sha256 by key
    // kind. A refused key shows the same text the check gives as its problem.
    EXPECT_EQ(mailingStatusText({}), ProgramText("UI_DKIMOFF"));
    EXPECT_EQ(mailingStatusText(dkim("ed25519.pem")),
              fillPlaceholder(ProgramText("UI_DKIMREADY"), "algorithm", "ed25519-sha256"));
    EXPECT_EQ(mailingStatusText(dkim("rsa2048.pem")),
              fillPlaceholder(ProgramText("UI_DKIMREADY"), "algorithm", "rsa-sha256"));
    EXPECT_EQ(mailingStatusText(dkim("rsa512.pem")),
              fillPlaceholder(ProgramText("ERR_SENDDKIMWEAK"), "file", folder().file("rsa512.pem")));
}

} // namespace
} // namespace postvane
