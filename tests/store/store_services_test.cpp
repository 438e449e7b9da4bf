/*
 * Checks the store's sale rules in a scripted world: when the big sale is offered, which car goes
 * on sale, and how the sale data and the ad count are saved and read back. The tests spawn a
 * component, set its public fields, make the calls and look at the fields left behind. Sale times
 * are whole seconds counted from year 1, derived from the test world's clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/car_repository.h"
#include "store/ads_counter.h"
#include "store/big_sale_manager.h"
#include "store/car_exhibition_handler.h"
#include "store/show_room_offer.h"
#include "tests/support/prefs_scene.h"

namespace {

// Seconds from the start of year 1 to the Unix epoch: 719162 days of 86400 seconds.
constexpr std::int64_t kUnixFromYearOne = 62135596800;

}  // namespace

// lastFreeCar is static and outlives a test, so the fixture saves it and puts it back; otherwise
// one test's value would leak into the next.
class StoreTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        savedLastFreeCar = CarRepository::lastFreeCar;
    }
    void TearDown() override {
        CarRepository::lastFreeCar = savedLastFreeCar;
        PrefsSceneTest::TearDown();
    }

    std::int64_t NowFromYearOne() const {
        return static_cast<std::int64_t>(std::floor(tw.clock->unixSeconds())) + kUnixFromYearOne;
    }

    int savedLastFreeCar = 1;
};

struct BigSaleCase {
    const char* name;
    int lastFreeCar;
    int carLevel;
    int earnedTime;
    std::int64_t secondsSinceShow;
    bool expected;
    int carCount;     // after the call
    int earnedAfter;  // after the call
};

class BigSaleCases : public StoreTest, public ::testing::WithParamInterface<BigSaleCase> {};

// The show time is set relative to the clock, so a row states only the elapsed seconds. The call
// itself changes carCount and earnedTime, so both are read after it.
TEST_P(BigSaleCases, DecidesTheBigSale) {
    const BigSaleCase& c = GetParam();
    CarRepository::lastFreeCar = c.lastFreeCar;
    auto* sale = tw.spawn<BigSaleManager>("BigSale", nullptr);
    sale->earnedTime = c.earnedTime;
    sale->lastShowFreeUpgradeTime = NowFromYearOne() - c.secondsSinceShow;
    EXPECT_EQ(sale->ShouldShowBigSale(c.carLevel), c.expected);
    EXPECT_EQ(sale->carCount, c.carCount);
    EXPECT_EQ(sale->earnedTime, c.earnedAfter);
}

// The gap is lastFreeCar minus carLevel: 4 to 7 gives 4 cars, 8 gives 8, 9 gives 16, and 3 or 10
// gives no sale. BelowStartLevel has a gap of 4 yet is refused. TooSoon still sets carCount to 4,
// as only the 300-second wait fails. At the cap of 10, a full day resets the earned count, though
// that call still returns false.
INSTANTIATE_TEST_SUITE_P(
    Purchases, BigSaleCases,
    ::testing::Values(BigSaleCase{"BelowStartLevel", 5, 1, 0, 1000, false, 0, 0},
                      BigSaleCase{"FourBelow", 10, 6, 0, 300, true, 4, 0},
                      BigSaleCase{"SevenBelow", 10, 3, 0, 300, true, 4, 0},
                      BigSaleCase{"EightBelow", 12, 4, 0, 300, true, 8, 0},
                      BigSaleCase{"NineBelow", 12, 3, 0, 300, true, 16, 0},
                      BigSaleCase{"ThreeBelow", 10, 7, 0, 300, false, 0, 0},
                      BigSaleCase{"TenBelow", 12, 2, 0, 300, false, 0, 0},
                      BigSaleCase{"TooSoon", 10, 6, 0, 299, false, 4, 0},
                      BigSaleCase{"AtCap", 10, 6, 10, 3600, false, 0, 10},
                      BigSaleCase{"AtCapADayLater", 10, 6, 10, 86400, false, 0, 0}),
    [](const ::testing::TestParamInfo<BigSaleCase>& info) { return std::string(info.param.name); });

// An absent show time counts as now, so a fresh player waits a whole interval; the count and the
// time round trip through the store.
TEST_F(StoreTest, BigSaleDataLoadsAndSaves) {
    auto* sale = tw.spawn<BigSaleManager>("BigSale", nullptr);
    sale->LoadFreeUpgradeData();
    EXPECT_EQ(sale->earnedTime, 0);
    EXPECT_EQ(sale->lastShowFreeUpgradeTime, NowFromYearOne());

    sale->earnedTime = 3;
    sale->lastShowFreeUpgradeTime = 63800000000;
    sale->SaveFreeUpgradeData();
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::LastShowFreeUpgrade), "63800000000");
    // Cleared so that the values checked below can only come from the store.
    sale->earnedTime = 0;
    sale->lastShowFreeUpgradeTime = 0;
    sale->LoadFreeUpgradeData();
    EXPECT_EQ(sale->earnedTime, 3);
    EXPECT_EQ(sale->lastShowFreeUpgradeTime, 63800000000);
}

TEST_F(StoreTest, AdsCounterReadsAnAbsentCountAsZero) {
    auto* ads = tw.spawn<AdsCounter>("Ads", nullptr);
    // A nonzero start shows that loading overwrites the field when nothing is saved.
    ads->watchedAds = 9;
    ads->LoadWatchedAdsCount();
    EXPECT_EQ(ads->watchedAds, 0);
    ads->watchedAds = 4;
    ads->SaveWatchedAdsCount();
    ads->LoadWatchedAdsCount();
    EXPECT_EQ(ads->watchedAds, 4);
}

// The sale car is one of the cars well above the highest unlocked one, never one within reach.
TEST_F(StoreTest, SaleCarComesFromAboveTheThreshold) {
    // With 4 as the highest free car, level 9 is 5 above and left out, while level 10 is 6 above
    // and qualifies.
    CarRepository::lastFreeCar = 4;
    tw.resources->putText("Jsons/REPO_showRoom",
                          R"([{"car_level":9,"price":"$1.99","sku":"near"},
                              {"car_level":10,"price":"$4.99","sku":"far"}])");
    tw.spawn<CarExhibitionHandler>("ShowRoom", nullptr);
    auto* offer = tw.spawn<ShowRoomOffer>("SaleCar", nullptr);
    offer->discount = 50;
    // Repeated with a cleared sku, so a pick that varied between calls would show up.
    for (int i = 0; i < 5; ++i) {
        offer->skuString.clear();
        offer->SetPreDetailsToCall();
        EXPECT_EQ(offer->skuString, "far");
    }
    EXPECT_EQ(offer->car_Level_Id, 10);
    EXPECT_FLOAT_EQ(offer->newPrice, 4.99f);
    // The listed price is the sale price; at 50 percent off, the old price is 4.99 / 0.5 = 9.98.
    EXPECT_FLOAT_EQ(offer->oldPrice, 9.98f);

    // Now level 10 is only 5 above, so no car qualifies and the sku stays empty.
    CarRepository::lastFreeCar = 5;
    offer->skuString.clear();
    offer->SetPreDetailsToCall();
    EXPECT_TRUE(offer->skuString.empty());
}
