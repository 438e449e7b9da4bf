/*
 * Runs the upgrade tab over two small ladders, race earnings and car discounts, and checks row
 * order, locks, prices and purchases. SetUp spawns the gold, both ladders and the shop; a test
 * then sets its gold and calls OpenTab, which builds the rows and decides what can be bought. A
 * purchase passes from the row to its ladder, takes the gold, logs an event and updates the rows.
 * Gold is a static shared by all tests, so the fixture zeroes it before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boosters/discount_shop_item_controller.h"
#include "boosters/earning_increase_shop_item_controller.h"
#include "boosters/others_shop_manager.h"
#include "boosters/shop_manager.h"
#include "core/car_discount_repository.h"
#include "core/gold_manager.h"
#include "core/race_earning_increase_repository.h"
#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "tests/support/prefs_scene.h"

namespace {

// Each step adds firstPercent once more: 10 gives 10, 20, 30 and 5 gives 5, 10, 15. Indexes run
// from 0 in the order of the prices, and isOwned keeps its default.
std::vector<STRUCT_shopItemProps> Ladder(std::vector<double> prices, int firstPercent) {
    std::vector<STRUCT_shopItemProps> steps;
    for (size_t i = 0; i < prices.size(); ++i) {
        STRUCT_shopItemProps step;
        step.index = static_cast<int>(i);
        step.name = "Step " + std::to_string(i);
        step.percentage = firstPercent * static_cast<int>(i + 1);
        step.price = prices[i];
        steps.push_back(step);
    }
    return steps;
}

// Gives null when the row is not an OtherShopItemController.
OtherShopItemController* Row(IOtherShopItemController* row) {
    return dynamic_cast<OtherShopItemController*>(row);
}

}  // namespace

// An upgrade tab over two ladders of three steps: earning steps cost 10, 20, 30 gold, discount
// steps 5, 15, 25 (10 %, 20 %, 30 % off).
class UpgradeShopTest : public PrefsSceneTest {
  protected:
    // The last owned index of -1 means that nothing is bought, which makes step 0 the next one on
    // both ladders.
    void SetUp() override {
        PrefsSceneTest::SetUp();
        GoldManager::quantity = 0;
        tw.spawn<GoldManager>("Gold", nullptr);
        discount = tw.spawn<CarDiscountRepository>("Discounts", nullptr);
        discount->setItems(Ladder({5, 15, 25}, 10));
        discount->setLastIsOwnedIndex(ENUM_carDiscount{-1});
        earning = tw.spawn<RaceEarningIncreaseRepository>("Earnings", nullptr);
        earning->setItems(Ladder({10, 20, 30}, 5));
        earning->setLastIsOwnedIndex(ENUM_raceEarningPercentages{-1});
        tw.spawn<ShopManager>("Shop", nullptr);
    }
    void TearDown() override {
        GoldManager::quantity = 0;
        PrefsSceneTest::TearDown();
    }

    // The tab is activated last, with its component in place. Gold, owned steps and race type must
    // be set before this call, as the rows are judged when the tab shows.
    OthersShopManager* OpenTab() {
        tab = tw.world.createObject("UpgradeShop", nullptr, false);
        auto* shop = tab->addComponent<OthersShopManager>();
        tab->setActive(true);
        return shop;
    }
    OtherShopItemController* EarningRow(int i) {
        return Row(OthersShopManager::ins->GetItemByIndex(
            i, ENUM_OtherShopItemType::raceEarningIncreasement));
    }
    OtherShopItemController* DiscountRow(int i) {
        return Row(OthersShopManager::ins->GetItemByIndex(i, ENUM_OtherShopItemType::carDiscount));
    }
    // The rows' step names from the top of the list, "E" for earning and "D" for discount.
    std::string Order() const {
        std::string out;
        // Reads the children in their order under the tab, which is the order on screen. Every
        // child must carry a row, as the component is used without a null check.
        for (const auto& child : tab->children()) {
            auto* row = child->getComponent<OtherShopItemController>();
            out += (dynamic_cast<DiscountShopItemController*>(row) ? "D" : "E") +
                   std::to_string(row->itemIndex) + " ";
        }
        return out;
    }

    CarDiscountRepository* discount = nullptr;
    RaceEarningIncreaseRepository* earning = nullptr;
    engine::GameObject* tab = nullptr;
};

TEST_F(UpgradeShopTest, WithNothingBoughtTheFirstStepsLeadAndTheRestIsLocked) {
    GoldManager::quantity = 12;
    OpenTab();
    // The rows stand as earnings, then discounts, except that the next discount step is moved up
    // to second place, right behind the next earning step.
    EXPECT_EQ(Order(), "E0 D0 E1 E2 D1 D2 ");
    EXPECT_TRUE(EarningRow(0)->buyButton->interactable);
    EXPECT_EQ(EarningRow(0)->buyItem->alpha, 1.0f);
    EXPECT_EQ(EarningRow(0)->descripiton->text, "Cars race earning increase 5%");
    EXPECT_EQ(DiscountRow(0)->descripiton->text, "All cars 10% off");
    EXPECT_EQ(static_cast<DiscountShopItemController*>(DiscountRow(0))->offDiscount->text,
              "10%  off");
    // A step whose predecessor is not owned shows the locked text instead of a price, hides the
    // gold image and cannot be pressed, whatever gold there is.
    for (auto* row : {EarningRow(1), EarningRow(2), DiscountRow(1), DiscountRow(2)}) {
        EXPECT_EQ(row->price->text, OtherShopItemController::kLockedText);
        EXPECT_FALSE(row->buyButton->interactable);
        EXPECT_FALSE(row->goldImageOnButton->activeSelf());
    }
}

TEST_F(UpgradeShopTest, BuyingADiscountStepOwnsItUnlocksTheNextAndRepricesCars) {
    GoldManager::quantity = 100;
    OpenTab();
    ASSERT_DOUBLE_EQ(ShopManager::CalculateCarPrice(100, 3), 122);
    DiscountRow(0)->buyButton->click();

    EXPECT_DOUBLE_EQ(GoldManager::quantity, 95);
    EXPECT_EQ(discount->GetCurrenItem().percentage, 10);
    // The owned 10 % comes off the price that held before the purchase: 122 * 0.9 = 109.8.
    EXPECT_DOUBLE_EQ(ShopManager::CalculateCarPrice(100, 3), 109.8);
    EXPECT_EQ(DiscountRow(0)->price->text, OtherShopItemController::kOwnedText);
    EXPECT_FALSE(DiscountRow(0)->buyButton->interactable);
    EXPECT_TRUE(DiscountRow(1)->buyButton->interactable);
    EXPECT_TRUE(DiscountRow(1)->goldImageOnButton->activeSelf());
    EXPECT_NE(DiscountRow(1)->price->text, OtherShopItemController::kLockedText);
    // One row has moved: D1, now the next discount step, goes to second place and pushes D0 and
    // the others down by one.
    EXPECT_EQ(Order(), "E0 D1 D0 E1 E2 D2 ");
    const auto& events = tw.analytics->events;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().name, "Buying_Discount");
    EXPECT_EQ(events.back().parameter, "Level");
    // The event carries the index of the step bought, which is 0 for the first one.
    EXPECT_EQ(std::get<long long>(events.back().value), 0);
}

TEST_F(UpgradeShopTest, AFullyOwnedEarningLadderPutsTheNextDiscountStepOnTop) {
    earning->setLastIsOwnedIndex(ENUM_raceEarningPercentages{2});
    // A ladder keeps the last owned index and a flag on each step, so both are set to describe a
    // fully bought ladder. The steps are changed in a copy and handed back.
    auto steps = earning->items();
    for (auto& step : steps) step.isOwned = true;
    earning->setItems(steps);
    OpenTab();
    // No earning step is left to lead, so the next discount step takes the first place instead of
    // the second.
    EXPECT_EQ(Order(), "D0 E0 E1 E2 D1 D2 ");
}

TEST_F(UpgradeShopTest, OneGoldShortDimsTheRowUntilTheTabShowsAgain) {
    GoldManager::quantity = 9;
    OpenTab();
    EXPECT_FALSE(EarningRow(0)->buyButton->interactable);
    EXPECT_FLOAT_EQ(EarningRow(0)->buyItem->alpha, OtherShopItemController::kDimmedAlpha);
    // Exactly the price is enough. The rows are judged again when the tab is hidden and shown,
    // which is why the test toggles it after changing the gold.
    GoldManager::quantity = 10;
    tab->setActive(false);
    tab->setActive(true);
    EXPECT_TRUE(EarningRow(0)->buyButton->interactable);
    EXPECT_FLOAT_EQ(EarningRow(0)->buyItem->alpha, 1.0f);
}

// A press that the ladder refuses (owned, skipped or too dear) takes no gold and buys nothing,
// also when it comes straight from code such as a tour step rather than the disabled button.
TEST_F(UpgradeShopTest, APressTheLadderRefusesTakesNoGold) {
    GoldManager::quantity = 100;
    OpenTab();
    // Calls the row directly and so bypasses the button's interactable switch; the refusal has to
    // come from the purchase itself.
    EarningRow(0)->BuyThisItem();
    ASSERT_DOUBLE_EQ(GoldManager::quantity, 90);
    const size_t eventsAfterPurchase = tw.analytics->events.size();

    EarningRow(0)->BuyThisItem();  // owned
    EarningRow(2)->BuyThisItem();  // skips step 1
    GoldManager::quantity = 19;
    EarningRow(1)->BuyThisItem();  // one gold short

    EXPECT_DOUBLE_EQ(GoldManager::quantity, 19);
    // Still at step 0 with no further event: none of the three presses was taken for a purchase.
    EXPECT_EQ(earning->GetLastIsOwnedIndex(), ENUM_raceEarningPercentages{0});
    EXPECT_EQ(tw.analytics->events.size(), eventsAfterPurchase);
    EXPECT_EQ(EarningRow(0)->price->text, OtherShopItemController::kOwnedText);
    EXPECT_EQ(EarningRow(2)->price->text, OtherShopItemController::kLockedText);
    // Step 1 is next in line and not locked, but 19 gold is below its price of 20.
    EXPECT_FALSE(EarningRow(1)->buyButton->interactable);
}

TEST_F(UpgradeShopTest, TheEventSceneCallsTheVehiclesPlanes) {
    // Set before the tab opens, since the wording is chosen when the rows are filled.
    GameManager::enumRaceType = ENUM_raceType::space;
    OpenTab();
    EXPECT_EQ(EarningRow(0)->descripiton->text, "Planes race earning increase 5%");
    EXPECT_EQ(DiscountRow(0)->descripiton->text, "All Planes 10% off");
}

// The ladder has steps 0 to 2, so 3 is the first index past its end.
TEST_F(UpgradeShopTest, ARowOutsideTheLadderThrows) {
    OpenTab();
    EXPECT_THROW(OthersShopManager::ins->GetItemByIndex(3, ENUM_OtherShopItemType::carDiscount),
                 std::out_of_range);
}
