/*
 * Builds key derivation, DES in CBC mode and Base64 on the Nettle library. A DesCbc expands its
 * key once in the constructor and can then handle many messages, each with its own iv; the free
 * DES functions make one for a single call. Input that breaks a size or format rule ends in a
 * CryptoError, and results come back in new buffers.
 */
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/pbkdf2.h>

#include "engine/crypto.h"

namespace engine::crypto {

namespace {

constexpr std::size_t kBlock = DES_BLOCK_SIZE;

// The iv is copied into a chain array of one block: a longer one would overrun it, a shorter one
// would leave its end unset.
void checkIv(std::span<const std::uint8_t> iv) {
    if (iv.size() != kBlock) throw CryptoError("DES iv must be 8 bytes");
}

}  // namespace

Bytes pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt,
                     unsigned iterations, std::size_t length) {
    if (iterations == 0) throw CryptoError("PBKDF2 needs at least one iteration");
    Bytes out(length);
    pbkdf2_hmac_sha1(password.size(), reinterpret_cast<const std::uint8_t*>(password.data()),
                     iterations, salt.size(), salt.data(), length, out.data());
    return out;
}

struct DesCbc::Schedule {
    des_ctx ctx;
};

DesCbc::DesCbc(std::span<const std::uint8_t> key) : schedule_(std::make_unique<Schedule>()) {
    if (key.size() != DES_KEY_SIZE) throw CryptoError("DES key must be 8 bytes");
    // Parity bits are ignored; a weak key is refused as other DES implementations refuse it.
    if (!des_set_key(&schedule_->ctx, key.data())) throw CryptoError("weak DES key");
}

// These are defaulted here because Schedule is complete only in this file, and unique_ptr needs
// the full type to delete it.
DesCbc::~DesCbc() = default;
DesCbc::DesCbc(DesCbc&&) noexcept = default;
DesCbc& DesCbc::operator=(DesCbc&&) noexcept = default;

Bytes DesCbc::encrypt(std::span<const std::uint8_t> iv, std::span<const std::uint8_t> plain) const {
    checkIv(iv);
    // Padding is added even when the length already fits, so decrypt can rely on finding it: 5
    // bytes get 3 bytes of value 3, while 8 bytes get 8 more and become 16.
    const std::size_t pad = kBlock - plain.size() % kBlock;
    Bytes buffer(plain.begin(), plain.end());
    buffer.insert(buffer.end(), pad, static_cast<std::uint8_t>(pad));
    std::uint8_t chain[kBlock];
    // Nettle updates the chain in place as it goes, so it works on a copy and the caller's iv
    // stays unchanged.
    std::copy(iv.begin(), iv.end(), chain);
    cbc_encrypt(&schedule_->ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), kBlock, chain,
                buffer.size(), buffer.data(), buffer.data());
    return buffer;
}

Bytes DesCbc::decrypt(std::span<const std::uint8_t> iv,
                      std::span<const std::uint8_t> cipher) const {
    checkIv(iv);
    // Encrypt produces at least one block, so an empty text cannot be its output; refusing it also
    // keeps buffer.back() below valid.
    if (cipher.empty() || cipher.size() % kBlock != 0)
        throw CryptoError("cipher text is not a whole number of 8-byte blocks");
    Bytes buffer(cipher.size());
    std::uint8_t chain[kBlock];
    std::copy(iv.begin(), iv.end(), chain);
    cbc_decrypt(&schedule_->ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), kBlock, chain,
                cipher.size(), buffer.data(), cipher.data());
    // The last byte tells how many bytes to remove, and that many bytes at the end must all hold
    // the same value: an ending of 3 3 3 drops three bytes.
    const std::size_t pad = buffer.back();
    if (pad == 0 || pad > kBlock) throw CryptoError("padding is invalid");
    for (std::size_t i = buffer.size() - pad; i < buffer.size(); ++i)
        if (buffer[i] != pad) throw CryptoError("padding is invalid");
    buffer.resize(buffer.size() - pad);
    return buffer;
}

Bytes desCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                    std::span<const std::uint8_t> plain) {
    return DesCbc(key).encrypt(iv, plain);
}

Bytes desCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                    std::span<const std::uint8_t> cipher) {
    return DesCbc(key).decrypt(iv, cipher);
}

std::string base64Encode(std::span<const std::uint8_t> data) {
    // Four characters for each started group of three bytes, padding included: 4 bytes give 8
    // characters. The raw encoder adds no closing zero, so the size is exact.
    std::string out(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
    base64_encode_raw(out.data(), data.size(), data.data());
    return out;
}

Bytes base64Decode(std::string_view text) {
    // Nettle's decoder skips blanks and tolerates missing padding; the stored format has neither,
    // so anything else is a tampered text.
    if (text.size() % 4 != 0) throw CryptoError("Base64 text length is not a multiple of 4");
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
        if (!ok) throw CryptoError("invalid character in Base64 text");
    }
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    // Sized for the largest result; the decoder then sets length to the real count. "TWE="
    // reserves 3 bytes and yields 2, hence the resize at the end.
    Bytes out(BASE64_DECODE_LENGTH(text.size()));
    std::size_t length = out.size();
    if (!base64_decode_update(&ctx, &length, out.data(), text.size(), text.data()) ||
        !base64_decode_final(&ctx))
        throw CryptoError("invalid Base64 text");
    out.resize(length);
    return out;
}

}  // namespace engine::crypto
