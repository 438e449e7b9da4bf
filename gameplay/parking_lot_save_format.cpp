#include "gameplay/parking_lot_save_format.h"

#include <charconv>
#include <string>

#include "core/h_debug.h"
#include "core/stored_text.h"
#include "core/uplayer_prefs.h"

namespace {

// The log speaks for the manager whose maps these are.
constexpr const char* kClass = "ParkingLotManager";

// A slot number written in decimal: the whole key, 1 or more.
bool ParseSlot(const std::string& key, int& slot) {
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), slot);
    return ec == std::errc() && end == key.data() + key.size() && slot >= 1;
}

// The stored object of a map; absent, and (logged) a text that is no JSON object, read as empty.
nlohmann::ordered_json ParseStoredObject(std::string_view key, const std::string& text) {
    if (text == UplayerPrefs::kAbsentText) return nlohmann::ordered_json::object();
    auto parsed = StoredText::ParseJson(key, text, kClass);
    if (!parsed) return nlohmann::ordered_json::object();
    if (!parsed->is_object()) {
        HDebug::Log(kClass, "stored " + std::string(key) + " (" + StoredText::Preview(text) +
                                ") is not a map of slots; read as empty");
        return nlohmann::ordered_json::object();
    }
    return std::move(*parsed);
}

void Skip(std::string_view key, const std::string& slot, const char* why) {
    HDebug::Log(kClass, "stored " + std::string(key) + " entry (" + StoredText::Preview(slot) +
                            ") skipped: " + why);
}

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
                                                                   int carLevels) {
    ParkingLotManager::SlotLevels levels;
    const auto stored = ParseStoredObject(key, text);
    for (const auto& [slotKey, value] : stored.items()) {
        int slot = 0;
        if (!ParseSlot(slotKey, slot)) {
            Skip(key, slotKey, "not a slot number");
        } else if (!value.is_number_integer()) {
            Skip(key, slotKey, "not a car level");
        } else if (const auto level = value.get<long long>();
                   level < 1 || (carLevels > 0 && level > carLevels)) {
            Skip(key, slotKey, "not a car level of the car table");
        } else {
            levels[slot] = static_cast<int>(level);
        }
    }
    return levels;
}

ParkingLotManager::SlotMarks ParkingLotSaveFormat::ReadSlotMarks(std::string_view key,
                                                                 const std::string& text) {
    ParkingLotManager::SlotMarks marks;
    const auto stored = ParseStoredObject(key, text);
    for (const auto& [slotKey, value] : stored.items()) {
        int slot = 0;
        if (!ParseSlot(slotKey, slot)) {
            Skip(key, slotKey, "not a slot number");
        } else if (!value.is_boolean() || !value.get<bool>()) {
            Skip(key, slotKey, "not a racing mark");
        } else {
            marks[slot] = true;
        }
    }
    return marks;
}
