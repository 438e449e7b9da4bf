/*
 * Checks how the board layout is read from JSON and turned into scene anchors. Parse works on text
 * and throws std::invalid_argument with a reason; Load and Problem work on a resource and report
 * the same trouble as an empty result with a log line or as a message. The reader tests start from
 * one minimal valid layout, which the refusal cases spoil in a single respect. The last test hands
 * a parsed layout to the two repositories that create the anchor objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/board_layout.h"
#include "core/important_points_repository.h"
#include "core/parents_repository.h"
#include "engine/log.h"
#include "tests/support/test_world.h"

namespace {

using nlohmann::json;

// The smallest layout the reader accepts: one lot of class 1 and every anchor.
json minimalLayout() {
    // Slot 3 alone has a third coordinate, so both forms of a point are read. The path begins
    // exactly at startPoint, which the reader demands.
    return json::parse(R"({
      "camera": {"orthographicSize": 9.6, "referenceResolution": [540, 960]},
      "hud": {"topBar": 3, "bottomBar": 3},
      "slotSize": [2, 1.4],
      "parkingLots": [{"level": 1, "template": "ParkingLots/Lot1", "slots": [
        {"index": 1, "position": [-1.2, 0.9]}, {"index": 2, "position": [1.2, 0.9]},
        {"index": 3, "position": [-1.2, -0.9, -0.5]}, {"index": 4, "position": [1.2, -0.9]}]}],
      "anchors": {"CenterOfGame": [0, -3], "startPointBox": [0, 10], "diamond": [2.7, 8.4],
        "diamondCollectParent": [0, 0], "topCoin": [-2.7, 8.4], "centerCoin": [0, 0],
        "Ufo": [-6.6, 3.7]},
      "raceTrack": {"path": [[-3, 1.3], [4, 1.3], [4, 6], [-4, 6]], "startPoint": [-3, 1.3],
        "endPoint": [4, 3], "seatColumn": [-3.4, 5.2]},
      "trash": [4, -7.9]
    })");
}

// Compares with a tolerance, as the edges come from float sums that need not be exact.
void expectRect(const engine::Rect& got, const engine::Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5);
    EXPECT_NEAR(got.y, want.y, 1e-5);
    EXPECT_NEAR(got.width, want.width, 1e-5);
    EXPECT_NEAR(got.height, want.height, 1e-5);
}

TEST(BoardLayoutReader, ReadsPositionsRelativeToTheLotCentre) {
    const BoardLayout layout = BoardLayout::Parse(minimalLayout().dump());
    // The orthographic size is half the height, so the screen is 19.2 high and 19.2 * 540 / 960 =
    // 10.8 wide. The bars take 3 at each end, which leaves 13.2 from -9.6 + 3 = -6.6 upwards.
    EXPECT_FLOAT_EQ(layout.screenWidth(), 10.8f);
    expectRect(layout.playRect(), {-5.4f, -6.6f, 10.8f, 13.2f});
    ASSERT_NE(layout.lot(1), nullptr);
    EXPECT_EQ(layout.lot(2), nullptr);
    // The stored position stays relative to the lot's centre. slotRect adds CenterOfGame (0, -3),
    // giving a middle of (-1.2, -3.9), and half the slot size less gives the corner (-2.2, -4.6).
    const auto& slot3 = layout.lot(1)->slots[2];
    EXPECT_EQ(slot3.index, 3);
    EXPECT_EQ(slot3.position, (engine::Vec3{-1.2f, -0.9f, -0.5f}));
    expectRect(layout.slotRect(slot3), {-2.2f, -4.6f, 2.0f, 1.4f});
    EXPECT_EQ(layout.track.path.size(), 4u);
    EXPECT_THROW(layout.anchor("nowhere"), std::out_of_range);
}

// Each case has one change and a part of the message it must cause, so a layout refused for some
// other reason fails the test. Levels must grow strictly: the lot pushed a second time has the
// same level and is refused.
TEST(BoardLayoutReader, RefusesLayoutsTheLotCodeCannotUse) {
    const struct {
        const char* name;
        std::function<void(json&)> spoil;
        const char* reason;
    } cases[] = {
        {"a slot too few", [](json& j) { j["parkingLots"][0]["slots"].erase(3); },
         "of size class 1 has 3 slots, not 4"},
        {"a slot too many",
         [](json& j) {
             // The fifth slot continues the numbering, so that the count is the only thing wrong.
             j["parkingLots"][0]["slots"].push_back({{"index", 5}, {"position", {0, 0}}});
         },
         "has 5 slots, not 4"},
        {"slots out of order", [](json& j) { j["parkingLots"][0]["slots"][1]["index"] = 3; },
         "slots[1].index is not 2"},
        {"lots out of order", [](json& j) { j["parkingLots"].push_back(j["parkingLots"][0]); },
         "not ordered by growing level"},
        {"class 0", [](json& j) { j["parkingLots"][0]["level"] = 0; }, "level is not 1 or more"},
        {"no template", [](json& j) { j["parkingLots"][0].erase("template"); },
         "has no \"template\""},
        {"a missing anchor", [](json& j) { j["anchors"].erase("topCoin"); },
         "anchors has no \"topCoin\""},
        {"a bad point", [](json& j) { j["trash"] = {4}; }, "trash is not a point"},
        {"a track of two points",
         [](json& j) {
             // Index 2 is erased twice because the fourth point moves into its place: four points
             // become two.
             j["raceTrack"]["path"].erase(2);
             j["raceTrack"]["path"].erase(2);
         },
         "fewer than three points"},
        {"a track not starting at the start",
         [](json& j) {
             j["raceTrack"]["startPoint"] = {0, 1.3};
         },
         "does not begin at raceTrack.startPoint"},
        {"no lots", [](json& j) { j["parkingLots"] = json::array(); }, "non-empty array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for every case, so that no change carries over to the next.
        json layout = minimalLayout();
        c.spoil(layout);
        try {
            BoardLayout::Parse(layout.dump());
            // Reached only if Parse returned without throwing.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // Text that is not JSON must also surface as std::invalid_argument, not as the JSON library's
    // own exception type.
    EXPECT_THROW(BoardLayout::Parse("{\"camera\":"), std::invalid_argument);
}

TEST(BoardLayoutReader, LoadLogsAMissingOrUnusableResource) {
    TestWorld tw;
    EXPECT_FALSE(BoardLayout::Load(tw.world, "Layouts/none").has_value());
    EXPECT_TRUE(engine::Log::contains("Layouts/none.json is missing"));
    // Valid JSON without any of the needed fields, so it is found and parsed but refused as a
    // layout.
    tw.resources->putText("Layouts/broken", "{}");
    EXPECT_FALSE(BoardLayout::Load(tw.world, "Layouts/broken").has_value());
    EXPECT_TRUE(engine::Log::contains("Layouts/broken.json is unusable: board layout:"));
    // value_or turns a missing problem into an empty text, which then fails the search instead of
    // throwing.
    EXPECT_NE(BoardLayout::Problem(tw.world, "Layouts/broken").value_or("").find("broken.json"),
              std::string::npos);
    EXPECT_TRUE(BoardLayout::Load(tw.world).has_value()) << "the shipped layout";
    EXPECT_EQ(BoardLayout::Problem(tw.world), std::nullopt);
}

TEST(SceneAnchors, AreMadeFromTheLayoutAndNamedAfterTheirFields) {
    TestWorld tw;
    const BoardLayout layout = BoardLayout::Parse(minimalLayout().dump());
    auto* points = tw.spawn<ImportantPointsRepository>("Points", nullptr);
    auto* parents = tw.spawn<ParentsRepository>("Parents", nullptr);
    // Both singletons must have registered themselves on spawning before the anchors are made.
    ASSERT_EQ(ImportantPointsRepository::ins, points);
    ASSERT_EQ(ParentsRepository::ins, parents);
    points->CreateAnchors(layout);
    parents->CreateParents(layout);

    ASSERT_NE(points->raceStartPoint, nullptr);
    // This anchor comes from the track's start point, not from the layout's "anchors" object as
    // the ones below do.
    EXPECT_EQ(points->raceStartPoint->worldPosition(), layout.track.startPoint);
    EXPECT_EQ(points->CenterOfGame->worldPosition(), (engine::Vec3{0, -3, 0}));
    EXPECT_EQ(points->startPointBox->worldPosition().y, 10);
    EXPECT_EQ(points->topCoin->name, "topCoin");
    EXPECT_EQ(parents->Ufo->worldPosition(), (engine::Vec3{-6.6f, 3.7f, 0}));
    // The containers hang under the repository's own object and so belong to it in the scene tree.
    EXPECT_EQ(parents->instantiatedCarsInParking->parent(), &parents->gameObject());
    EXPECT_EQ(tw.findByName("SlotBoarders"), parents->SlotBoarders);

    // A second copy of a scene singleton removes itself; the first stays.
    auto* second = tw.spawn<ImportantPointsRepository>("Points2", nullptr);
    // The removal takes effect within a frame, and the pointer to the second copy must not be used
    // after it.
    tw.stepFrames(1);
    EXPECT_EQ(ImportantPointsRepository::ins, points);
    EXPECT_EQ(tw.findByName("Points2"), nullptr);
    (void)second;
}

}  // namespace
