// Ten minutes of play over a saved game that holds values of 20 MB: the log stays readable (no
// line past 300 characters) and never shows a stored entry as the device store holds it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/enum_prefs_keys.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "engine/log.h"
#include "tests/support/game_snapshot.h"
#include "tests/support/scripted_player.h"
#include "tests/support/test_world.h"

namespace {

constexpr double kPlaySeconds = 10 * 60;
constexpr std::size_t kHuge = 20u << 20;

// Every line the log writes, whatever its volume, against pieces that must not show; off stderr
// meanwhile.
class LineWatch {
  public:
    explicit LineWatch(std::vector<std::string> forbidden) : forbidden_(std::move(forbidden)) {
        engine::Log::setEchoToStderr(false);
        engine::Log::setSink([this](const std::string& line) {
            ++count;
            if (line.size() > longest.size()) longest = line;
            for (const std::string& piece : forbidden_)
                if (shown.empty() && line.find(piece) != std::string::npos) shown = line;
        });
    }
    ~LineWatch() {
        engine::Log::setSink({});
        engine::Log::setEchoToStderr(true);
    }
    long count = 0;
    std::string longest;
    std::string shown;  // the first line that showed a forbidden piece

  private:
    std::vector<std::string> forbidden_;
};

std::string Repeat(const std::string& piece, std::size_t size) {
    std::string text;
    text.reserve(size + piece.size());
    while (text.size() < size) text += piece;
    return text;
}

TEST(LongStoredValuesTest, TenMinutesOverTwentyMegabyteValuesLogShortLinesAndNoCipherText) {
    TestWorld game;
    UplayerPrefs::Configure(*game.settings);
    UplayerPrefs::SetString(ENUM_prefsKeys::userName, Repeat("Ada Lovelace ", kHuge));
    UplayerPrefs::SetString(ENUM_prefsKeys::BonusBoxInQueue,
                            "[" + Repeat("{\"boxMode\":1,\"carIndex\":2},", kHuge) + "{}]");
    UplayerPrefs::SetString(ENUM_prefsKeys::CarsInTheParkingLot,
                            "{" + Repeat("\"1\":1,", kHuge) + "\"2\":1}");
    UplayerPrefs::SetString(ENUM_prefsKeys::carCount, Repeat("[", kHuge));
    // What the device store holds: names and values enciphered, as no log line may show them.
    std::vector<std::string> stored;
    for (const auto& [name, value] : game.store->entries()) {
        stored.push_back(name.substr(16, 24));
        if (value.size() >= 40) stored.push_back(value.substr(value.size() / 2, 24));
    }

    LineWatch log(stored);
    MainScene::registerIn(game.world.scenes());
    game.world.scenes().loadScene(MainScene::kName);
    ASSERT_TRUE(game.runUntil(10, MainScenePlayable)) << "the main scene never became playable";
    ScriptedPlayer player(game.world);
    for (long i = 0; i < static_cast<long>(kPlaySeconds * TestWorld::kFrameRate); ++i) {
        player.beforeFrame();
        game.stepFrames(1);
    }
    game.world.quit();

    EXPECT_GT(log.count, 0);
    EXPECT_LE(log.longest.size(), engine::Log::kMaxLineChars) << log.longest;
    EXPECT_EQ(log.shown, "") << "cipher text logged";
}

}  // namespace
