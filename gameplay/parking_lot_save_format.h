#pragma once

#include <string>
#include <string_view>

#include "gameplay/parking_lot_manager.h"

// The stored text of the parking lot's two maps: JSON objects keyed by slot number in decimal,
// car levels in the one, racing marks in the other. The texts also come from the cloud restore,
// so a read checks each entry on its own and one bad entry costs only itself.
class ParkingLotSaveFormat {
  public:
    static std::string SlotLevelsToJson(const ParkingLotManager::SlotLevels& map);
    static std::string SlotMarksToJson(const ParkingLotManager::SlotMarks& map);

    // The map stored under `key` as `text`. The absent text reads as empty; so does (logged) a
    // text that is not a JSON object, and each entry is dropped (logged) whose key is not a slot
    // number from 1 to the largest lot's slots or whose level is not from 1 to `carLevels` (none
    // is without a car table). The cars of a level above the car table also go to
    // `beyondCarTable`, when given.
    static ParkingLotManager::SlotLevels ReadSlotLevels(
        std::string_view key, const std::string& text, int carLevels,
        ParkingLotManager::SlotLevels* beyondCarTable = nullptr);
    // The same for racing marks: only true is a mark.
    static ParkingLotManager::SlotMarks ReadSlotMarks(std::string_view key,
                                                      const std::string& text);
};
