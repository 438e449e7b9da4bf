// The shipped helicopter flights: both screen kinds have the crossing and the tour's flight, and
// each keeps the promises the helicopter and the tour rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boosters/helicopter_flight.h"
#include "core/board_layout.h"
#include "engine/resources.h"

namespace {

std::string Shipped(std::string_view path) {
    const engine::Resources resources{DROVALEN_DATA_DIR};
    const auto text = resources.loadText(std::string(path));
    if (!text) ADD_FAILURE() << path << " is not shipped";
    return text.value_or("{}");
}

bool HasEvent(const engine::AnimatorState& state, const std::string& name) {
    for (const auto& event : state.events)
        if (event.name == name) return true;
    return false;
}

// Half the width the camera shows on the screen kind (phone 540 x 960, tablet 768 x 1024).
float HalfWidth(const BoardLayout& layout, bool tablet) {
    const float aspect = tablet ? 768.0f / 1024.0f : 540.0f / 960.0f;
    return layout.orthographicSize * aspect;
}

TEST(HelicopterFlightData, EveryFlightKeepsItsPromises) {
    const HelicopterFlight flight = HelicopterFlight::Parse(Shipped(HelicopterFlight::kResourcePath));
    const BoardLayout layout = BoardLayout::Parse(Shipped(BoardLayout::kResourcePath));
    for (bool tablet : {false, true}) {
        SCOPED_TRACE(tablet ? "tablet" : "phone");
        const float half = HalfWidth(layout, tablet);
        const engine::AnimatorState* fly = flight.state(tablet, HelicopterFlight::kFly);
        const engine::AnimatorState* first = flight.state(tablet, HelicopterFlight::kFirstTime);
        ASSERT_NE(fly, nullptr);
        ASSERT_NE(first, nullptr);

        // The crossing: about 8 s from beyond one edge to beyond the other, inside the board's
        // height between the HUD bars, its end event last so the helicopter leaves unclaimed.
        EXPECT_NEAR(fly->length, 8, 1);
        EXPECT_LT(fly->path.points().front().x, -half);
        EXPECT_GT(fly->path.points().back().x, half);
        for (const auto& point : fly->path.points())
            EXPECT_LT(std::abs(point.y), layout.orthographicSize - layout.topBarHeight);
        ASSERT_FALSE(fly->events.empty());
        EXPECT_EQ(fly->events.back().name, HelicopterFlight::kFlightEnd);
        EXPECT_TRUE(HasEvent(*fly, HelicopterFlight::kPosition));
        EXPECT_FALSE(HasEvent(*fly, HelicopterFlight::kStartTutorial))
            << "a regular helicopter must not reserve the board for the tour";

        // The tour's helicopter comes in from the same side and waits on the screen for its tap.
        EXPECT_FALSE(HasEvent(*first, HelicopterFlight::kFlightEnd));
        EXPECT_TRUE(HasEvent(*first, HelicopterFlight::kShowTutorial));
        EXPECT_TRUE(HasEvent(*first, HelicopterFlight::kStartTutorial));
        ASSERT_TRUE(HasEvent(*first, HelicopterFlight::kPosition));
        EXPECT_LT(std::abs(first->path.points().back().x), half - 1);
        EXPECT_EQ(first->events.back().name, HelicopterFlight::kPosition)
            << "the tour points where the helicopter stays";
    }
    // On a phone the flights start at the scene's helicopter anchor.
    const engine::Vec3 anchor = layout.anchor("Ufo");
    EXPECT_FLOAT_EQ(flight.state(false, HelicopterFlight::kFly)->path.points().front().x, anchor.x);
    EXPECT_FLOAT_EQ(flight.state(false, HelicopterFlight::kFly)->path.points().front().y, anchor.y);
}

TEST(HelicopterFlightData, BrokenFlightsAreRefusedWithTheirReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"{", "not JSON"},
        {R"({"phone": [], "tablet": []})", "no \"Fly\""},
        {R"({"phone": [{"state": "Fly", "seconds": 0, "path": [[0,0],[1,1]], "events": []}]})",
         "outside 0 to 60 s"},
        {R"({"phone": [{"state": "Fly", "seconds": 8, "path": [[0,0]], "events": []}]})",
         "fewer than two points"},
        {R"({"phone": [{"state": "Fly", "seconds": 8, "path": [[0,0],[1,1]],
             "events": [{"name": "something", "at": 9}]}]})",
         "outside the flight"},
        {R"({"phone": [{"state": "Fly", "seconds": 8, "path": [[0,0],[1,"x"]], "events": []}]})",
         "two or three numbers"},
    };
    for (const auto& c : cases) {
        try {
            HelicopterFlight::Parse(c.text);
            ADD_FAILURE() << c.text << " was taken";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
