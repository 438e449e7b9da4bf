#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/enum_event_prefs_keys.h"
#include "core/enum_prefs_keys.h"
#include "engine/behaviour.h"

namespace engine {
class KeyValueStore;
class Settings;
}  // namespace engine

class EncryptedPrefsStore;

// The one door to the player's persisted state: typed reads and writes over the device store
// (engine::KeyValueStore of the current world), with key names and values stored enciphered.
//
// Every operation is static and works whether or not an instance is alive; the instance only
// hands the game's password and salt to the encrypted layer when it wakes. The layer stays
// configured for the whole process. Before it is configured, every operation logs
// "Set Your Own Password & Salt!!!" and works under the layer's default pair, which reaches none
// of the game's entries.
//
// Absent values: a key never written reads -1, -1.0 or "-1"; a present "-1" reads the same.
// A present text that does not parse as a number reads 0. Every setter is durable when it
// returns. The cipher never throws: a failed encipherment logs "Encrypt Exception: " and the
// write (or lookup) is skipped, so nothing is ever stored in clear; a stored value that does not
// decipher logs "Decrypt Exception: " and reads as the stored text itself. A failing device store
// (disk full, I/O error) throws its own error through, so a lost write never passes for a saved
// one; without any device store in the current world, operations log and answer as for an absent
// key.
class UplayerPrefs : public engine::Behaviour {
  public:
    static inline UplayerPrefs* ins = nullptr;

    static constexpr int kAbsentInt = -1;
    static constexpr float kAbsentFloat = -1.0f;
    static constexpr std::string_view kAbsentText = "-1";

    // The shortest salt the cipher can use: its first 8 bytes are the IV.
    static constexpr std::size_t kMinSaltBytes = 8;

    // Hands over the game's pair and the layer's default pair from the "store" section of the
    // settings (password, salt, defaultPassword, defaultSalt) and marks the layer configured.
    // Called once at start-up; later calls with the same settings change nothing. A pair with a
    // PairProblem is logged and not handed over: the default pair never stands in for it.
    static void Configure(const engine::Settings& settings);
    // What makes the settings' pair unusable, naming the setting ("store.salt is shorter than 8
    // bytes"): missing, not text, empty, or a salt shorter than kMinSaltBytes. None for a good pair.
    // The program refuses to start on one, since nothing it saved would be kept.
    static std::optional<std::string> PairProblem(const engine::Settings& settings);
    // How many entries of the device store look enciphered (Base64 of salt and cipher) while none
    // of the catalogue's keys is stored under the configured pair: the saved game of another
    // password or salt. 0 when the pair reaches its entries, or when there are none.
    static std::size_t EntriesOfAnotherPair();
    // Hands over the game's pair directly (tests, tools). The pair must never change for an
    // installation: every stored entry, key names included, depends on both.
    static void SetPasswordAndSalt(std::string password, std::string salt);
    static bool IsConfigured();

    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key);
    static float GetFloat(std::string_view key);
    static std::string GetString(std::string_view key);
    static void SetInt(std::string_view key, int value);
    // Written in one locale-independent form: "." as separator, the shortest text that reads
    // back as the same float.
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // Removes the entry the setters wrote for this key.
    static void DeleteByKey(std::string_view key);
    // Wipes the whole device store, plain entries of other features (such as "DUID") included.
    static void DeleteAll();

    // The same operations by catalogue member.
    static bool HasKey(ENUM_prefsKeys key) { return HasKey(PrefsKeyName(key)); }
    static int GetInt(ENUM_prefsKeys key) { return GetInt(PrefsKeyName(key)); }
    static float GetFloat(ENUM_prefsKeys key) { return GetFloat(PrefsKeyName(key)); }
    static std::string GetString(ENUM_prefsKeys key) { return GetString(PrefsKeyName(key)); }
    static void SetInt(ENUM_prefsKeys key, int value) { SetInt(PrefsKeyName(key), value); }
    static void SetFloat(ENUM_prefsKeys key, float value) { SetFloat(PrefsKeyName(key), value); }
    static void SetString(ENUM_prefsKeys key, std::string_view value) {
        SetString(PrefsKeyName(key), value);
    }
    static void DeleteByKey(ENUM_prefsKeys key) { DeleteByKey(PrefsKeyName(key)); }

    static bool HasKey(ENUM_eventPrefsKeys key) { return HasKey(EventPrefsKeyName(key)); }
    static int GetInt(ENUM_eventPrefsKeys key) { return GetInt(EventPrefsKeyName(key)); }
    static float GetFloat(ENUM_eventPrefsKeys key) { return GetFloat(EventPrefsKeyName(key)); }
    static std::string GetString(ENUM_eventPrefsKeys key) {
        return GetString(EventPrefsKeyName(key));
    }
    static void SetInt(ENUM_eventPrefsKeys key, int value) {
        SetInt(EventPrefsKeyName(key), value);
    }
    static void SetFloat(ENUM_eventPrefsKeys key, float value) {
        SetFloat(EventPrefsKeyName(key), value);
    }
    static void SetString(ENUM_eventPrefsKeys key, std::string_view value) {
        SetString(EventPrefsKeyName(key), value);
    }
    static void DeleteByKey(ENUM_eventPrefsKeys key) { DeleteByKey(EventPrefsKeyName(key)); }

    // The key a feature with an event twin reads and writes in the running kind of scene: the
    // twin while GameManager::enumRaceType is not `central`, the main key otherwise. Diamonds
    // are shared: callers pass DiamondQuantity alone, never through this.
    static std::string_view SceneKey(ENUM_prefsKeys mainKey, ENUM_eventPrefsKeys eventTwin);

    // Parsing used by GetInt and GetFloat: the whole text (surrounding blanks allowed) as a
    // 32-bit integer or a float; 0 when it does not parse.
    static int ParseInt(std::string_view text);
    static float ParseFloat(std::string_view text);
    static std::string FormatFloat(float value);

    // The process-wide encrypted layer (tests reset or instrument it).
    static EncryptedPrefsStore& Layer();

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "UplayerPrefs"; }
};
