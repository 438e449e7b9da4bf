// Half an hour of a new game played through the pointer by the scripted player, headless at 40
// frames a second (the guided tour first, as the player follows it), then a quit and a fresh
// start of the world on the same device store, and a start after time away.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "boosters/offline_earning_manager.h"
#include "core/coin_manager.h"
#include "core/main_scene.h"
#include "engine/log.h"
#include "gameplay/car_drag.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_path_manager.h"
#include "hud/game_hud_manager.h"
#include "hud/tutorial_manager.h"
#include "tests/support/game_snapshot.h"
#include "tests/support/scripted_player.h"
#include "tests/support/test_world.h"

namespace {

constexpr double kPlaySeconds = 30 * 60;
constexpr double kPlayableLimit = 10;

// Every "CUSTOM ERROR! " line of the debug log, whatever its volume (the log's own record keeps
// only the last lines); the log stays off stderr meanwhile.
class CustomErrorWatch {
  public:
    CustomErrorWatch() {
        engine::Log::setEchoToStderr(false);
        engine::Log::setSink([this](const std::string& line) {
            if (line.find("CUSTOM ERROR! ") != std::string::npos) lines.push_back(line);
        });
    }
    ~CustomErrorWatch() {
        engine::Log::setSink({});
        engine::Log::setEchoToStderr(true);
    }
    std::vector<std::string> lines;
};

std::unique_ptr<TestWorld> StartGame(std::shared_ptr<engine::MemoryKeyValueStore> store,
                                     engine::DeviceClock::TimePoint now) {
    auto game = std::make_unique<TestWorld>();
    if (store) {
        game->store = std::move(store);
        game->world.services().provide<engine::KeyValueStore>(game->store);
        game->world.services().provide<engine::MemoryKeyValueStore>(game->store);
    }
    game->clock->set(now);
    MainScene::registerIn(game->world.scenes());
    game->world.scenes().loadScene(MainScene::kName);
    return game;
}

std::string Tail(const std::vector<std::string>& lines, std::size_t count) {
    std::ostringstream out;
    for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        out << "  " << lines[i] << "\n";
    return out.str();
}

// Each refused gesture of the player's journal with the two lines before it.
std::string Refusals(const std::vector<std::string>& journal) {
    std::ostringstream out;
    for (std::size_t i = 0; i < journal.size(); ++i) {
        if (journal[i].rfind("refused", 0) != 0) continue;
        for (std::size_t j = i >= 2 ? i - 2 : 0; j <= i; ++j) out << "  " << journal[j] << "\n";
        out << "  --\n";
    }
    return out.str();
}

// The coins a sale paid: each "sell <level>: ..." line of the player's journal.
double SaleIncome(const std::vector<std::string>& journal) {
    double total = 0;
    for (const std::string& line : journal)
        if (line.rfind("sell ", 0) == 0)
            total += CarDrag::SalePrice(std::stoi(line.substr(5)), false);
    return total;
}

TEST(HeadlessPlayTest, HalfAnHourOfPlayEarnsByLapsGrowsAndSurvivesAQuitAndTimeAway) {
    CustomErrorWatch errors;
    std::unique_ptr<TestWorld> game =
        StartGame(nullptr, engine::ManualDeviceClock::fromUnix(1.7e9));
    ASSERT_TRUE(game->runUntil(kPlayableLimit, MainScenePlayable))
        << "the main scene never became playable";
    const GameSnapshot start = GameSnapshot::Take();

    ScriptedPlayer player(game->world);
    const auto wallStart = std::chrono::steady_clock::now();
    const long frames = static_cast<long>(kPlaySeconds * TestWorld::kFrameRate);
    for (long i = 0; i < frames; ++i) {
        player.beforeFrame();
        game->stepFrames(1);
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // The last gesture ends and the board settles (merges, flights, a box that is landing).
    player.stop();
    ASSERT_TRUE(game->runUntil(5, [&] {
        player.beforeFrame();
        return !player.busy();
    }));
    game->step(3);
    const GameSnapshot played = GameSnapshot::Take();
    const ScriptedPlayer::Tally& tally = player.tally();
    const std::string story = "played " + Describe(played) + "\nfrom " + Describe(start) +
                              "\nlast gestures:\n" + Tail(player.journal(), 40);
    RecordProperty("wall_seconds", std::to_string(wallSeconds));
    RecordProperty("gestures", tally.gestures());

    EXPECT_GT(tally.purchases, 0) << story;
    EXPECT_GT(tally.merges, 0) << story;
    EXPECT_GT(tally.raceDrops, 0) << story;
    EXPECT_GT(tally.boxTaps, 0) << story;
    EXPECT_GT(tally.tourActions, 0) << story;
    EXPECT_GT(TutorialManager::ins->GetCurrentTutorialId(), 13) << story;
    // The player only touched the board when nothing on the screen held it: the board took
    // every one of those gestures.
    EXPECT_EQ(tally.refused, 0) << Refusals(player.journal());
    // What the balance gained beyond the sales is what the laps paid.
    const double lapIncome =
        played.totalCoinEarned - start.totalCoinEarned - SaleIncome(player.journal());
    EXPECT_GT(lapIncome, 0) << story;
    EXPECT_GT(played.highestCar, start.highestCar) << story;
    EXPECT_GT(played.level, start.level) << story;
    EXPECT_GT(played.carsInRace, 0) << story;
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.size() << " errors, the last:\n"
                                      << Tail(errors.lines, 10);

    // The window closes: the quit saves; the same store in a fresh world restores the game. No
    // time passes in between, so there are no offline earnings.
    game->world.quit();
    const GameSnapshot quitted = GameSnapshot::Take();
    auto store = game->store;
    const auto now = game->clock->utcNow();
    game.reset();
    game = StartGame(store, now);
    ASSERT_TRUE(game->runUntil(kPlayableLimit, MainScenePlayable));
    const GameSnapshot restored = GameSnapshot::Take();
    const std::string both =
        "\nquit:     " + Describe(quitted) + "\nrestored: " + Describe(restored);
    // Balances are stored as whole numbers.
    EXPECT_EQ(std::llround(restored.coins), std::llround(quitted.coins)) << both;
    EXPECT_EQ(std::llround(restored.gold), std::llround(quitted.gold)) << both;
    EXPECT_EQ(std::llround(restored.diamonds), std::llround(quitted.diamonds)) << both;
    EXPECT_EQ(restored.level, quitted.level) << both;
    EXPECT_DOUBLE_EQ(restored.xp, quitted.xp) << both;
    EXPECT_EQ(restored.highestCar, quitted.highestCar) << both;
    EXPECT_EQ(restored.buttonCar, quitted.buttonCar) << both;
    EXPECT_DOUBLE_EQ(restored.buttonPrice, quitted.buttonPrice) << both;
    EXPECT_EQ(restored.board, quitted.board) << both;
    EXPECT_EQ(restored.racing, quitted.racing) << both;
    EXPECT_EQ(restored.carsInRace, quitted.carsInRace) << both;
    EXPECT_EQ(restored.queue, quitted.queue) << both;

    // Closed again for 1000 s: the next start offers the saved income for the time away in the
    // offline-earnings window, pays it at the collect, and the racing cars bring a box for every
    // 20 s of it until the lot is full.
    const double income = RacePathManager::ins->incomePerSec;
    ASSERT_GT(std::llround(income), 0);
    game->world.quit();
    const GameSnapshot left = GameSnapshot::Take();
    const auto later = game->clock->utcNow() + std::chrono::seconds(1000);
    game.reset();
    game = StartGame(store, later);
    ASSERT_TRUE(game->runUntil(kPlayableLimit, MainScenePlayable));
    const GameSnapshot back = GameSnapshot::Take();
    EXPECT_EQ(std::llround(back.coins), std::llround(left.coins))
        << "\nleft: " << Describe(left) << "\nback: " << Describe(back);
    OfflineEarningManager* offline = GameHudManager::ins->offlineEarningManager;
    ASSERT_NE(offline, nullptr);
    ASSERT_TRUE(game->runUntil(2, [&] { return offline->gameObject().activeSelf(); }));
    EXPECT_EQ(std::llround(offline->prize), std::llround(income) * 1000);
    const double due = back.coins + offline->prize;
    offline->CloseButton();
    EXPECT_TRUE(game->runUntil(3, [&] { return CoinManager::quantity >= due; }))
        << Describe(GameSnapshot::Take());
    EXPECT_TRUE(game->runUntil(5, [] { return ParkingLotManager::ins->IsParkingFull(); }))
        << Describe(GameSnapshot::Take());
    EXPECT_TRUE(errors.lines.empty()) << Tail(errors.lines, 10);
}

}  // namespace
