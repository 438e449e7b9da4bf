/*
 * Stores typed values as enciphered text in the current world's device store and reads them back.
 * A setter formats its value and passes it to Write, which enciphers name and value; a getter goes
 * through Read, then parses the text. Both directions encipher the key name to find the entry, so
 * they meet only under the same password and salt. That pair lives in one process-wide layer,
 * which Configure has to fill before the game's own entries can be reached.
 */
#include "core/uplayer_prefs.h"

#include <charconv>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/encrypted_prefs_store.h"
#include "core/game_manager.h"
#include "core/number_text.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/singleton.h"
#include "engine/world.h"

namespace {

constexpr std::string_view kLogName = "UplayerPrefs";

// The device store of the current world, or null after logging why (no world, no store).
engine::KeyValueStore* DeviceStore() {
    // Looked up on every call and never kept, because the current world can change between calls.
    engine::World* world = engine::World::current();
    engine::KeyValueStore* store =
        world ? world->services().find<engine::KeyValueStore>() : nullptr;
    if (!store) engine::Log::write(kLogName, "no device store in the current world");
    return store;
}

// The stored value of `key`, none when absent (or when its name cannot be enciphered). One
// lookup: main-thread use leaves no gap for the entry to vanish between a test and a read.
std::optional<std::string> Read(EncryptedPrefsStore& layer, std::string_view key) {
    engine::KeyValueStore* store = DeviceStore();
    if (!store) return std::nullopt;
    // The lookup works only if a key enciphers to the same name each time under one pair; a name
    // that varied would never be found again.
    const std::optional<std::string> name = layer.EncryptName(key);
    if (!name) return std::nullopt;
    const std::optional<std::string> stored = store->get(*name);
    if (!stored) return std::nullopt;
    return layer.Decrypt(*stored);
}

void Write(std::string_view key, std::string_view value) {
    EncryptedPrefsStore& layer = UplayerPrefs::Layer();
    // The setters leave this warning to Write, while the getters give it themselves before calling
    // Read.
    layer.WarnIfUnconfigured();
    engine::KeyValueStore* store = DeviceStore();
    if (!store) return;
    // A failed encipherment skips the write: nothing is ever stored in plain text.
    const std::optional<std::string> name = layer.EncryptName(key);
    if (!name) return;
    const std::optional<std::string> stored = layer.Encrypt(value);
    if (!stored) return;
    // Reached only with both texts enciphered, so a failure on either leaves the previous entry as
    // it was.
    store->set(*name, *stored);
}

}  // namespace

EncryptedPrefsStore& UplayerPrefs::Layer() {
    // Built on first use, so the static operations work before any instance wakes, and shared by
    // all of them afterwards.
    static EncryptedPrefsStore layer;
    return layer;
}

void UplayerPrefs::Configure(const engine::Settings& settings) {
    EncryptedPrefsStore& layer = Layer();
    // Handed over before the check, so the layer has its default pair even when the game's pair
    // turns out unusable and the method returns early.
    layer.SetDefaultPair(settings.text("store.defaultPassword"),
                         settings.text("store.defaultSalt"));
    if (const std::optional<std::string> problem = PairProblem(settings)) {
        engine::Log::write(kLogName, "the store's pair is unusable: " + *problem);
        return;
    }
    layer.SetPasswordAndSalt(settings.text("store.password"), settings.text("store.salt"));
}

std::optional<std::string> UplayerPrefs::PairProblem(const engine::Settings& settings) {
    // The type and the key are tested before indexing, since reading a missing key of a const JSON
    // object is undefined.
    const auto* store = settings.values().is_object() && settings.values().contains("store")
                            ? &settings.values()["store"]
                            : nullptr;
    for (const char* name : {"password", "salt"}) {
        const std::string setting = std::string("store.") + name;
        if (store == nullptr || !store->is_object() || !store->contains(name))
            return setting + " is missing";
        const nlohmann::json& value = (*store)[name];
        if (!value.is_string()) return setting + " is not text";
        // Binding a string reference requires the type test above to have passed.
        if (value.get_ref<const std::string&>().empty()) return setting + " is empty";
    }
    // Safe to read as text only because the loop has already proved that the salt exists and is a
    // string. The length counts bytes, so a salt with accented letters can pass with fewer than 8
    // characters.
    if ((*store)["salt"].get_ref<const std::string&>().size() < kMinSaltBytes)
        return "store.salt is shorter than " + std::to_string(kMinSaltBytes) + " bytes";
    return std::nullopt;
}

std::size_t UplayerPrefs::EntriesOfAnotherPair() {
    EncryptedPrefsStore& layer = Layer();
    engine::KeyValueStore* store = DeviceStore();
    // Without the game's pair no name could be tested against it, so there is nothing to report.
    if (!store || !layer.configured()) return 0;
    const auto ours = [&](std::string_view key) {
        // A catalogue value with an empty name counts as not stored.
        if (key.empty()) return false;
        const std::optional<std::string> name = layer.EncryptName(key);
        return name && store->has(*name);
    };
    // A single hit in either catalogue proves that the pair fits, and ends the search with 0
    // before anything is counted.
    for (int i = 0; i < kPrefsKeyValueCount; ++i)
        if (ours(PrefsKeyName(static_cast<ENUM_prefsKeys>(i)))) return 0;
    for (int i = 0; i < kEventPrefsKeyCount; ++i)
        if (ours(EventPrefsKeyName(static_cast<ENUM_eventPrefsKeys>(i)))) return 0;
    std::size_t foreign = 0;
    // Judged by the form of the name alone. With 12 entries of which 9 look enciphered, and none
    // found above, the answer is 9.
    for (const std::string& name : store->keys())
        if (EncryptedPrefsStore::LooksEnciphered(name)) ++foreign;
    return foreign;
}

void UplayerPrefs::SetPasswordAndSalt(std::string password, std::string salt) {
    Layer().SetPasswordAndSalt(std::move(password), std::move(salt));
}

bool UplayerPrefs::IsConfigured() {
    return Layer().configured();
}

bool UplayerPrefs::HasKey(std::string_view key) {
    EncryptedPrefsStore& layer = Layer();
    layer.WarnIfUnconfigured();
    engine::KeyValueStore* store = DeviceStore();
    if (!store) return false;
    const std::optional<std::string> name = layer.EncryptName(key);
    // Tests the name only and never deciphers the value, so this is the way to tell an absent key
    // from a stored -1.
    return name && store->has(*name);
}

std::string UplayerPrefs::GetString(std::string_view key) {
    EncryptedPrefsStore& layer = Layer();
    layer.WarnIfUnconfigured();
    return Read(layer, key).value_or(std::string(kAbsentText));
}

int UplayerPrefs::GetInt(std::string_view key) {
    EncryptedPrefsStore& layer = Layer();
    layer.WarnIfUnconfigured();
    const std::optional<std::string> text = Read(layer, key);
    // Absent and unreadable differ: no entry gives -1, a stored "abc" gives 0. A value that fails
    // to decipher arrives here as its stored text and is parsed like any other.
    return text ? ParseInt(*text) : kAbsentInt;
}

float UplayerPrefs::GetFloat(std::string_view key) {
    EncryptedPrefsStore& layer = Layer();
    layer.WarnIfUnconfigured();
    const std::optional<std::string> text = Read(layer, key);
    return text ? ParseFloat(*text) : kAbsentFloat;
}

void UplayerPrefs::SetInt(std::string_view key, int value) {
    Write(key, std::to_string(value));
}

void UplayerPrefs::SetFloat(std::string_view key, float value) {
    Write(key, FormatFloat(value));
}

void UplayerPrefs::SetString(std::string_view key, std::string_view value) {
    Write(key, value);
}

void UplayerPrefs::DeleteByKey(std::string_view key) {
    EncryptedPrefsStore& layer = Layer();
    layer.WarnIfUnconfigured();
    engine::KeyValueStore* store = DeviceStore();
    if (!store) return;
    // When the name cannot be enciphered, nothing is removed.
    if (const std::optional<std::string> name = layer.EncryptName(key)) store->remove(*name);
}

void UplayerPrefs::DeleteAll() {
    Layer().WarnIfUnconfigured();
    // Needs no key names, so it clears the store whatever pair is set.
    if (engine::KeyValueStore* store = DeviceStore()) store->removeAll();
}

std::string_view UplayerPrefs::SceneKey(ENUM_prefsKeys mainKey, ENUM_eventPrefsKeys eventTwin) {
    // Any race type other than central selects the event twin.
    return GameManager::enumRaceType == ENUM_raceType::central ? PrefsKeyName(mainKey)
                                                               : EventPrefsKeyName(eventTwin);
}

int UplayerPrefs::ParseInt(std::string_view text) {
    // The int limits are passed as the accepted range, and whatever WholeIn rejects becomes 0.
    return NumberText::WholeIn(text, std::numeric_limits<int>::min(),
                               std::numeric_limits<int>::max())
        .value_or(0);
}

float UplayerPrefs::ParseFloat(std::string_view text) {
    text = NumberText::Bare(text).value_or(std::string_view());
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed: "1.5x" stops at the x and gives 0. A number too large for
    // a float, such as "1e50", reports an error and gives 0 too.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
    return value;
}

std::string UplayerPrefs::FormatFloat(float value) {
    char buffer[32];
    // Without a format or precision, to_chars writes the shortest text that reads back exactly,
    // 0.1f as "0.1". That fits easily in 32 bytes, so the "0" below is only a fallback.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void UplayerPrefs::Awake() {
    engine::claimSingleton(ins, this);
    // Every copy hands the pair over again, the one that destroys itself too.
    if (const auto* settings = world().services().find<engine::Settings>()) Configure(*settings);
}

void UplayerPrefs::OnDestroy() {
    engine::releaseSingleton(ins, this);
}
