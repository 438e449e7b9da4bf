#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The published algorithms behind the encrypted preference store. Declared here so that game
// code stays platform-free; the definitions live in engine_platform (on Nettle).
namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;

// A failed operation: bad key or IV length, a weak DES key, text that is not Base64, cipher text
// that is not whole blocks, or padding that does not check.
class CryptoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// PBKDF2 with HMAC-SHA1: `length` bytes derived from the password bytes and the salt.
Bytes pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt,
                     unsigned iterations, std::size_t length);

// DES-CBC with PKCS7 padding under one key, its key schedule computed once. Throws CryptoError
// from the constructor for a key that is not 8 bytes or is weak, and from encrypt/decrypt as the
// free functions below do.
class DesCbc {
  public:
    explicit DesCbc(std::span<const std::uint8_t> key);
    ~DesCbc();
    DesCbc(DesCbc&&) noexcept;
    DesCbc& operator=(DesCbc&&) noexcept;

    Bytes encrypt(std::span<const std::uint8_t> iv, std::span<const std::uint8_t> plain) const;
    Bytes decrypt(std::span<const std::uint8_t> iv, std::span<const std::uint8_t> cipher) const;

  private:
    struct Schedule;
    std::unique_ptr<Schedule> schedule_;
};

// DES in CBC mode with PKCS7 padding; key and iv are 8 bytes each. Encryption always adds
// 1 to 8 bytes of padding, so the result is a whole, non-empty number of 8-byte blocks.
Bytes desCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                    std::span<const std::uint8_t> plain);
// The inverse; throws CryptoError when the input is not whole blocks or the padding is wrong.
Bytes desCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                    std::span<const std::uint8_t> cipher);

// Standard Base64: "+" and "/", "=" padding, no line breaks.
std::string base64Encode(std::span<const std::uint8_t> data);
// Strict: throws CryptoError on characters outside the alphabet, blanks, or missing padding.
Bytes base64Decode(std::string_view text);

inline std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace engine::crypto
