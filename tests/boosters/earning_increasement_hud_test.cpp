#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boosters/earning_booster_manager.h"
#include "boosters/earning_increasement_hud_manager.h"
#include "core/race_earning_increase_repository.h"
#include "engine/text.h"
#include "tests/support/prefs_scene.h"

namespace {

struct RateCase {
    const char* name;
    int boughtStep;         // -1: none bought
    int boosterSeconds;     // the earnings booster's seconds left
    const char* expected;
};

// The step ladder of the test: 10 %, 25 %, 40 %.
constexpr int kStepPercent[] = {10, 25, 40};

class EarningIncreasementHudTest : public PrefsSceneTest,
                                   public ::testing::WithParamInterface<RateCase> {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        earning = tw.spawn<EarningBoosterManager>("Earning", nullptr);
        steps = tw.spawn<RaceEarningIncreaseRepository>("Steps", nullptr);
        std::vector<STRUCT_shopItemProps> ladder(std::size(kStepPercent));
        for (std::size_t i = 0; i < ladder.size(); ++i) {
            ladder[i].index = static_cast<int>(i);
            ladder[i].percentage = kStepPercent[i];
        }
        steps->setItems(ladder);
        hud = tw.spawn<EarningIncreasementHudManager>("Rate", nullptr);
        hud->earningIncreasementRateHud = hud->gameObject().addComponent<engine::Text>();
    }

    EarningBoosterManager* earning = nullptr;
    RaceEarningIncreaseRepository* steps = nullptr;
    EarningIncreasementHudManager* hud = nullptr;
};

// The factor is written 0.3 s after the start, from the state at that moment, and nothing is
// written before.
TEST_P(EarningIncreasementHudTest, TheTextShowsTheStepAndTheBoosterAfterItsDelay) {
    const RateCase& c = GetParam();
    steps->setLastIsOwnedIndex(ENUM_raceEarningPercentages{c.boughtStep});
    hud->StartRoutine(hud->SetEarningIncreasementHud());
    tw.step(0.2);
    EXPECT_EQ(hud->earningIncreasementRateHud->text, "");
    earning->remainingTime = c.boosterSeconds;  // a boost that arrives during the wait counts
    EXPECT_TRUE(tw.runUntil(0.2, [this] { return !hud->earningIncreasementRateHud->text.empty(); }));
    EXPECT_EQ(hud->earningIncreasementRateHud->text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, EarningIncreasementHudTest,
    ::testing::Values(RateCase{"NothingBought", -1, 0, "Earning x1"},
                      RateCase{"StepOf25", 1, 0, "Earning x1.25"},
                      RateCase{"BoosterAlone", -1, 600, "Earning x5"},
                      RateCase{"StepAndBooster", 1, 1, "Earning x6.25"},
                      RateCase{"TopStepAndBooster", 2, 1200, "Earning x7"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
