#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/crypto.h"

// The encrypted layer under UplayerPrefs: E and D of key names and values.
//
// E(text) = Base64(S || DES-CBC-PKCS7(key, iv = S[0..8), UTF-8 of text)), where S is the salt's
// UTF-8 bytes and the key the first 8 bytes of PBKDF2-HMAC-SHA1(password, S, 555). E is
// deterministic, which is what makes lookup by enciphered key name work. D takes as salt the first
// bytes of the decoded text (as many as the configured salt has) and derives the key from them.
//
// The DES key is derived once per password and salt and reused; the stored bytes do not depend on
// it being cached.
class EncryptedPrefsStore {
  public:
    using Bytes = engine::crypto::Bytes;
    // The DES-CBC-PKCS7 encipher step (cipher under the derived key, iv, plain); it may throw.
    // Replaced only to provoke a failing encipherment.
    using BlockEncipher = Bytes (*)(const engine::crypto::DesCbc& des, const Bytes& iv,
                                    const Bytes& plain);

    static constexpr unsigned kIterations = 555;

    // The pair in force until the game's pair is handed over.
    void SetDefaultPair(std::string password, std::string salt);
    // Hands over the game's pair and marks the layer configured.
    void SetPasswordAndSalt(std::string password, std::string salt);
    bool configured() const { return configured_; }
    // Back to an unconfigured process (tests start from it).
    void ForgetConfiguration();

    // E(text), or none after logging "Encrypt Exception: <description>".
    std::optional<std::string> Encrypt(std::string_view text);
    // E(key name), remembered per pair: names come from a small catalogue and E is
    // deterministic, so a write enciphers only its value.
    std::optional<std::string> EncryptName(std::string_view name);
    // D(stored); on failure logs "Decrypt Exception: <description>" and returns `stored` itself.
    std::string Decrypt(std::string_view stored);

    // A stored name that is standard Base64 of at least 16 bytes (a salt and one cipher block), as
    // every name E writes is, whatever the pair; the plain entries of other features are not.
    static bool LooksEnciphered(std::string_view storedName);

    // Logs "Set Your Own Password & Salt!!!" while unconfigured; every operation calls it first.
    void WarnIfUnconfigured() const;

    void SetBlockEncipher(BlockEncipher encipher);
    // How many PBKDF2 runs this layer has made (the key cache keeps it at one per pair).
    int derivations() const { return derivations_; }

  private:
    const std::string& password() const { return configured_ ? password_ : defaultPassword_; }
    const std::string& salt() const { return configured_ ? salt_ : defaultSalt_; }
    // The cipher under the key of the pair in force, derived on first use of that pair.
    const engine::crypto::DesCbc& PairCipher();

    std::string password_, salt_;
    std::string defaultPassword_, defaultSalt_;
    bool configured_ = false;
    BlockEncipher encipher_ = nullptr;

    std::optional<engine::crypto::DesCbc> cipher_;
    std::string cipherPassword_, cipherSalt_;  // the pair cipher_ was derived from
    int derivations_ = 0;
    std::unordered_map<std::string, std::string> names_;  // for the pair in force
};
