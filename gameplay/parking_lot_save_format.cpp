/*
 * Turns the parking lot's two slot maps into JSON text and back. Both writers share the ToJson
 * template. Both readers get their object from ParseStoredObject, which answers with an empty
 * object where the text is unusable, and then test the entries one by one, noting rejects in a
 * SkippedEntries made for that key. A reader therefore returns just the entries that passed, in
 * their stored order.
 */
#include "gameplay/parking_lot_save_format.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "core/h_debug.h"
#include "core/number_text.h"
#include "core/skipped_entries.h"
#include "core/stored_text.h"
#include "core/uplayer_prefs.h"

namespace {

// The log speaks for the manager whose maps these are.
constexpr const char* kClass = "ParkingLotManager";

// A slot number written in decimal, from 1 to the largest lot's slots.
bool ParseSlot(const std::string& key, int& slot) {
    // `slot` is written only on success, so the caller's value survives a bad key. With 13 slots
    // on the largest lot, "13" passes while "0" and "14" fail.
    const std::optional<int> parsed =
        NumberText::WholeIn(key, 1, ParkingLotManager::kLargestLotSlots);
    if (parsed) slot = *parsed;
    return parsed.has_value();
}

constexpr const char* kNotASlot = "not a slot of any lot";

std::string EntryName(const std::string& slotKey) {
    return "entry (" + StoredText::Preview(slotKey) + ")";
}

// The stored object of a map; absent, and (logged) a text that is no JSON object, read as empty.
// Entries whose key is no slot of any lot are skipped while parsing: a map of any length costs
// only the slots of the largest lot.
nlohmann::ordered_json ParseStoredObject(std::string_view key, const std::string& text,
                                         SkippedEntries& skipped) {
    if (text == UplayerPrefs::kAbsentText) return nlohmann::ordered_json::object();
    // The parsed number is dropped here because the filter only answers yes or no; the readers
    // parse the key again to get it.
    const auto onASlot = [&skipped](const std::string& slotKey) {
        int slot = 0;
        if (ParseSlot(slotKey, slot)) return true;
        skipped.Add(EntryName(slotKey), kNotASlot);
        return false;
    };
    auto parsed = StoredText::ParseJson(key, text, kClass, onASlot);
    if (!parsed) return nlohmann::ordered_json::object();
    // Valid JSON need not be a map: 7 or [1,2] parses well but has no slot keys.
    if (!parsed->is_object()) {
        HDebug::Log(kClass, "stored " + std::string(key) + " (" + StoredText::Preview(text) +
                                ") is not a map of slots; read as empty");
        return nlohmann::ordered_json::object();
    }
    return std::move(*parsed);
}

// Keys become text because nlohmann writes a container with integer keys as an array of pairs, not
// as an object. The ordered object keeps the map's order: level 5 on slot 3, then level 2 on slot
// 1, gives {"3":5,"1":2}.
template <class Map>
std::string ToJson(const Map& map) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [slot, value] : map) object[std::to_string(slot)] = value;
    return object.dump();
}

}  // namespace

std::string ParkingLotSaveFormat::SlotLevelsToJson(const ParkingLotManager::SlotLevels& map) {
    return ToJson(map);
}

std::string ParkingLotSaveFormat::SlotMarksToJson(const ParkingLotManager::SlotMarks& map) {
    return ToJson(map);
}

ParkingLotManager::SlotLevels ParkingLotSaveFormat::ReadSlotLevels(std::string_view key,
                                                                   const std::string& text,
                                                                   int carLevels,
                                                                   ParkingLotManager::SlotLevels* beyondCarTable) {
    ParkingLotManager::SlotLevels levels;
    SkippedEntries skipped(kClass, key);
    // Kept in a named variable because items() only refers to the object; the loop needs it alive
    // to the end.
    const auto stored = ParseStoredObject(key, text, skipped);
    // The order of the tests matters: `level` is dereferenced only once it is known to exist, and
    // the int limit comes before the casts. With 40 car levels, {"3":5,"4":60,"5":0} yields slot 3
    // at level 5, hands slot 4 at level 60 to `beyondCarTable`, and drops slot 5.
    for (const auto& [slotKey, value] : stored.items()) {
        int slot = 0;
        if (!ParseSlot(slotKey, slot)) {
            skipped.Add(EntryName(slotKey), kNotASlot);
        } else if (const auto level = StoredText::Whole(value); !level || *level < 1) {
            skipped.Add(EntryName(slotKey), "not a car level");
        } else if (*level > std::numeric_limits<int>::max()) {
            skipped.Add(EntryName(slotKey), "not a car level");
        } else if (*level > carLevels) {
            skipped.Add(EntryName(slotKey), "not a car level of the car table");
            if (beyondCarTable != nullptr) (*beyondCarTable)[slot] = static_cast<int>(*level);
        } else {
            levels[slot] = static_cast<int>(*level);
        }
    }
    return levels;
}

ParkingLotManager::SlotMarks ParkingLotSaveFormat::ReadSlotMarks(std::string_view key,
                                                                 const std::string& text) {
    ParkingLotManager::SlotMarks marks;
    SkippedEntries skipped(kClass, key);
    const auto stored = ParseStoredObject(key, text, skipped);
    // The type is tested before get<bool>(), which throws on a value that is not a boolean. Since
    // false is rejected too, a slot's presence in the result is itself the mark.
    for (const auto& [slotKey, value] : stored.items()) {
        int slot = 0;
        if (!ParseSlot(slotKey, slot)) {
            skipped.Add(EntryName(slotKey), kNotASlot);
        } else if (!value.is_boolean() || !value.get<bool>()) {
            skipped.Add(EntryName(slotKey), "not a racing mark");
        } else {
            marks[slot] = true;
        }
    }
    return marks;
}
