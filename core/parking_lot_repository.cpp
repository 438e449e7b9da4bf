/*
 * Picks the parking-lot layout that fits a player level. SetLayouts copies the board data into the
 * list, and a lookup turns level, membership and scene kind into a wanted size class and searches
 * for it. The list has to be filled before the first lookup and sorted by class, because the last
 * entry is taken as the largest.
 */
#include "core/parking_lot_repository.h"

#include <algorithm>
#include <stdexcept>

#include "core/board_layout.h"
#include "core/game_manager.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "store/member_ship_manager.h"

namespace {
constexpr const char* kClass = "ParkingLotRepository";
}

void ParkingLotRepository::Awake() {
    engine::claimSingleton(ins, this);
}

void ParkingLotRepository::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void ParkingLotRepository::SetLayouts(const BoardLayout& layout) {
    parkingLot.clear();
    for (const BoardLayout::Lot& lot : layout.lots)
        parkingLot.push_back({lot.level, lot.layoutTemplate});
}

STRUCT_parkingLot ParkingLotRepository::GetParkingLotByLevel(int level) const {
    return GetParkingLotByLevel(level, MemberShipManager::IsMember(), GameManager::enumRaceType);
}

STRUCT_parkingLot ParkingLotRepository::GetParkingLotByLevel(int level, bool isMember,
                                                             ENUM_raceType raceType) const {
    if (parkingLot.empty())
        throw std::runtime_error("CUSTOM ERROR! there is no parking lot layout in the scene");
    if (level < 1) {
        engine::Log::write(kClass, "GetParkingLotByLevel(" + std::to_string(level) +
                                       ") reads level 1; levels count from 1");
        level = 1;
    }
    const bool mainGame = raceType == ENUM_raceType::central;
    int wanted;
    if (isMember) {
        // A member at level 5 wants class 5 but at level 6 class 8, so 6 and 7 are skipped in the
        // main game.
        if (mainGame)
            wanted = level >= 6 ? level + 2 : level;
        else
            wanted = level + 1;
        wanted = std::min(wanted, 10);
    } else {
        wanted = std::min(level, mainGame ? 8 : 7);
    }

    // With classes 1 to 6 loaded, a non-member wanting 7 gets class 4 and a member gets class 6.
    if (wanted > parkingLot.back().level) {
        if (isMember) return parkingLot.back();
        // A scene with fewer than three layouts has no third from the end.
        if (parkingLot.size() < 3) return parkingLot.front();
        return parkingLot[parkingLot.size() - 3];
    }
    for (const STRUCT_parkingLot& lot : parkingLot)
        if (lot.level == wanted) return lot;
    // Reached when the list has a gap at the wanted class.
    return parkingLot.front();
}
