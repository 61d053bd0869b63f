/*
 * Checks the SHA-256 helpers and the Ed25519 signature over update information. updateSignedText
 * lays out the signed values. verifyUpdateSignature checks a base64 signature of that text against
 * a base64 public key. readUpdateKey takes the key from the settings file or else
 * kDefaultUpdateKey. The tests sign with a fresh SigningKey and change one value at a time to show
 * each change stops verification.
 */
#include "update/update_signature.h"

#include <gtest/gtest.h>

#include "temporary_folder.h"
#include "test_signing.h"

namespace postvane {
namespace {

using testing_support::SigningKey;
using testing_support::TemporaryFolder;

TEST(Sha256, MatchesKnownDigests) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Sha256, OfAFileEqualsTheDigestOfItsBytes) {
    TemporaryFolder folder;
    // i * 7 + 3 wraps into varied byte values, zero bytes among them, so the file digest must
    // cover the raw bytes exactly.
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    EXPECT_EQ(sha256FileHex(folder.write("f.bin", bytes)), sha256Hex(bytes));
    EXPECT_FALSE(sha256FileHex(folder.file("missing")).has_value());
}

UpdateInfo sampleInfo() {
    UpdateInfo info;
    info.stub = "http://updates.example/tsetup.exe";
    info.version = "1.1";
    info.modified = "20260305";
    info.location = "http://updates.example/pv11.zip";
    info.updateLines = {"UNZIP {TEMP}/{ARCHIVE} {APPDIR}", "RUN {APPDIR}/postvane"};
    // Set only to show that the signature field is left out of the signed text.
    info.signature = "not part of the text";
    return info;
}

TEST(UpdateSignature, SignedTextIsEachValueFollowedByLineFeed) {
    // The order is program name, version, installer digest, archive digest, Stub, Location, the
    // number of script lines, then each line, each followed by a line feed. With no lines, the
    // count 0 still appears.
    EXPECT_EQ(updateSignedText("PostVane", sampleInfo(), "aa", "bb"),
              "PostVane\n1.1\naa\nbb\nhttp://updates.example/tsetup.exe\n"
              "http://updates.example/pv11.zip\n2\nUNZIP {TEMP}/{ARCHIVE} {APPDIR}\n"
              "RUN {APPDIR}/postvane\n");
    UpdateInfo noScript = sampleInfo();
    noScript.updateLines.clear();
    EXPECT_TRUE(updateSignedText("PostVane", noScript, "aa", "bb").ends_with("pv11.zip\n0\n"));
}

// Every value that changes what is downloaded, written or run is covered: a
// genuine signature no longer verifies once any of them is changed.
TEST(UpdateSignature, VerifiesOnlyTheExactSignedValues) {
    const SigningKey key;
    const UpdateInfo info = sampleInfo();
    const std::string signature =
        key.signBase64(updateSignedText("PostVane", info, sha256Hex("i"), sha256Hex("a")));
    const auto verifies = [&](const UpdateInfo& changed, const std::string& archive = "a") {
        return verifyUpdateSignature(
            key.publicKeyBase64(), signature,
            updateSignedText("PostVane", changed, sha256Hex("i"), sha256Hex(archive)));
    };
    EXPECT_TRUE(verifies(info));
    // Spaces and a CRLF around the key text are ignored.
    EXPECT_TRUE(verifyUpdateSignature(
        " " + key.publicKeyBase64() + "\r\n", signature,
        updateSignedText("PostVane", info, sha256Hex("i"), sha256Hex("a"))));

    struct Case {
        const char* what;
        void (*change)(UpdateInfo&);
    };
    const Case cases[] = {
        {"version", [](UpdateInfo& i) { i.version = "1.2"; }},
        {"stub", [](UpdateInfo& i) { i.stub = "http://evil.example/tsetup.exe"; }},
        {"location", [](UpdateInfo& i) { i.location = "http://evil.example/pv11.zip"; }},
        {"script line changed", [](UpdateInfo& i) { i.updateLines[1] = "RUN /bin/sh -c evil"; }},
        {"script line added", [](UpdateInfo& i) { i.updateLines.push_back("RUN /tmp/evil"); }},
        {"script line removed", [](UpdateInfo& i) { i.updateLines.pop_back(); }},
        {"script emptied", [](UpdateInfo& i) { i.updateLines.clear(); }},
    };
    for (const Case& c : cases) {
        UpdateInfo changed = info;
        c.change(changed);
        EXPECT_FALSE(verifies(changed)) << c.what;
    }
    // Another archive changes its digest and so the signed text.
    EXPECT_FALSE(verifies(info, "b")) << "other archive";
    const std::string text = updateSignedText("PostVane", info, sha256Hex("i"), sha256Hex("a"));
    // A fresh key pair and the built-in default key both differ from the signing key, so neither
    // verifies.
    EXPECT_FALSE(verifyUpdateSignature(SigningKey().publicKeyBase64(), signature, text));
    EXPECT_FALSE(verifyUpdateSignature(kDefaultUpdateKey, signature, text));
    // Fields that change nothing that is fetched or run may differ.
    UpdateInfo cosmetic = info;
    cosmetic.modified = "20270101";
    cosmetic.signature.clear();
    EXPECT_TRUE(verifies(cosmetic));
}

TEST(UpdateSignature, MalformedKeysAndSignaturesNeverVerify) {
    const SigningKey key;
    const std::string text = "PostVane\n1.1\nx\ny\n";
    const std::string signature = key.signBase64(text);
    const std::string publicKey = key.publicKeyBase64();
    std::string flipped = signature;
    flipped[5] = flipped[5] == 'A' ? 'B' : 'A';
    // A 64-byte signature is 88 base64 characters and a 32-byte key is 44. The cases cover empty
    // texts, a changed character, a signature 4 short or 4 long, a non-base64 character, a
    // 40-character key, 88 padding signs and padding in the middle.
    for (const auto& [keyText, signatureText] : std::vector<std::pair<std::string, std::string>>{
             {publicKey, ""},
             {"", signature},
             {publicKey, flipped},
             {publicKey, signature.substr(0, signature.size() - 4)},
             {publicKey, signature + "AAAA"},
             {publicKey, "*" + signature.substr(1)},
             {publicKey.substr(0, 40), signature},
             {publicKey, std::string(88, '=')},
             {publicKey, signature.substr(0, 10) + "=" + signature.substr(11)}}) {
        EXPECT_FALSE(verifyUpdateSignature(keyText, signatureText, text))
            << keyText << " / " << signatureText;
    }
}

TEST(UpdateSignature, KeyComesFromTheSettingElseTheBuiltInDefault) {
    TemporaryFolder folder;
    EXPECT_EQ(readUpdateKey(folder.file("postvane.ini")), kDefaultUpdateKey);
    // A value of only spaces counts as unset.
    const std::string settings = folder.write("postvane.ini", "[Settings]\r\nUpdateKey=  \r\n");
    EXPECT_EQ(readUpdateKey(settings), kDefaultUpdateKey);
    const SigningKey key;
    // Rewrites the same settings file, so reading settings again sees the new key.
    folder.write("postvane.ini", "[Settings]\r\nUpdateKey=" + key.publicKeyBase64() + "\r\n");
    EXPECT_EQ(readUpdateKey(settings), key.publicKeyBase64());
}

} // namespace
} // namespace postvane
