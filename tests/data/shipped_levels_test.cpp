/*
 * Checks the shipped board layout and the level, quest, country and tour tables against one
 * another and against positions and ids that the game relies on. Text is loaded once per call and
 * goes either to the strict row reader, to the layout parser or to a plain JSON tree, where a test
 * needs the spelling of a field. Loading problems are recorded as failures and an empty result is
 * passed on, so the fatal size checks near the top of the tests protect the indexing that follows.
 * Small geometry helpers compare plates and track in the xy plane.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/board_layout.h"
#include "core/json_helper.h"
#include "core/struct_car.h"
#include "core/struct_counrty.h"
#include "core/struct_level.h"
#include "core/struct_quest.h"
#include "core/struct_tutorial.h"
#include "engine/resources.h"

namespace {

std::string shippedText(const std::string& path) {
    const engine::Resources resources{DROVALEN_DATA_DIR};
    const auto text = resources.loadText(path);
    if (!text) ADD_FAILURE() << path << " is not shipped";
    // A missing file reads as an empty JSON array, so the parsers that expect a list still work
    // and the caller's size check stops the test.
    return text.value_or("[]");
}

// Shipped tables must pass the strict reader: the tolerant one would hide a mistyped field.
template <class T>
std::vector<T> shippedTable(const std::string& path) {
    try {
        return JsonHelper::readJsonArray<T>(shippedText(path));
    } catch (const std::exception& e) {
        ADD_FAILURE() << path << " does not pass the strict reader: " << e.what();
        return {};
    }
}

BoardLayout shippedLayout() {
    try {
        return BoardLayout::Parse(shippedText(std::string(BoardLayout::kResourcePath)));
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        return {};
    }
}

// Shared edges count as inside, so a plate may lie flush with the border of the play area.
bool inside(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The comparisons are strict, so plates that only touch do not overlap: x from 0 to 2 and x from 2
// to 4 are apart.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Projects p onto the line through a and b and holds the foot between the ends; z is ignored. For
// a (0,0) and b (10,0), the point (5,3) gives t = 0.5 and distance 3, while (14,3) gives t = 1.4,
// held to 1, and distance 5.
float distanceToSegment(engine::Vec3 p, engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec2 ab = b.xy() - a.xy(), ap = p.xy() - a.xy();
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // Two equal neighbouring points would divide by zero; t = 0 then measures the distance to a.
    float t = len2 > 0 ? (ap.x * ab.x + ap.y * ab.y) / len2 : 0;
    t = std::fmax(0.f, std::fmin(1.f, t));
    return engine::distance(p.xy(), a.xy() + ab * t);
}

TEST(ShippedBoardLayout, FitsThePortraitScreenBetweenTheHudBars) {
    const BoardLayout layout = shippedLayout();
    EXPECT_FLOAT_EQ(layout.screenWidth(), 10.8f);
    EXPECT_FLOAT_EQ(layout.screenHeight(), 19.2f);
    ASSERT_EQ(layout.lots.size(), 10u);
    const engine::Rect play = layout.playRect();
    for (std::size_t i = 0; i < layout.lots.size(); ++i) {
        const BoardLayout::Lot& lot = layout.lots[i];
        SCOPED_TRACE("size class " + std::to_string(lot.level));
        EXPECT_EQ(lot.level, static_cast<int>(i) + 1);
        // Size class 1 has 4 slots and class 10 has 13. The check is fatal because back() below
        // needs a slot.
        ASSERT_EQ(lot.slots.size(), static_cast<std::size_t>(lot.level + 3));
        for (std::size_t a = 0; a < lot.slots.size(); ++a) {
            const engine::Rect plate = layout.slotRect(lot.slots[a]);
            EXPECT_TRUE(inside(play, plate)) << "slot " << lot.slots[a].index;
            // Starting at a + 1 visits each pair once and never compares a plate with itself.
            for (std::size_t b = a + 1; b < lot.slots.size(); ++b)
                EXPECT_FALSE(overlap(plate, layout.slotRect(lot.slots[b])))
                    << "slots " << lot.slots[a].index << " and " << lot.slots[b].index;
        }
        // The lot code centres the highest slot for members in these classes; it must already
        // stand alone at x = 0 so that nothing moves onto a neighbour.
        if (lot.level % 2 == 0 && lot.level <= 8) {
            const BoardLayout::Slot& last = lot.slots.back();
            EXPECT_EQ(last.position.x, 0.f);
            // The bound leaves out the last slot, which would otherwise be compared with itself.
            for (std::size_t a = 0; a + 1 < lot.slots.size(); ++a)
                EXPECT_NE(lot.slots[a].position.y, last.position.y) << "slot " << a + 1;
        }
    }
}

TEST(ShippedBoardLayout, TrackLoopStandsAboveTheLotWithItsMarkersOnIt) {
    const BoardLayout layout = shippedLayout();
    const auto& path = layout.track.path;
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.front(), layout.track.startPoint);
    const engine::Rect screen = layout.screenRect();
    const float topBar = screen.y + screen.height - layout.topBarHeight;
    // Starts far below the board so that the first plate replaces it; after the loops it is the
    // highest plate edge over all size classes, since the same track is shown above whichever lot
    // is used.
    float lotTop = -1e9f;
    for (const auto& lot : layout.lots)
        for (const auto& slot : lot.slots) {
            const engine::Rect plate = layout.slotRect(slot);
            lotTop = std::fmax(lotTop, plate.y + plate.height);
        }
    float nearestToFinish = 1e9f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto& p = path[i];
        EXPECT_TRUE(screen.contains(p.xy())) << "track point " << i;
        EXPECT_LT(p.y, topBar) << "track point " << i << " under the top bar";
        EXPECT_GT(p.y, lotTop) << "track point " << i << " over the lot";
        // The modulo joins the last point to the first, so the closing leg of the loop counts too.
        // The smallest distance over the legs tells whether the finish lies on the track.
        nearestToFinish =
            std::fmin(nearestToFinish,
                      distanceToSegment(layout.track.endPoint, p, path[(i + 1) % path.size()]));
    }
    EXPECT_LT(nearestToFinish, 1e-4f) << "the finish line is not on the track";
    for (const auto& [name, at] : std::vector<std::pair<std::string, engine::Vec3>>{
             {"trash", layout.trash},
             {"seatColumn", layout.track.seatColumn},
             {"CenterOfGame", layout.anchor("CenterOfGame")},
             {"diamond", layout.anchor("diamond")},
             {"topCoin", layout.anchor("topCoin")}})
        EXPECT_TRUE(screen.contains(at.xy())) << name;
}

TEST(ShippedLevelTable, EveryLevelFitsItsLotAndNeedsMoreExperience) {
    const auto levels = shippedTable<STRUCT_level>("Jsons/REPO_levels");
    ASSERT_FALSE(levels.empty());
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const STRUCT_level& row = levels[k];
        const int level = static_cast<int>(k) + 1;
        SCOPED_TRACE("level " + std::to_string(level));
        // Grows with the level up to 8 and then stays: level 1 has 4 slots, level 5 has 8, and
        // level 8 and above have 11. These are the slot counts of size classes 1 to 8 in the board
        // layout.
        EXPECT_EQ(row.parking_slots, std::min(level, 8) + 3) << "slots of a non-member's lot";
        EXPECT_GE(row.signs, 1);
        EXPECT_GE(row.reward_diamond, 0);
        EXPECT_GE(row.reward_coin, 0);
        EXPECT_GT(row.xpNeededToNewLevel, 0);
        if (k == 0) continue;
        // The experience needed must rise strictly, while the number of signs may stay the same
        // from one level to the next.
        EXPECT_GT(row.xpNeededToNewLevel, levels[k - 1].xpNeededToNewLevel);
        EXPECT_GE(row.signs, levels[k - 1].signs);
    }
    // The tour merges a level-1 pair and a level-2 pair at level 1; they must not level it up.
    const auto cars = shippedTable<STRUCT_car>("Jsons/REPO_cars");
    // Fatal, because the sum below reads the first two cars.
    ASSERT_GE(cars.size(), 2u);
    EXPECT_GT(levels[0].xpNeededToNewLevel, cars[0].xpEarning + cars[1].xpEarning);
}

// Pairs a typed row with its raw JSON, so that status and mode can be checked as the words written
// in the table.
struct ShippedQuest {
    STRUCT_quest row;
    nlohmann::json tree;
};

std::vector<ShippedQuest> shippedQuests(const std::string& path) {
    std::vector<ShippedQuest> quests;
    const auto rows = shippedTable<STRUCT_quest>(path);
    const auto tree = nlohmann::json::parse(shippedText(path));
    // Both readings come from the same text, so different lengths are a failure; the loop then
    // stops at the shorter one and pairs rows by position.
    EXPECT_EQ(rows.size(), tree.size());
    for (std::size_t k = 0; k < rows.size() && k < tree.size(); ++k)
        quests.push_back({rows[k], tree[k]});
    return quests;
}

TEST(ShippedQuestTables, EveryQuestCanBeReachedAndCompletedWithTheCarTable) {
    const int carLevels = static_cast<int>(shippedTable<STRUCT_car>("Jsons/REPO_cars").size());
    const auto quests = shippedQuests("Jsons/REPO_quests");
    ASSERT_FALSE(quests.empty());
    std::set<int> reachable;
    for (std::size_t k = 0; k < quests.size(); ++k) {
        const auto& [row, tree] = quests[k];
        SCOPED_TRACE("quest " + std::to_string(k));
        // A missing key reads as an empty string, which none of the accepted words match, so
        // leaving a field out fails as well.
        const std::string status = tree.value("Status", "");
        EXPECT_TRUE(status == "available" || status == "notAvailable") << status;
        EXPECT_EQ(tree.value("raceType", ""), "central");
        EXPECT_GE(row.RequireCarIndex, 1);
        EXPECT_LE(row.RequireCarIndex, carLevels);
        EXPECT_LE(row.minimumRequiredCarIndex, row.RequireCarIndex);
        EXPECT_GE(row.RequireQuantity, 1);
        EXPECT_GT(row.PrizeValue, 0);
        // 0 ends a chain. It cannot be mistaken for the first row, because a link must point to a
        // later row inside the table.
        EXPECT_TRUE(row.nextQuest == 0 || (row.nextQuest > static_cast<int>(k) &&
                                           row.nextQuest < static_cast<int>(quests.size())))
            << "nextQuest " << row.nextQuest;
        // Quests available from the start are the seeds from which the chains are followed.
        if (status == "available") reachable.insert(static_cast<int>(k));
    }
    // Rows only point forward, so one pass in order follows every chain.
    for (std::size_t k = 0; k < quests.size(); ++k)
        if (reachable.count(static_cast<int>(k)) && quests[k].row.nextQuest > 0)
            reachable.insert(quests[k].row.nextQuest);
    // With row 0 available and linked to row 2, row 2 is in the set before the pass gets there, so
    // its own link is followed too. Row 0 has no row before it and must therefore be available
    // itself.
    EXPECT_EQ(reachable.size(), quests.size()) << "a quest no chain leads to";

    const auto daily = shippedQuests("Jsons/REPO_dailyQuests");
    ASSERT_GE(daily.size(), 2u);
    for (const auto& [row, tree] : daily) {
        EXPECT_EQ(tree.value("Status", ""), "available");
        const std::string mode = tree.value("dailyMode", "");
        EXPECT_TRUE(mode == "watchedAds" || mode == "drovalen") << mode;
        EXPECT_GE(row.RequireQuantity, 1);
        EXPECT_FALSE(row.Title.empty());
    }
    EXPECT_EQ(daily[1].tree.value("dailyMode", ""), "drovalen") << "the badge's merge quest";
}

// The flag gallery shows one flag per row in row order and the player's flag id is the row
// number, so row r must reach its own picture; the profile pictures follow the flags.
TEST(ShippedCountryTable, RowsReachUniqueFlagsAroundTheUnknownFlagAndThePicturesFollow) {
    const auto countries = shippedTable<STRUCT_Counrty>("Jsons/REPO_countries");
    const auto sprites = nlohmann::json::parse(shippedText("Sprite/Atlas-5"));
    ASSERT_TRUE(sprites.is_array());
    // Fatal, because the fixed picture positions below, up to 394, are read without a further
    // bounds check.
    ASSERT_EQ(sprites.size(), 395u) << "284 rows + the unknown flag + 110 pictures";
    EXPECT_EQ(sprites[112], "Flags/unknown");
    ASSERT_EQ(countries.size(), 284u);
    std::set<std::string> names;
    std::set<std::string> flags;
    for (std::size_t k = 0; k < countries.size(); ++k) {
        const STRUCT_Counrty& country = countries[k];
        const int row = static_cast<int>(k) + 1;
        SCOPED_TRACE(country.countryName + " (row " + std::to_string(row) + ")");
        EXPECT_FALSE(country.countryName.empty());
        std::string folded = country.countryName;
        // Passing a negative char to tolower is undefined, hence the cast to unsigned char first.
        for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(names.insert(folded).second) << "a name taken in another letter case";
        // Picture 112 is the unknown flag, so the index skips it: row 112 uses picture 111 and row
        // 113 uses picture 113.
        EXPECT_EQ(country.countryIndex, row <= 112 ? row - 1 : row);
        // Both bounds are fatal, since the index is used on the picture list right after.
        ASSERT_GE(country.countryIndex, 0);
        ASSERT_LT(country.countryIndex, 285);
        const std::string flag = sprites[country.countryIndex].get<std::string>();
        EXPECT_TRUE(flag.starts_with("Flags/") && flag != "Flags/unknown") << flag;
        EXPECT_TRUE(flags.insert(flag).second) << "a flag shared with another row";
    }
    // A new player's flag is row 280, shown as "Country".
    EXPECT_NE(countries[279].countryName.find("Abroad"), std::string::npos);
    // The flags and the unknown flag take 0 to 284, so picture n stands at 284 + n, from 285 to
    // 394.
    for (int n = 1; n <= 110; ++n)
        EXPECT_EQ(sprites[284 + n], "Profiles/" + std::to_string(n));
}

TEST(ShippedTourTable, FortyThreeStepsInChainsWithTheRolesTheTourExpects) {
    const auto steps = shippedTable<STRUCT_tutorial>("Jsons/REPO_tutorial");
    ASSERT_EQ(steps.size(), 43u);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const STRUCT_tutorial& step = steps[k];
        const int id = static_cast<int>(k) + 1;
        SCOPED_TRACE("step " + std::to_string(id));
        EXPECT_EQ(step.id, id);
        // A step either ends its chain with 0 or leads to the step right after it; chains never
        // jump.
        EXPECT_TRUE(step.next_id == 0 || step.next_id == id + 1) << step.next_id;
        EXPECT_TRUE(step.charPos >= -1 && step.charPos <= 2);
        if (step.guide_type == 0) {
            EXPECT_FALSE(step.dec.empty());
        }
        // A chain goes on with steps shown as soon as they are current; a new chain waits for
        // its level.
        if (k > 0 && id < 43) {
            // Compares two yes-or-no answers, so it fails both ways: when a continued step lacks
            // trigger type 4, and when the first step of a chain has it. The closing step 43 has
            // its own checks below.
            EXPECT_EQ(step.trigger_type == 4, steps[k - 1].next_id != 0);
        }
    }
    // Takes the step id, which starts at 1, and turns it into the row index.
    auto guide = [&](int id) { return steps[id - 1].guide_type; };
    for (int id : {3, 4, 15, 16, 17, 22, 24, 27, 31, 32, 33, 34, 35, 36, 37, 41, 42})
        EXPECT_EQ(guide(id), 1) << "HUD step " << id;
    for (int id : {6, 8, 9, 11, 12, 13, 21}) EXPECT_EQ(guide(id), 2) << "board step " << id;
    for (int id : {19, 26, 29, 39, 40}) EXPECT_EQ(guide(id), 4) << "feature page " << id;
    // Steps whose dialog the guide figure itself must show (its talk, the helicopter, the
    // exchange button).
    for (int id : {1, 2, 20, 30}) {
        EXPECT_EQ(guide(id), 0) << id;
        EXPECT_GE(steps[id - 1].charPos, 0) << id;
    }
    // The steps after the two merges are shown with the step id in place of the level.
    EXPECT_EQ(steps[6].trigger_type, 4);
    // Rows 6 and 12 are steps 7 and 13, because ids start at 1.
    EXPECT_EQ(steps[12].trigger_type, 4);
    // Level of each chain's first step, as the event icon's step ranges expect.
    for (auto [id, level] : std::vector<std::pair<int, int>>{
             {1, 1}, {14, 2}, {20, 4}, {23, 6}, {25, 7}, {27, 8}, {30, 10}, {40, 16}})
        EXPECT_EQ(steps[id - 1].trigger_value, level) << "step " << id;
    // Step 43 is the resting place after the tour: its type is not the one shown at once, its
    // value lies below level 1, and it leads nowhere.
    const STRUCT_tutorial& last = steps.back();
    EXPECT_NE(last.trigger_type, 4) << "the end state must never show";
    EXPECT_LT(last.trigger_value, 1);
    EXPECT_EQ(last.next_id, 0);
}

}  // namespace
