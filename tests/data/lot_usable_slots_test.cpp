#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/board_layout.h"
#include "core/level_repository.h"
#include "core/parking_lot_repository.h"
#include "gameplay/parking_lot_manager.h"
#include "tests/support/test_world.h"

namespace {

// Only usable slots are ever free (boxes, drops and bought cars never land above the usable
// count), so a lot slot above it would stand empty for good. With the shipped level table and
// layouts every slot of the lot a player gets is usable, and the tour's slots 1 and 4 exist.
TEST(ShippedLotSlots, EverySlotOfTheChosenLotIsUsable) {
    TestWorld tw;
    const std::optional<BoardLayout> layout = BoardLayout::Load(tw.world);
    ASSERT_TRUE(layout.has_value());
    auto* levels = tw.spawn<LevelRepository>("LevelRepository", nullptr);
    ASSERT_FALSE(levels->levels.empty());
    auto* lots = tw.spawn<ParkingLotRepository>("ParkingLotRepository", nullptr);
    lots->SetLayouts(*layout);

    for (ENUM_raceType kind : {ENUM_raceType::central, ENUM_raceType::space}) {
        for (bool member : {false, true}) {
            for (int level = 1; level <= 60; ++level) {
                SCOPED_TRACE("kind " + std::to_string(static_cast<int>(kind)) + " level " +
                             std::to_string(level) + (member ? " member" : ""));
                const STRUCT_parkingLot chosen = lots->GetParkingLotByLevel(level, member, kind);
                const BoardLayout::Lot* lot = layout->lot(chosen.level);
                ASSERT_NE(lot, nullptr);
                const int usable = ParkingLotManager::UsableSlots(level, member);
                EXPECT_LE(static_cast<int>(lot->slots.size()), usable);
                EXPECT_GE(static_cast<int>(lot->slots.size()), 4);
            }
        }
    }
}

}  // namespace
