/*
 * Loads the speed-chest table once the singleton is claimed and answers lookups by turning a level
 * counted from 1 into a row counted from 0.
 */
#include "core/speed_reward_repository.h"

#include <algorithm>

#include "core/table_loader.h"
#include "engine/log.h"
#include "engine/singleton.h"

void SpeedRewardRepository::Awake() {
    // An instance that fails to claim the singleton returns without reading the table.
    if (!engine::claimSingleton(ins, this)) return;
    LoadFromJson();
}

void SpeedRewardRepository::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void SpeedRewardRepository::LoadFromJson() {
    gift = TableLoader::load<STRUCT_speedReward>(
        world(), giftAssetsUrl, TableLoader::SceneTablesFromEventContent(), className());
}

STRUCT_speedReward SpeedRewardRepository::GetGiftByCarIndex(int carIndex) const {
    if (gift.empty()) {
        engine::Log::write(className(), "no speed-chest table is loaded; the chests are empty");
        return {};
    }
    const int rows = static_cast<int>(gift.size());
    if (carIndex >= 1 && carIndex <= rows) return gift[carIndex - 1];
    // With 10 rows, level 0 gives row 0 and level 12 gives row 9. The empty check above keeps the
    // upper bound from dropping below 0.
    const int row = std::clamp(carIndex - 1, 0, rows - 1);
    engine::Log::write(className(), "car level " + std::to_string(carIndex) +
                                        " has no speed chests; using car level " +
                                        std::to_string(row + 1) + "'s");
    return gift[row];
}
