/*
 * Checks two lookups that fall back instead of failing: tour steps by number, and badge pictures
 * by rank or by number. The tests fill a TestWorld with table text or images, then ask for
 * positions inside and outside that data. Table text must be in place before the tour repository
 * goes active. The kind of scene is static, so the tour fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/car_repository.h"
#include "core/game_manager.h"
#include "core/glory_collected_repositories.h"
#include "core/tutorial_repository.h"
#include "engine/image.h"
#include "engine/log.h"
#include "online/asset_bundle_new_loader.h"
#include "tests/support/test_world.h"

namespace {

// Steps whose text names their position, with ids the load must overwrite.
std::string tourTable(int steps, const std::string& prefix) {
    nlohmann::json table = nlohmann::json::array();
    for (int k = 0; k < steps; ++k)
        table.push_back({{"id", 77},
                         {"next_id", k + 2},
                         {"trigger_type", 4},
                         {"trigger_value", 1},
                         {"guide_type", 0},
                         {"dec", prefix + std::to_string(k + 1)},
                         {"charPos", -1}});
    return table.dump();
}

class TutorialRepositoryTest : public testing::Test {
  protected:
    void SetUp() override { GameManager::enumRaceType = ENUM_raceType::central; }
    void TearDown() override { GameManager::enumRaceType = ENUM_raceType::central; }
    TestWorld tw;
};

TEST_F(TutorialRepositoryTest, StepsPastTheTableOrBelowOneGiveTheFirstStep) {
    tw.resources->putText(TutorialRepository::kMainTourPath, tourTable(5, "main "));
    auto* tour = tw.spawn<TutorialRepository>("Tour", nullptr);
    ASSERT_EQ(tour->tutorial.size(), 5u);
    // Each pair holds the number asked for and the step expected. Numbers count from 1, so 5 is
    // the last valid one here, and 6, 0 and -2 fall back to step 1.
    const std::pair<int, int> cases[] = {{1, 1}, {3, 3}, {5, 5}, {6, 1}, {40, 1}, {0, 1}, {-2, 1}};
    for (const auto& [asked, step] : cases) {
        const STRUCT_tutorial row = tour->GetTutorialByIndex(asked);
        EXPECT_EQ(row.id, step) << asked;
        EXPECT_EQ(row.dec, "main " + std::to_string(step)) << asked;
    }
}

TEST_F(TutorialRepositoryTest, TheEventSceneReadsTheEventTourOfItsContent) {
    tw.spawn<AssetBundleNewLoader>("Content", nullptr)->Repositories["jsons/repo_tutorial_event"] =
        tourTable(2, "event ");
    // The tour follows the kind of scene of the car repository on its own object.
    engine::GameObject* tables = tw.world.createObject("Tables", nullptr, false);
    // The object starts inactive so that gameType is set before activation loads the tour.
    // GameManager::enumRaceType stays central, so the event rows are chosen by this gameType.
    tables->addComponent<CarRepository>()->gameType = ENUM_raceType::space;
    auto* tour = tables->addComponent<TutorialRepository>();
    tables->setActive(true);
    ASSERT_EQ(tour->tutorial.size(), 2u);
    EXPECT_EQ(tour->GetTutorialByIndex(2).dec, "event 2");
    EXPECT_EQ(tour->GetTutorialByIndex(3).dec, "event 1");
}

TEST_F(TutorialRepositoryTest, AnEmptyTourReadsAsNoTourProgress) {
    tw.resources->putText(TutorialRepository::kMainTourPath, "[]");
    auto* tour = tw.spawn<TutorialRepository>("Tour", nullptr);
    // With no first step to fall back on, the lookup gives a row with id 0, which no loaded step
    // has, as ids start at 1.
    EXPECT_EQ(tour->GetTutorialByIndex(1).id, 0);
    EXPECT_TRUE(engine::Log::contains("the tour table is empty"));
}

TEST(GloryBadges, RanksAndNumbersPickTheirSceneImage) {
    TestWorld tw;
    auto* glory = tw.spawn<GloryCollectedRepositories>("Glory", nullptr);
    for (int i = 0; i < 10; ++i) {
        auto* image = tw.world.createObject("badge" + std::to_string(i), &glory->gameObject())
                          ->addComponent<engine::Image>();
        image->sprite = "Badges/" + std::to_string(i);
        glory->gloryImage.push_back(engine::handleOf(image));
    }
    using R = ENUM_gloryRanking;
    // Images run from the worst rank to the best: rank 1 takes image 9, rank 5000 image 0, which
    // i_0 shares.
    const std::pair<R, int> byRank[] = {
        {R::i_1, 9},   {R::i_2, 8},   {R::i_3, 7},    {R::i_5, 6},    {R::i_10, 5}, {R::i_50, 4},
        {R::i_100, 3}, {R::i_500, 2}, {R::i_1000, 1}, {R::i_5000, 0}, {R::i_0, 0}};
    for (const auto& [rank, image] : byRank)
        EXPECT_EQ(glory->GetGloryImage(rank), "Badges/" + std::to_string(image))
            << static_cast<int>(rank);
    // A number n from 1 to 10 picks image 10 - n, so 1 gives image 9; numbers outside that range
    // give image 0.
    const std::pair<int, int> byNumber[] = {{1, 9}, {5, 5}, {10, 0}, {0, 0}, {11, 0}, {-1, 0}};
    for (const auto& [number, image] : byNumber)
        EXPECT_EQ(glory->GetGloryImageByIndex(number), "Badges/" + std::to_string(image)) << number;

    // Fewer images than badges: the missing ones give no picture.
    glory->gloryImage.resize(3);
    // Images 0 to 2 remain: rank 1 wants image 9 and gets an empty name, while rank 1000 still
    // finds image 1.
    EXPECT_EQ(glory->GetGloryImage(R::i_1), "");
    EXPECT_EQ(glory->GetGloryImage(R::i_1000), "Badges/1");
}

}  // namespace
