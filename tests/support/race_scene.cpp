/*
 * Sets up a small race whose timing can be worked out by hand: a square track, a car table of
 * chosen earnings and speeds, and the managers a race reads. SetUp swaps the static car table for
 * the fixture's and TearDown puts it back, so tests do not leak into each other. A test calls
 * Build once to make the scene, then Race to add cars, and steps the world to watch balances and
 * lap texts. UseCars can replace the table again.
 */
#include "tests/support/race_scene.h"

#include <optional>

#include "boosters/earning_booster_manager.h"
#include "boosters/speed_booster_manager.h"
#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/important_points_repository.h"
#include "core/level_manager.h"
#include "core/parents_repository.h"
#include "engine/game_object.h"
#include "gameplay/car_controller.h"
#include "gameplay/endpoint_controller.h"
#include "gameplay/race_path_manager.h"
#include "hud/particle_pool_manager.h"
#include "store/member_ship_manager.h"

void RaceSceneTest::SetUp() {
    PrefsSceneTest::SetUp();
    // These tables are static and outlive the test, so they are copied before UseCars overwrites
    // them.
    savedCars_ = CarRepository::cars;
    savedOrder_ = CarRepository::carOrder;
    savedLength_ = CarRepository::carsLength;
    savedLastFreeCar_ = CarRepository::lastFreeCar;
    CoinManager::quantity = 0;
    CoinManager::totalCoinEarned = 0;
    CarController::instantiatRewardCoin = true;
    UseCars({{600, 1}, {1000, 1.5f}, {7, 3}});
}

void RaceSceneTest::TearDown() {
    CarRepository::cars = savedCars_;
    CarRepository::carOrder = savedOrder_;
    CarRepository::carsLength = savedLength_;
    CarRepository::lastFreeCar = savedLastFreeCar_;
    CoinManager::quantity = 0;
    CoinManager::totalCoinEarned = 0;
    PrefsSceneTest::TearDown();
}

// Row k gets index k but stands for level k + 1: the first row is index 0, named "Fixture 1", with
// the sprite path of level 1. Cars, order entries and length must stay in step, so all three are
// rebuilt together.
void RaceSceneTest::UseCars(const std::vector<Row>& rows) {
    CarRepository::cars.clear();
    CarRepository::carOrder.clear();
    for (std::size_t k = 0; k < rows.size(); ++k) {
        STRUCT_car car;
        car.index = static_cast<int>(k);
        car.name = "Fixture " + std::to_string(k + 1);
        car.initialCoinEarning = car.coinEarning = rows[k].coinEarning;
        car.initialSpeed = car.movementSpeed = rows[k].movementSpeed;
        car.hexColor = "3366CC";
        car.topDownView = RaceTrackBuilder::RaceCarPath(static_cast<int>(k) + 1, false);
        CarRepository::cars.push_back(car);
        CarRepository::carOrder.push_back({1, 0, 1});
    }
    CarRepository::carsLength = static_cast<int>(rows.size());
}

BoardLayout RaceSceneTest::FixtureLayout() {
    // Everything but the track keeps its shipped value; with no layout to load, a default one is
    // the base.
    std::optional<BoardLayout> shipped = BoardLayout::Load(*engine::World::current());
    BoardLayout fixture = shipped ? *shipped : BoardLayout{};
    // From (5, 0) the sides measure 5 + 10 + 10 + 10 + 5 = 40 units. The end point lies 5 + 10 + 5
    // = 20 units along, half a lap.
    fixture.track.path = {{5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
    fixture.track.startPoint = {5, 0, 0};
    fixture.track.endPoint = {5, 10, 0};
    fixture.track.seatColumn = {-3, 6, 0};
    return fixture;
}

void RaceSceneTest::Build(int signs, bool member) {
    layout = FixtureLayout();
    // Wakes are held until everything exists, so the level, the seats and the membership set below
    // are in place when the managers wake.
    tw.world.holdWake();
    engine::GameObject* core = tw.world.createObject("Core");
    core->addComponent<UplayerPrefs>();
    coins = core->addComponent<CoinManager>();
    level = core->addComponent<LevelManager>();
    level->currentLevel.index = 3;
    level->currentLevel.signs = signs;
    membership = tw.world.createObject("MemberShipManager")->addComponent<MemberShipManager>();
    membership->isMember = member;
    engine::GameObject* boosters = tw.world.createObject("Boosters");
    earnings = boosters->addComponent<EarningBoosterManager>();
    speed = boosters->addComponent<SpeedBoosterManager>();
    auto* parents = tw.world.createObject("Parents")->addComponent<ParentsRepository>();
    parents->CreateParents(layout);
    auto* anchors = tw.world.createObject("Anchors")->addComponent<ImportantPointsRepository>();
    anchors->CreateAnchors(layout);
    race = RaceTrackBuilder::build(tw.world, layout);
    tw.world.releaseWake();
    // A failed assertion leaves only this method; the calling test goes on unless it checks for a
    // fatal failure itself.
    ASSERT_NE(RacePathManager::ins, nullptr);
    tw.step(0.2);  // the seat column stands 0.1 s after creation
}

// Needs a finished Build, because the path manager is used without a null check.
CarController* RaceSceneTest::Race(int carLevel, int slot) {
    return RacePathManager::ins->AddToRace(carLevel, slot);
}

int RaceSceneTest::ShowingLapTexts() const {
    int showing = 0;
    // The pool's list also holds texts that are hidden, so only the active ones count.
    for (const auto* text : EndpointController::ins->_ParticlePool->PoolObjects)
        if (text->activeSelf()) ++showing;
    return showing;
}
