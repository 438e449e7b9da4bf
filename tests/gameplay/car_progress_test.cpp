/*
 * Checks how far the parked cars have come toward the next car model, first as plain arithmetic on
 * a list of levels, then through a built lot. The scene tests save a lot, build it, set
 * CarRepository::lastFreeCar and step the world until isLoadedCar, because loading the cars is
 * what requests the progress. The results are then read from progressPercent, isProgressComplate
 * and inProcess on the shared manager. The last tests follow the value into the limited-time offer
 * and check the map's scale.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/car_repository.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "gameplay/car_progress_manager.h"
#include "gameplay/map_size.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/car_progress_gui_controller.h"
#include "store/limited_time_offer_handler.h"
#include "tests/gameplay/lot_scene.h"

namespace {

// A car of level n is worth 2^(n - 6) here, and merging two equal cars keeps their sum. {2, 1, 1}
// becomes {2, 2}, then {3}, which is 0.125. {4, 4, 4} leaves a 5 and a 4, so 0.5 + 0.25 = 0.75.
// ProgressOf itself does not cap the result, as four cars of level 5 give 2.
TEST(CarProgressOf, PairsMergeUpwardsAndEachCarAddsItsShareOfTheNextModel) {
    struct Case {
        std::vector<int> levels;
        float progress;
    };
    // L = 5: a car of level 5 adds 0.5, of level 4 0.25, a merged level 6 adds 1.
    const std::vector<Case> cases{
        {{5, 4, 4}, 1.0f},    {{5, 3}, 0.625f},   {{}, 0.0f},
        {{4, 4, 4, 4}, 1.0f}, {{3, 5, 3}, 0.75f}, {{4, 4, 4}, 0.75f},
        {{5, 5, 5, 5}, 2.0f}, {{1}, 1.0f / 32},   {{2, 1, 1}, 0.125f},
    };
    for (const Case& c : cases) {
        std::string name;
        for (int level : c.levels) name += std::to_string(level) + " ";
        SCOPED_TRACE(name);
        EXPECT_FLOAT_EQ(CarProgressManager::ProgressOf(c.levels, 5), c.progress);
    }
}

// lastFreeCar is static and outlives the scene, so the fixture puts it back for the tests that
// follow.
class CarProgressTest : public LotSceneTest {
  protected:
    void SetUp() override {
        LotSceneTest::SetUp();
        savedLastFreeCar = CarRepository::lastFreeCar;
    }
    void TearDown() override {
        CarRepository::lastFreeCar = savedLastFreeCar;
        LotSceneTest::TearDown();
    }
    CarProgressManager& progress() const { return *CarProgressManager::ins; }
    // The widget: a plain object standing in for the HUD's.
    engine::GameObject* Widget() {
        engine::GameObject* widget = tw.world.createObject("ProgressBar");
        // Goes through CarProgressManager::ins, so the scene must be built before this is called.
        progress().ProgressBar = widget;
        return widget;
    }
    int savedLastFreeCar = 1;
};

TEST_F(CarProgressTest, TheLotsCarsGiveTheProgress) {
    struct Case {
        const char* lot;
        float progress;
        bool complete;
    };
    // The fourth lot is worth 2.0 by the arithmetic, but the manager reports at most 1. In the
    // fifth, the car of level 6 is already past lastFreeCar and adds nothing, which leaves the
    // 0.25 of the level 4 car.
    for (const Case& c :
         {Case{R"({"1":5,"2":4,"3":4})", 1, true}, Case{R"({"2":5,"4":3})", 0.625f, false},
          Case{"-1", 0, false}, Case{R"({"1":5,"2":5,"3":5,"4":5})", 1, true},
          Case{R"({"1":6,"2":4})", 0.25f, false}}) {
        SCOPED_TRACE(c.lot);
        SaveMaps(c.lot, "-1");
        BuildScene();
        // Set before any frame runs, since the requests made during loading measure against it.
        CarRepository::lastFreeCar = 5;
        Widget();
        ASSERT_TRUE(tw.runUntil(1, [&] { return lot().isLoadedCar; }));
        // Every occupied slot asked for the progress; the last answer stands.
        EXPECT_FLOAT_EQ(progress().progressPercent, c.progress);
        EXPECT_EQ(progress().isProgressComplate, c.complete);
        EXPECT_FALSE(progress().inProcess);
        EXPECT_TRUE(progress().ProgressBar->activeSelf());
        // Clears the scene so that the next case builds its own lot and manager.
        tw.world.destroySceneObjects();
    }
}

TEST_F(CarProgressTest, TheLastCarModelHidesTheWidgetForTheRestOfTheScene) {
    SaveMaps(R"({"1":2})", "-1");
    Build();
    engine::GameObject* widget = Widget();
    CarRepository::lastFreeCar = CarRepository::carsLength;
    progress().SetProgressBar(false);
    EXPECT_FALSE(widget->activeSelf());

    // Lowering lastFreeCar again and adding a car would make progress possible, yet the widget
    // stays hidden.
    CarRepository::lastFreeCar = 3;
    lot().AddUsedParkingLotIndex(2, 3);
    progress().SetProgressBar(true);
    EXPECT_FALSE(widget->activeSelf());
    EXPECT_TRUE(progress().inProcess);
}

TEST_F(CarProgressTest, AnEditorSwitchStopsTheComputation) {
    SaveMaps(R"({"1":2,"2":2})", "-1");
    BuildScene();
    CarRepository::lastFreeCar = 2;
    // Without the switch the two level 2 cars would give 0.5 + 0.5 = 1, so a progress of 0 shows
    // that nothing was computed.
    progress().isDeactive = true;
    ASSERT_TRUE(tw.runUntil(1, [&] { return lot().isLoadedCar; }));
    EXPECT_FLOAT_EQ(progress().progressPercent, 0);
    EXPECT_FALSE(progress().inProcess);
}

TEST_F(CarProgressTest, AnAnimatedRunWaitsForTheWidgetAndDropsPlainRequestsMeanwhile) {
    SaveMaps(R"({"1":5,"2":3})", "-1");
    BuildScene();
    CarRepository::lastFreeCar = 5;
    engine::GameObject* widget = Widget();
    auto* gui = widget->addComponent<CarProgressGuiController>();
    ASSERT_TRUE(tw.runUntil(1, [&] { return lot().isLoadedCar; }));
    ASSERT_FLOAT_EQ(progress().progressPercent, 0.625f);

    // The true argument asks for the animated run, which holds inProcess until the widget reports
    // back; the loading requests before it finished on their own.
    progress().SetProgressBar(true);
    tw.step(0.5);
    EXPECT_TRUE(progress().inProcess);  // waiting for the widget's animation
    lot().GenerateButtonCar(4, 0);      // 0.875 now, but the request is dropped
    gui->animationIsEnd = true;
    tw.stepFrames(2);
    EXPECT_FALSE(gui->animationIsEnd);  // taken and cleared
    EXPECT_TRUE(progress().inProcess);
    // The run waits for the widget twice: the first signal was consumed with inProcess still true,
    // and this second one lets it finish.
    gui->animationIsEnd = true;
    EXPECT_TRUE(tw.runUntil(3, [&] { return !progress().inProcess; }));
    // The dropped request was not queued, so the value still leaves out the car generated
    // meanwhile.
    EXPECT_FLOAT_EQ(progress().progressPercent, 0.625f);

    // The lot now holds levels 5, 3, 4 and 4, worth 1.125, which is reported as 1.
    lot().GenerateButtonCar(4, 0);  // plain requests are served again
    EXPECT_FLOAT_EQ(progress().progressPercent, 1.0f);
    EXPECT_TRUE(progress().isProgressComplate);
}

TEST_F(CarProgressTest, TheLimitedTimeOfferReadsTheProgressAtTheEndOfEachRun) {
    auto* offer = tw.spawn<LimitedTimeOfferHandler>("LimitedTimeOffer", nullptr);
    // Set by hand, so the offer needs no loading of its own before it reacts to the progress.
    offer->offerDataLoaded = true;
    offer->LimitedTimeOfferObject = tw.world.createObject("OfferPage", nullptr, false);
    SaveMaps(R"({"1":10,"2":8})", "-1");
    BuildScene();
    CarRepository::lastFreeCar = 10;
    ASSERT_TRUE(tw.runUntil(1, [&] { return lot().isLoadedCar; }));
    EXPECT_FALSE(offer->LimitedTimeOfferObject->activeSelf());  // 0.625
    // The level 9 car adds 0.25 to 0.5 + 0.125. The offer is checked without stepping a frame, so
    // a plain run must hand over its result within this call.
    lot().GenerateButtonCar(9, 0);                              // 0.875
    EXPECT_FLOAT_EQ(offer->progressPercent, 0.875f);
    EXPECT_TRUE(offer->LimitedTimeOfferObject->activeSelf());
}

TEST_F(CarProgressTest, TheMapIsScaledToTheScreensWidth) {
    struct Case {
        int width, height;
        float scale;
    };
    // The map is as wide as the layout's 540 x 960 screen (10.8 units at half height 9.6).
    for (const Case& c : {Case{1080, 1920, 1.05f}, Case{1080, 1620, 12.8f / 10.8f + 0.05f},
                          Case{1080, 2400, 8.64f / 10.8f + 0.05f}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // The size has to be in place before Build, which derives the scale from it. The visible
        // width is 19.2 * width / height units: 1080 x 2400 shows 8.64, so the scale is 0.8 + 0.05
        // = 0.85 on both axes.
        engine::Screen::of(tw.world).width = c.width;
        engine::Screen::of(tw.world).height = c.height;
        Build();
        EXPECT_NEAR(MapSize::mapScale, c.scale, 1e-4);
        EXPECT_NEAR(board.map->transform.localScale.x, c.scale, 1e-4);
        EXPECT_NEAR(board.map->transform.localScale.y, c.scale, 1e-4);
        tw.world.destroySceneObjects();
    }
}

}  // namespace
