/*
 * Checks key derivation, DES-CBC encryption and Base64 against known results and against bad
 * input. The pieces form a chain: PBKDF2 turns a password and a salt into 8 bytes, these serve as
 * the DES key, and the ciphertext is written as Base64. Fixed expected values catch an error that
 * a round trip would hide when both directions share it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/crypto.h"

namespace {

using engine::crypto::Bytes;
using engine::crypto::CryptoError;

Bytes FromHex(const std::string& hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

Bytes BytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

TEST(Crypto, Pbkdf2MatchesPublishedAndOpensslVectors) {
    // RFC 6070, case 2 (2 iterations), and the store's own parameters from `openssl kdf`.
    EXPECT_EQ(engine::crypto::pbkdf2HmacSha1("password", engine::crypto::bytesOf("salt"), 2, 20),
              FromHex("ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"));
    EXPECT_EQ(engine::crypto::pbkdf2HmacSha1("TestPassw0rd!",
                                             engine::crypto::bytesOf("SaltOf12Char"), 555, 8),
              FromHex("0cbaca8df1944091"));
}

TEST(Crypto, DesCbcPkcs7MatchesOpensslAndRoundTrips) {
    // printf 7 | openssl enc -des-cbc -K 0CBACA8DF1944091 -iv 53616c744f663132 -provider legacy
    //   -provider default | xxd -p
    const Bytes key = FromHex("0cbaca8df1944091");
    // The IV is the first 8 characters of the 12-character salt used above.
    const Bytes iv = BytesOf("SaltOf12");
    const Bytes cipher = engine::crypto::desCbcEncrypt(key, iv, BytesOf("7"));
    EXPECT_EQ(engine::crypto::base64Encode(cipher), "XhGkKmckZYk=");

    for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 16u, 100u}) {
        const Bytes plain(length, static_cast<std::uint8_t>(0xA5));
        const Bytes c = engine::crypto::desCbcEncrypt(key, iv, plain);
        // Padding is always added, 1 to 8 bytes: 7 bytes become 8, but 8 become 16 and an empty
        // input 8.
        EXPECT_EQ(c.size(), (length / 8 + 1) * 8) << length;
        EXPECT_EQ(engine::crypto::desCbcDecrypt(key, iv, c), plain) << length;
    }
}

TEST(Crypto, DesRefusesBadInput) {
    const Bytes key = FromHex("0cbaca8df1944091");
    const Bytes iv = BytesOf("SaltOf12");
    EXPECT_THROW(engine::crypto::desCbcEncrypt(Bytes(7), iv, {}), CryptoError);
    EXPECT_THROW(engine::crypto::desCbcEncrypt(key, Bytes(9), {}), CryptoError);
    EXPECT_THROW(engine::crypto::desCbcDecrypt(key, iv, {}), CryptoError);
    EXPECT_THROW(engine::crypto::desCbcDecrypt(key, iv, Bytes(12)), CryptoError);
    // A wrong key leaves garbage whose padding does not check.
    const Bytes cipher = engine::crypto::desCbcEncrypt(key, iv, BytesOf("coinQuantity"));
    // Fixed values keep this repeatable: a wrong key can by chance leave valid padding, about once
    // in 256.
    EXPECT_THROW(engine::crypto::desCbcDecrypt(FromHex("0123456789abcdef"), iv, cipher),
                 CryptoError);
    // A key of the right length is refused too if DES encryption with it undoes itself.
    EXPECT_THROW(engine::crypto::desCbcEncrypt(FromHex("0101010101010101"), iv, {}), CryptoError);
}

TEST(Crypto, Base64IsStandardAndStrict) {
    // The bytes fb ff give the six-bit groups 62, 63 and 60, so they cover + and /, where Base64
    // variants differ.
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="}};
    for (const auto& [plain, text] : vectors) {
        EXPECT_EQ(engine::crypto::base64Encode(engine::crypto::bytesOf(plain)), text);
        EXPECT_EQ(engine::crypto::base64Decode(text), BytesOf(plain));
    }
    // Refused are missing or misplaced padding, whitespace, the URL alphabet's - and text after
    // the padding.
    for (const char* bad : {"Zg", "Zg=", "Zm9v\n", "Zm 9v", "Zm9-", "Z===", "Zg==Zg=="})
        EXPECT_THROW(engine::crypto::base64Decode(bad), CryptoError) << bad;
}

}  // namespace
