/*
 * Connects the shared shop item flow to RaceEarningIncreaseRepository, which provides the steps,
 * the last owned index and the pictures, and records a bought step. If the repository is absent,
 * the answers are null, -1 or an empty string, and a purchase records nothing.
 */
#include "boosters/earning_increase_shop_item_controller.h"

#include "core/race_earning_increase_repository.h"
#include "engine/text.h"

const std::vector<STRUCT_shopItemProps>* EarningIncreaseShopItemController::Steps() const {
    return RaceEarningIncreaseRepository::ins != nullptr
               ? &RaceEarningIncreaseRepository::ins->items()
               : nullptr;
}

int EarningIncreaseShopItemController::LastOwnedIndex() const {
    return RaceEarningIncreaseRepository::ins != nullptr
               ? static_cast<int>(RaceEarningIncreaseRepository::ins->GetLastIsOwnedIndex())
               : -1;
}

void EarningIncreaseShopItemController::OwnStep(int index) {
    if (RaceEarningIncreaseRepository::ins != nullptr)
        RaceEarningIncreaseRepository::ins->OwnItem(static_cast<ENUM_raceEarningPercentages>(index));
}

// An index outside the picture list gives an empty name instead of reading past its end.
std::string EarningIncreaseShopItemController::Picture(int index) const {
    const RaceEarningIncreaseRepository* ladder = RaceEarningIncreaseRepository::ins;
    if (ladder == nullptr || index < 0 || index >= static_cast<int>(ladder->earningSprite.size()))
        return {};
    return ladder->earningSprite[index];
}

// Uses the item already selected: a percentage of 15 ends the text with "race earning increase
// 15%".
void EarningIncreaseShopItemController::DescribeStep(const std::string& type) {
    if (descripiton != nullptr)
        descripiton->text = type + " race earning increase " + std::to_string(item.percentage) + "%";
}
