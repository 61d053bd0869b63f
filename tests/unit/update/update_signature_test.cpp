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
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + 3);
    EXPECT_EQ(sha256FileHex(folder.write("f.bin", bytes)), sha256Hex(bytes));
    EXPECT_FALSE(sha256FileHex(folder.file("missing")).has_value());
}

TEST(UpdateSignature, SignedTextIsEachPartFollowedByLineFeed) {
    EXPECT_EQ(updateSignedText("PostVane", "1.1", "aa", "bb"), "PostVane\n1.1\naa\nbb\n");
}

TEST(UpdateSignature, VerifiesOnlyTheExactSignedText) {
    const SigningKey key;
    const std::string text = updateSignedText("PostVane", "1.1", sha256Hex("i"), sha256Hex("a"));
    const std::string signature = key.signBase64(text);
    EXPECT_TRUE(verifyUpdateSignature(key.publicKeyBase64(), signature, text));
    EXPECT_TRUE(verifyUpdateSignature(" " + key.publicKeyBase64() + "\r\n", signature, text));

    const std::string otherArchive =
        updateSignedText("PostVane", "1.1", sha256Hex("i"), sha256Hex("b"));
    const std::string otherVersion =
        updateSignedText("PostVane", "1.2", sha256Hex("i"), sha256Hex("a"));
    EXPECT_FALSE(verifyUpdateSignature(key.publicKeyBase64(), signature, otherArchive));
    EXPECT_FALSE(verifyUpdateSignature(key.publicKeyBase64(), signature, otherVersion));
    EXPECT_FALSE(verifyUpdateSignature(SigningKey().publicKeyBase64(), signature, text));
    EXPECT_FALSE(verifyUpdateSignature(kDefaultUpdateKey, signature, text));
}

TEST(UpdateSignature, MalformedKeysAndSignaturesNeverVerify) {
    const SigningKey key;
    const std::string text = "PostVane\n1.1\nx\ny\n";
    const std::string signature = key.signBase64(text);
    const std::string publicKey = key.publicKeyBase64();
    std::string flipped = signature;
    flipped[5] = flipped[5] == 'A' ? 'B' : 'A';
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
    const std::string settings = folder.write("postvane.ini", "[Settings]\r\nUpdateKey=  \r\n");
    EXPECT_EQ(readUpdateKey(settings), kDefaultUpdateKey);
    const SigningKey key;
    folder.write("postvane.ini", "[Settings]\r\nUpdateKey=" + key.publicKeyBase64() + "\r\n");
    EXPECT_EQ(readUpdateKey(settings), key.publicKeyBase64());
}

} // namespace
} // namespace postvane
