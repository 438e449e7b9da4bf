/*
 * Exercises the enciphered preferences from both sides: through the static setters and getters,
 * and by inspecting or planting raw entries in an in-memory device store. A key name and its value
 * are both enciphered to Base64 text with the same pair, so an entry is found only while the pair
 * that wrote it is in force. The fixture provides the store to the world, then resets the
 * process-wide layer and sets its default and its own pair. Known answers pin the stored format;
 * other tests pin number parsing, absent keys, tampering, deletion and failing encipherment.
 */
#include "core/uplayer_prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/encrypted_prefs_store.h"
#include "core/game_manager.h"
#include "engine/log.h"
#include "engine/memory_key_value_store.h"
#include "engine/world.h"

namespace {

// Known answers, made with OpenSSL 3.0 for the pair below (texts as UTF-8):
//   PW='TestPassw0rd!'; SALT='SaltOf12Char'
//   KEY=$(openssl kdf -keylen 8 -kdfopt digest:SHA1 -kdfopt pass:"$PW" -kdfopt salt:"$SALT"
//         -kdfopt iter:555 PBKDF2 | tr -d ':\n')       # 0CBACA8DF1944091
//   IV=$(printf '%s' "$SALT" | head -c 8 | xxd -p)      # 53616c744f663132
//   enc() { { printf '%s' "$SALT"; printf '%s' "$1" | openssl enc -des-cbc -K $KEY -iv $IV
//             -provider legacy -provider default; } | base64 -w0; }
//   enc Token; enc eyJhbGciOiJIUzI1NiJ9.abc123X; enc currentLevelIndex; enc 7; ...
// (the KEY= and enc lines are one command line each).
constexpr const char* kTestPassword = "TestPassw0rd!";
// By the recipe above, all twelve bytes are written in front of the cipher text and the first
// eight also serve as the IV. Changing the password or the salt makes every stored text in
// kKnownAnswers wrong, so the table must then be made again.
constexpr const char* kTestSalt = "SaltOf12Char";

struct KnownAnswer {
    std::string plain;
    std::string stored;
};

// Padding adds 1 to 8 bytes, so the lengths around a block matter: the 7 bytes of "1234567" fill
// one block, while the 8 bytes of "12345678" need two. With the 12 salt bytes in front that makes
// 20 and 28 bytes, or 28 and 40 Base64 characters.
const std::vector<KnownAnswer> kKnownAnswers = {
    {"Token", "U2FsdE9mMTJDaGFykyz/lR4pLuM="},
    {"eyJhbGciOiJIUzI1NiJ9.abc123X",
     "U2FsdE9mMTJDaGFy6fEyhEknZ//xOWNE93nhVGn4fPjfU1nJMqvH+S9SVME="},
    {"currentLevelIndex", "U2FsdE9mMTJDaGFyjXIrxJlfXPd3f1tsWs4eLHiBUUXPzsYo"},
    {"7", "U2FsdE9mMTJDaGFyXhGkKmckZYk="},
    {"coinQuantity", "U2FsdE9mMTJDaGFyJBncSTYjr2Wv74YihuQDiQ=="},
    {"1234567", "U2FsdE9mMTJDaGFyGDN5xbavzaI="},
    {"userName", "U2FsdE9mMTJDaGFypnCu4DBSTpoWm25tGEWUbw=="},
    {"\xC3\x9Cnal \xC3\x96z \xF0\x9F\x9A\x97", "U2FsdE9mMTJDaGFypTxNUKkpBeIZ1VBKrgYpOA=="},
    {"", "U2FsdE9mMTJDaGFytpzvLWE2rxk="},  // a whole block of padding
    {"12345678", "U2FsdE9mMTJDaGFyA0LjC6qImw+NaFbr+3VqoQ=="},
};

// A text missing from the table marks the test as failed but does not stop it; the caller goes on
// with an empty string.
std::string StoredOf(const std::string& plain) {
    for (const auto& answer : kKnownAnswers)
        if (answer.plain == plain) return answer.stored;
    ADD_FAILURE() << "no known answer for " << plain;
    return {};
}

class UplayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world = std::make_unique<engine::World>();
        store = std::make_shared<engine::MemoryKeyValueStore>();
        world->services().provide<engine::KeyValueStore>(store);
        // The layer outlives each test's world, so whatever pair was set before is dropped first
        // and the two pairs below are then the ones in force.
        UplayerPrefs::Layer().ForgetConfiguration();
        UplayerPrefs::Layer().SetDefaultPair("DefaultPass#14", "DfltSalt10");
        UplayerPrefs::SetPasswordAndSalt(kTestPassword, kTestSalt);
        GameManager::enumRaceType = ENUM_raceType::central;
        // Cleared last, so that a line logged during the setup cannot satisfy or spoil a check in
        // the test body.
        engine::Log::clear();
    }
    void TearDown() override {
        // FailedEnciphermentStoresNothing puts its own cipher function into the shared layer; left
        // there, it would reach the tests that follow.
        UplayerPrefs::Layer().SetBlockEncipher(nullptr);
        UplayerPrefs::Layer().ForgetConfiguration();
        GameManager::enumRaceType = ENUM_raceType::central;
    }

    std::unique_ptr<engine::World> world;
    std::shared_ptr<engine::MemoryKeyValueStore> store;
};

TEST_F(UplayerPrefsTest, WritesTheKnownStoredEntries) {
    UplayerPrefs::SetString(ENUM_prefsKeys::Token, "eyJhbGciOiJIUzI1NiJ9.abc123X");
    UplayerPrefs::SetInt(ENUM_prefsKeys::currentLevelIndex, 7);
    UplayerPrefs::SetString(ENUM_prefsKeys::coinQuantity, "1234567");
    UplayerPrefs::SetString(ENUM_prefsKeys::userName, "\xC3\x9Cnal \xC3\x96z \xF0\x9F\x9A\x97");

    const std::map<std::string, std::string> expected = {
        {StoredOf("Token"), StoredOf("eyJhbGciOiJIUzI1NiJ9.abc123X")},
        {StoredOf("currentLevelIndex"), StoredOf("7")},
        {StoredOf("coinQuantity"), StoredOf("1234567")},
        {StoredOf("userName"), StoredOf("\xC3\x9Cnal \xC3\x96z \xF0\x9F\x9A\x97")},
    };
    // The whole map is compared, so an extra entry, a clear name or a clear value fails as well as
    // a wrong cipher text. The number 7 is expected as the enciphered text "7".
    EXPECT_EQ(store->entries(), expected);
    EXPECT_EQ(StoredOf("Token").size(), 28u);
}

// Calls the layer directly in both directions, which separates a cipher fault from one in the key
// lookup or the number conversion.
TEST_F(UplayerPrefsTest, EnciphersAndDeciphersEveryKnownAnswer) {
    auto& layer = UplayerPrefs::Layer();
    for (const auto& answer : kKnownAnswers) {
        EXPECT_EQ(layer.Encrypt(answer.plain), answer.stored) << answer.plain;
        EXPECT_EQ(layer.Decrypt(answer.stored), answer.plain) << answer.stored;
    }
    EXPECT_FALSE(engine::Log::contains("Exception"));
}

TEST_F(UplayerPrefsTest, ReadsEntriesWrittenByAnEarlierBuild) {
    // Planted straight in the device store without using a setter. If the stored format changes,
    // this fails even when setters and getters still agree with each other, and players would lose
    // their saved entries.
    store->set(StoredOf("Token"), StoredOf("eyJhbGciOiJIUzI1NiJ9.abc123X"));
    store->set(StoredOf("currentLevelIndex"), StoredOf("7"));
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::Token), "eyJhbGciOiJIUzI1NiJ9.abc123X");
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::currentLevelIndex), 7);
    EXPECT_TRUE(UplayerPrefs::HasKey("Token"));
}

TEST_F(UplayerPrefsTest, DerivesTheKeyOncePerPair) {
    // The setup may already have derived a key, so only the difference counts. The loop makes 100
    // calls that encipher or decipher, yet may add one derivation at most, which also allows for a
    // key derived at first use.
    const int before = UplayerPrefs::Layer().derivations();
    for (int i = 0; i < 50; ++i) {
        UplayerPrefs::SetInt(ENUM_prefsKeys::carCount, i);
        EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::carCount), i);
    }
    EXPECT_LE(UplayerPrefs::Layer().derivations() - before, 1);
}

TEST_F(UplayerPrefsTest, EveryCatalogueKeyRoundTripsEachType) {
    std::vector<std::string> keys;
    for (int v = 0; v < kPrefsKeyValueCount; ++v) {
        // An enum value without a name gives an empty text and is left out, so the count checked
        // below is of usable names and not of enum values.
        const auto name = PrefsKeyName(static_cast<ENUM_prefsKeys>(v));
        if (!name.empty()) keys.emplace_back(name);
    }
    for (int v = 0; v < kEventPrefsKeyCount; ++v)
        keys.emplace_back(EventPrefsKeyName(static_cast<ENUM_eventPrefsKeys>(v)));
    ASSERT_EQ(keys.size(), 120u + 28u);

    // The literal is split after \x9F because a hex escape takes every hex digit that follows, and
    // the "e" would be read as part of it. Multi-byte characters, quotes and braces check that the
    // text passes through as plain bytes.
    const std::string text =
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE6\x97\xA5\xE6\x9C\xAC {\"a\":[1,2]} \xF0\x9F\x8F\x81";
    int i = 0;
    for (const auto& key : keys) {
        SCOPED_TRACE(key);
        UplayerPrefs::SetInt(key, -1000 + i * 7919);
        EXPECT_EQ(UplayerPrefs::GetInt(key), -1000 + i * 7919);
        // The small offset gives values with no short decimal form, such as -3.25e-7 for the first
        // key. The exact comparison below holds only if the text written carries enough digits to
        // restore the same float.
        const float f = 0.1f * static_cast<float>(i) - 3.25e-7f;
        UplayerPrefs::SetFloat(key, f);
        EXPECT_EQ(UplayerPrefs::GetFloat(key), f);
        UplayerPrefs::SetString(key, text + std::to_string(i));
        EXPECT_EQ(UplayerPrefs::GetString(key), text + std::to_string(i));
        ++i;
    }
    // One entry per key: no two key names encipher alike, and nothing is stored in clear.
    EXPECT_EQ(store->entries().size(), keys.size());
    for (const auto& [name, value] : store->entries()) {
        EXPECT_EQ(std::find(keys.begin(), keys.end(), name), keys.end());
        EXPECT_EQ(value.find('{'), std::string::npos);  // never in Base64
    }
}

struct CrossRead {
    const char* written;  // set with SetString
    int asInt;
    float asFloat;
};

TEST_F(UplayerPrefsTest, ReadsTextsAsNumbersOrZero) {
    // A number counts only if the whole text is one, apart from spaces around it. "12.5" therefore
    // gives 0 as an int and is not cut to 12, and "7x" gives 0 for both types. "2147483648" is one
    // above the largest int and reads as 0, yet is fine as a float. The comma in "1,5" is not a
    // decimal point.
    const std::vector<CrossRead> cases = {
        {"12.5", 0, 12.5f},
        {"abc", 0, 0.0f},
        {"", 0, 0.0f},
        {" 42 ", 42, 42.0f},
        {"+5", 5, 5.0f},
        {"2147483647", 2147483647, 2147483647.0f},
        {"2147483648", 0, 2147483648.0f},
        {"-2147483648", -2147483648, -2147483648.0f},
        {"7x", 0, 0.0f},
        {"1e3", 0, 1000.0f},
        {"0.1", 0, 0.1f},
        {"1,5", 0, 0.0f},
        {"-1", -1, -1.0f},
        {"--1", 0, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        UplayerPrefs::SetString("LastFreeCar", c.written);
        EXPECT_EQ(UplayerPrefs::GetInt("LastFreeCar"), c.asInt);
        EXPECT_EQ(UplayerPrefs::GetFloat("LastFreeCar"), c.asFloat);
        // The text itself must come back untouched, spaces included: " 42 " reads as 42 but is
        // still stored with its blanks.
        EXPECT_EQ(UplayerPrefs::GetString("LastFreeCar"), c.written);
    }
}

TEST_F(UplayerPrefsTest, WritesNumbersAsPlainDecimalText) {
    UplayerPrefs::SetInt("carCount", 7);
    EXPECT_EQ(UplayerPrefs::GetString("carCount"), "7");
    // Written as a subtraction because 2147483648 does not fit an int literal; this way the whole
    // expression stays an int.
    UplayerPrefs::SetInt("carCount", -2147483647 - 1);
    EXPECT_EQ(UplayerPrefs::GetString("carCount"), "-2147483648");

    // The text is short but still restores the same float: 0.1f gives "0.1" without trailing
    // digits, -3.0f has no decimal point, and 1e20f turns to an exponent.
    const std::vector<std::pair<float, std::string>> floats = {
        {0.1f, "0.1"}, {12.5f, "12.5"},  {-3.0f, "-3"},
        {0.0f, "0"},   {1e20f, "1e+20"}, {16777216.0f, "16777216"}};
    for (const auto& [value, text] : floats) {
        UplayerPrefs::SetFloat("AllCarsSpeedRate", value);
        EXPECT_EQ(UplayerPrefs::GetString("AllCarsSpeedRate"), text);
        EXPECT_EQ(UplayerPrefs::GetFloat("AllCarsSpeedRate"), value);
    }
}

// The -1 is also a value that can be stored, so only HasKey can tell an absent key from a stored
// -1. Reading must not create the entry either.
TEST_F(UplayerPrefsTest, AbsentKeyReadsAsMinusOne) {
    EXPECT_FALSE(UplayerPrefs::HasKey(ENUM_prefsKeys::Email));
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::Email), -1);
    EXPECT_EQ(UplayerPrefs::GetFloat(ENUM_prefsKeys::Email), -1.0f);
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::Email), "-1");
    EXPECT_TRUE(store->entries().empty());
}

TEST_F(UplayerPrefsTest, StoredEntriesAreDeterministic) {
    UplayerPrefs::SetString("GoldQuantity", "500");
    const auto first = store->entries();
    UplayerPrefs::SetString("GoldQuantity", "500");
    EXPECT_EQ(store->entries(), first);

    UplayerPrefs::SetString("coinQuantity", "500");
    ASSERT_EQ(store->entries().size(), 2u);
    // Salt and IV are fixed by the pair, so equal plain texts give equal stored texts, even under
    // different keys. Key lookup depends on this: a name enciphered again must match the one
    // already stored.
    EXPECT_EQ(store->entries().begin()->second, std::next(store->entries().begin())->second);
    EXPECT_EQ(store->writeCount(), 3);  // one device write per setter
}

TEST_F(UplayerPrefsTest, TamperedValueReadsAsTheStoredText) {
    UplayerPrefs::SetString("coinQuantity", "1234567");
    const std::string name = StoredOf("coinQuantity");
    const std::string good = store->entries().at(name);
    std::string flipped = good;
    // The third character from the end lies before the "=" padding and stays within the Base64
    // alphabet, so the text still decodes and only the cipher block is damaged. Choosing between A
    // and B makes sure that it really changes.
    flipped[flipped.size() - 3] = flipped[flipped.size() - 3] == 'A' ? 'B' : 'A';

    const std::vector<std::string> tampered = {
        "not base64 at all!",
        good.substr(0, 16),                  // salt only, no cipher block
        "U2FsdE9mMTJDaGFyAAAAAAAAAAAAAAA=",  // 12 + 11 bytes: not whole blocks
        flipped,                             // last block garbled: padding fails
        "U2FsdE9mMTJDaGFyXhGkKmckZYk",       // padding removed
        "",
    };
    for (const auto& stored : tampered) {
        SCOPED_TRACE(stored);
        store->set(name, stored);
        // Cleared for each case, so that the message of an earlier case cannot stand in for this
        // one.
        engine::Log::clear();
        EXPECT_EQ(UplayerPrefs::GetString("coinQuantity"), stored);
        EXPECT_TRUE(engine::Log::contains("Decrypt Exception: "));
        // The result is 0 and not -1, because the entry exists and its text is merely not a
        // number.
        EXPECT_EQ(UplayerPrefs::GetInt("coinQuantity"), 0);
    }
}

TEST_F(UplayerPrefsTest, DeleteByKeyRemovesOnlyThatEntry) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::MusicState, 1);
    UplayerPrefs::SetInt(ENUM_prefsKeys::SoundState, 0);
    UplayerPrefs::DeleteByKey(ENUM_prefsKeys::MusicState);
    EXPECT_FALSE(UplayerPrefs::HasKey(ENUM_prefsKeys::MusicState));
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::MusicState), -1);
    // The neighbour holds 0 on purpose: it differs from the -1 of an absent key, so losing this
    // entry too would show.
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::SoundState), 0);
    UplayerPrefs::DeleteByKey("neverWritten");  // harmless
    EXPECT_EQ(store->entries().size(), 1u);
}

TEST_F(UplayerPrefsTest, DeleteAllWipesPlainEntriesToo) {
    // These two names are written in clear, past the layer. DeleteAll empties the whole device
    // store, so entries that other code keeps there go as well.
    store->set("DUID", "device-1234");
    store->set("EventStartTour", "1");
    UplayerPrefs::SetString(ENUM_prefsKeys::Token, "abc");
    UplayerPrefs::DeleteAll();
    EXPECT_TRUE(store->entries().empty());
    EXPECT_FALSE(UplayerPrefs::HasKey(ENUM_prefsKeys::Token));
}

TEST_F(UplayerPrefsTest, BeforeConfigurationWarnsAndFindsNothing) {
    UplayerPrefs::SetString(ENUM_prefsKeys::userName, "Ada");
    UplayerPrefs::Layer().ForgetConfiguration();
    engine::Log::clear();

    EXPECT_FALSE(UplayerPrefs::IsConfigured());
    // The name is now enciphered with the default pair and gives another stored name, so the entry
    // holding "Ada" is not found although it is still there.
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::userName), "-1");
    EXPECT_TRUE(engine::Log::contains("Set Your Own Password & Salt!!!"));

    // The default pair is a store of its own: it works, but apart from the game's entries.
    UplayerPrefs::SetString(ENUM_prefsKeys::userName, "Bob");
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::userName), "Bob");
    EXPECT_EQ(store->entries().size(), 2u);

    UplayerPrefs::SetPasswordAndSalt(kTestPassword, kTestSalt);
    engine::Log::clear();
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::userName), "Ada");
    EXPECT_FALSE(engine::Log::contains("Set Your Own Password & Salt!!!"));
}

// Fails only for one plain text, so that a key name enciphers and its value does not.
EncryptedPrefsStore::Bytes FailOnSecret(const engine::crypto::DesCbc& des,
                                        const EncryptedPrefsStore::Bytes& iv,
                                        const EncryptedPrefsStore::Bytes& plain) {
    if (std::string(plain.begin(), plain.end()) == "secret-value")
        throw std::runtime_error("cipher unavailable");
    return des.encrypt(iv, plain);
}

TEST_F(UplayerPrefsTest, FailedEnciphermentStoresNothing) {
    UplayerPrefs::Layer().SetBlockEncipher(&FailOnSecret);
    // The key name enciphers and only the value fails, so this catches a write that would leave a
    // name with an empty or clear value behind.
    UplayerPrefs::SetString(ENUM_prefsKeys::Token, "secret-value");
    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(engine::Log::contains("Encrypt Exception: cipher unavailable"));

    // A key name that cannot be enciphered is neither written nor found.
    UplayerPrefs::SetString("secret-value", "x");
    EXPECT_TRUE(store->entries().empty());
    EXPECT_FALSE(UplayerPrefs::HasKey("secret-value"));
    EXPECT_EQ(UplayerPrefs::GetString("secret-value"), "-1");
}

TEST_F(UplayerPrefsTest, WithoutADeviceStoreNothingThrows) {
    engine::World bare;  // becomes current, provides no store
    EXPECT_NO_THROW(UplayerPrefs::SetInt("carCount", 1));
    // The write above was dropped with a log line and not kept in memory, so the key reads as
    // absent.
    EXPECT_EQ(UplayerPrefs::GetInt("carCount"), -1);
    EXPECT_TRUE(engine::Log::contains("no device store"));
}

}  // namespace
