/*
 * Turns preference names and values into base64 text holding the salt followed by DES-CBC
 * ciphertext, and back again. The key comes from the password and salt through PBKDF2; PairCipher
 * keeps the resulting cipher until the pair changes, and EncryptName keeps finished names.
 * Whatever changes the pair or the encipher step must also drop those names, since they would no
 * longer match. Encrypt and Decrypt catch failures and log them: the first then returns nothing,
 * the second its input.
 */
#include "core/encrypted_prefs_store.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log.h"

namespace {

constexpr std::string_view kLogName = "UplayerPrefs";
constexpr std::size_t kIvLength = 8;
constexpr std::size_t kKeyLength = 8;

// The encipher step used when SetBlockEncipher has set no other function.
EncryptedPrefsStore::Bytes DesCbcEncipher(const engine::crypto::DesCbc& des,
                                          const EncryptedPrefsStore::Bytes& iv,
                                          const EncryptedPrefsStore::Bytes& plain) {
    return des.encrypt(iv, plain);
}

// The first 8 bytes of the salt serve as the initialisation vector, the size of one DES block.
// Being fixed by the salt, it makes equal texts encipher alike under one pair, which the name
// cache relies on. A shorter salt throws, and Encrypt and Decrypt turn that into a log entry.
EncryptedPrefsStore::Bytes IvOf(std::span<const std::uint8_t> salt) {
    if (salt.size() < kIvLength) throw engine::crypto::CryptoError("salt is shorter than 8 bytes");
    return {salt.begin(), salt.begin() + kIvLength};
}

engine::crypto::DesCbc DeriveCipher(const std::string& password,
                                    std::span<const std::uint8_t> salt) {
    return engine::crypto::DesCbc(engine::crypto::pbkdf2HmacSha1(
        password, salt, EncryptedPrefsStore::kIterations, kKeyLength));
}

}  // namespace

void EncryptedPrefsStore::SetDefaultPair(std::string password, std::string salt) {
    defaultPassword_ = std::move(password);
    defaultSalt_ = std::move(salt);
    // Once a pair has been configured, a new default does not affect the names cached under it.
    if (!configured_) names_.clear();
}

void EncryptedPrefsStore::SetPasswordAndSalt(std::string password, std::string salt) {
    // Every scene's instance hands the same pair over again; keep the names then.
    if (!configured_ || password != password_ || salt != salt_) names_.clear();
    // The comparison above must come before these moves, which overwrite the old pair. The cipher
    // needs no reset here, because PairCipher compares the pair itself.
    password_ = std::move(password);
    salt_ = std::move(salt);
    configured_ = true;
}

void EncryptedPrefsStore::ForgetConfiguration() {
    password_.clear();
    salt_.clear();
    configured_ = false;
    cipher_.reset();
    names_.clear();
}

// A null function brings back the built-in DES step. Names made with the previous function are
// dropped.
void EncryptedPrefsStore::SetBlockEncipher(BlockEncipher encipher) {
    encipher_ = encipher;
    names_.clear();
}

bool EncryptedPrefsStore::LooksEnciphered(std::string_view storedName) {
    constexpr std::size_t kSmallestStored = 16;
    // Padded base64 comes in groups of four characters, so other lengths are ruled out without
    // decoding. 16 decoded bytes, the least accepted, take 24 characters.
    if (storedName.size() % 4 != 0) return false;
    try {
        return engine::crypto::base64Decode(storedName).size() >= kSmallestStored;
    } catch (const std::exception&) {
        return false;
    }
}

void EncryptedPrefsStore::WarnIfUnconfigured() const {
    if (!configured_) engine::Log::write(kLogName, "Set Your Own Password & Salt!!!");
}

const engine::crypto::DesCbc& EncryptedPrefsStore::PairCipher() {
    if (!cipher_ || cipherPassword_ != password() || cipherSalt_ != salt()) {
        cipher_.reset();  // a failed derivation leaves no stale cipher behind
        // Counted before the work starts, so a derivation that throws is included.
        ++derivations_;
        cipher_.emplace(DeriveCipher(password(), engine::crypto::bytesOf(salt())));
        // The pair is noted only after the cipher exists, so these copies describe the one in use.
        cipherPassword_ = password();
        cipherSalt_ = salt();
    }
    return *cipher_;
}

std::optional<std::string> EncryptedPrefsStore::Encrypt(std::string_view text) {
    try {
        const auto saltBytes = engine::crypto::bytesOf(salt());
        const engine::crypto::DesCbc& des = PairCipher();
        const auto plainView = engine::crypto::bytesOf(text);
        const Bytes plain(plainView.begin(), plainView.end());
        const Bytes cipher = (encipher_ ? encipher_ : DesCbcEncipher)(des, IvOf(saltBytes), plain);
        // The salt goes in front of the ciphertext, where Decrypt splits it off again by its
        // length.
        Bytes stored(saltBytes.begin(), saltBytes.end());
        stored.insert(stored.end(), cipher.begin(), cipher.end());
        return engine::crypto::base64Encode(stored);
    } catch (const std::exception& e) {
        engine::Log::write(kLogName, std::string("Encrypt Exception: ") + e.what());
    }
    return std::nullopt;
}

std::optional<std::string> EncryptedPrefsStore::EncryptName(std::string_view name) {
    constexpr std::size_t kMaxNames = 1024;  // far above the catalogues; texts built at run time
    const std::string key(name);
    if (auto it = names_.find(key); it != names_.end()) return it->second;
    std::optional<std::string> stored = Encrypt(name);
    // A failed result is not cached, so the next call for that name tries again.
    if (stored) {
        // At 1024 names the whole cache is emptied rather than one entry, which bounds its size;
        // dropped names are simply enciphered again when needed.
        if (names_.size() >= kMaxNames) names_.clear();
        names_.emplace(key, *stored);
    }
    return stored;
}

std::string EncryptedPrefsStore::Decrypt(std::string_view stored) {
    try {
        const Bytes decoded = engine::crypto::base64Decode(stored);
        // The salt length comes from the configured pair; the salt bytes from the stored text.
        const auto pairSalt = engine::crypto::bytesOf(salt());
        // Must come before the spans are made: with fewer bytes than the salt, the unsigned
        // subtraction below would wrap to a huge length.
        if (decoded.size() < pairSalt.size())
            throw engine::crypto::CryptoError("stored text is shorter than its salt");
        const std::span<const std::uint8_t> storedSalt(decoded.data(), pairSalt.size());
        const std::span<const std::uint8_t> cipher(decoded.data() + pairSalt.size(),
                                                   decoded.size() - pairSalt.size());
        Bytes plain;
        // With the configured salt the cached cipher fits, and no key has to be derived.
        if (std::equal(storedSalt.begin(), storedSalt.end(), pairSalt.begin(), pairSalt.end())) {
            plain = PairCipher().decrypt(IvOf(storedSalt), cipher);
        } else {
            // A foreign salt (a tampered entry) gets a key of its own, not cached.
            ++derivations_;
            plain = DeriveCipher(password(), storedSalt).decrypt(IvOf(storedSalt), cipher);
        }
        std::size_t skip = 0;
        // Drops a UTF-8 byte order mark, so that the text compares equal to one stored without it.
        if (plain.size() >= 3 && plain[0] == 0xEF && plain[1] == 0xBB && plain[2] == 0xBF) skip = 3;
        return std::string(plain.begin() + skip, plain.end());
    } catch (const std::exception& e) {
        engine::Log::write(kLogName, std::string("Decrypt Exception: ") + e.what());
    }
    // Reached only after an exception; the caller gets the stored text back unchanged.
    return std::string(stored);
}
