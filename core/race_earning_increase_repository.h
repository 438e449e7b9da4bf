#pragma once

#include <string>
#include <vector>

#include "core/enum_race_earning_percentages.h"
#include "core/i_other_shop_item.h"
#include "core/step_table.h"
#include "engine/behaviour.h"

// The race-earning steps of the upgrade shop: each raises every car's coins per lap by its
// percentage of the car's base earning (not compounded). Bought in order; only the highest
// bought step is stored.
class RaceEarningIncreaseRepository : public engine::Behaviour,
                                      public IOtherShopItem<ENUM_raceEarningPercentages> {
  public:
    static inline RaceEarningIncreaseRepository* ins = nullptr;

    std::vector<std::string> earningSprite;  // one picture a step, set in the scene
    std::string assetUrl = "Jsons/REPO_raceEarningIncrease";

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "RaceEarningIncreaseRepository"; }

    const std::vector<STRUCT_shopItemProps>& items() const override { return table_.rows(); }
    void setItems(std::vector<STRUCT_shopItemProps> items) override;
    ENUM_raceEarningPercentages lastIsOwnedIndex() const override;
    void setLastIsOwnedIndex(ENUM_raceEarningPercentages step) override;
    // Reads the table from the shipped data, or from the event content when the CarRepository
    // on this object belongs to an event scene.
    void LoadFromJson() override;
    // Throws "CUSTOM ERROR! cant buy increasement that was bought before!" for an owned step.
    // A bought step then sets the cars' earnings and updates the race track.
    void OwnItem(ENUM_raceEarningPercentages step) override;
    ENUM_raceEarningPercentages GetLastIsOwnedIndex() const override { return lastIsOwnedIndex(); }
    // The highest bought step; with none bought `index` -1 and every other field zero.
    STRUCT_shopItemProps GetCurrenItem() const override;
    std::vector<STRUCT_shopItemProps> GetAllItems() const override { return table_.rows(); }
    STRUCT_shopItemProps GetItemByIndex(int position) const override;

    // Restores the bought steps of the running scene kind (scene start and resume).
    void LoadLastIsOwnedearningIncreasement();
    void SaveLastIsOwnedEarningIncreasement() const;

  private:
    StepTable table_{"RaceEarningIncreaseRepository"};
};
