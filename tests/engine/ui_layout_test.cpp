/*
 * Checks where layout groups place their children on screen and how far a group that fits its
 * content grows. Each test builds a canvas with the ui_scene builders, adds a group, lets
 * world.step or layoutNow run the layout, and only then reads sizes or screen rectangles.
 * Placement is a table of cases run through one parameterized test; the two tests of
 * fitContentSize stand apart because they check the group's own size.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/grid_layout_group.h"
#include "engine/horizontal_layout_group.h"
#include "engine/vertical_layout_group.h"
#include "tests/engine/ui_scene.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Screen rectangles are compared to a pixel fraction.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-2) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-2) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-2) << what;
}

// A 1080 x 1920 screen, canvas scale 1. The parent panel is 600 x 400 with its top-left corner at
// screen (240, 760); its children are 100 x 50, 80 x 60 and 120 x 40 (the second one inactive in
// some cases).
enum class Kind { Horizontal, Vertical, Grid };

struct LayoutCase {
    const char* name;
    Kind kind;
    // Order is left, right, top, bottom: {10, 0, 20, 0} moves the first child from (240, 760) to
    // (250, 780).
    engine::RectOffset padding;
    // A horizontal case uses only x and a vertical one only y; the grid takes both, x between
    // columns and y between rows.
    Vec2 spacing;
    bool secondInactive;
    std::vector<Rect> expected;  // screen rects of the active children, in order
};

class LayoutGroups : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutGroups, PlaceActiveChildrenFromTheUpperLeftCorner) {
    const LayoutCase& c = GetParam();
    engine::World world;
    engine::Canvas* canvas = ui_scene::addCanvas(world);
    auto* panel = ui_scene::addRect(canvas->gameObject(), "panel", {600, 400});
    std::vector<engine::RectTransform*> children;
    const Vec2 sizes[] = {{100, 50}, {80, 60}, {120, 40}};
    for (int i = 0; i < 3; ++i) {
        auto* child = ui_scene::addRect(panel->gameObject(), "child" + std::to_string(i), sizes[i]);
        child->pivot = {0.3f, 0.8f};  // placement must not depend on the pivot
        // Far off the panel, so a child the group failed to place could not match its expected
        // rectangle by chance.
        child->anchoredPosition = {999, -999};
        children.push_back(child);
    }
    if (c.secondInactive) children[1]->gameObject().setActive(false);

    engine::LayoutGroup* group = nullptr;
    if (c.kind == Kind::Horizontal) {
        auto* h = panel->gameObject().addComponent<engine::HorizontalLayoutGroup>();
        h->spacing = c.spacing.x;
        group = h;
    } else if (c.kind == Kind::Vertical) {
        auto* v = panel->gameObject().addComponent<engine::VerticalLayoutGroup>();
        v->spacing = c.spacing.y;
        group = v;
    } else {
        auto* g = panel->gameObject().addComponent<engine::GridLayoutGroup>();
        // Grid children take this size whatever their own, so the grid cases expect 150 x 90 for
        // each child.
        g->cellSize = {150, 90};
        g->spacing = c.spacing;
        group = g;
    }
    group->padding = c.padding;
    world.step(1.0 / 60);  // laid out by the frame, after Update

    std::vector<engine::RectTransform*> active;
    for (auto* child : children)
        if (child->gameObject().activeSelf()) active.push_back(child);
    // Stops the test on a mismatch, because the loop below indexes expected by the active count.
    // In the failure text i counts active children, so with the second one inactive "child 1" is
    // the third created.
    ASSERT_EQ(active.size(), c.expected.size());
    for (std::size_t i = 0; i < active.size(); ++i)
        expectRect(active[i]->screenRect(), c.expected[i], "child " + std::to_string(i));
}

// Horizontal: x starts at 240 + 10 = 250, then 250 + 100 + 5 = 355, then 355 + 80 + 5 = 440.
// Vertical: y starts at 780, then 780 + 50 + 8 = 838, then 838 + 60 + 8 = 906. The case names
// become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutGroups,
    ::testing::Values(
        LayoutCase{"horizontal",
                   Kind::Horizontal,
                   {10, 0, 20, 0},
                   {5, 0},
                   false,
                   {{250, 780, 100, 50}, {355, 780, 80, 60}, {440, 780, 120, 40}}},
        LayoutCase{"horizontalSkipsInactive",
                   Kind::Horizontal,
                   {0, 0, 0, 0},
                   {5, 0},
                   true,
                   {{240, 760, 100, 50}, {345, 760, 120, 40}}},
        LayoutCase{"vertical",
                   Kind::Vertical,
                   {10, 0, 20, 0},
                   {0, 8},
                   false,
                   {{250, 780, 100, 50}, {250, 838, 80, 60}, {250, 906, 120, 40}}},
        // 600 wide: three 150 cells with 20 spacing need 490, four need 660.
        LayoutCase{"gridThreeColumns",
                   Kind::Grid,
                   {0, 0, 0, 0},
                   {20, 10},
                   false,
                   {{240, 760, 150, 90}, {410, 760, 150, 90}, {580, 760, 150, 90}}},
        // Padding 60 + 60 leaves 480: only two columns, the third child starts the next row.
        LayoutCase{"gridWrapsInsidePadding",
                   Kind::Grid,
                   {60, 60, 5, 0},
                   {20, 10},
                   false,
                   {{300, 765, 150, 90}, {470, 765, 150, 90}, {300, 865, 150, 90}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutGroupTest, FitContentSizeGrowsAScrollContentToItsRows) {
    engine::World world;
    engine::Canvas* canvas = ui_scene::addCanvas(world);
    // Anchors (0, 1) to (1, 1) stretch the width over the canvas with a zero sizeDelta, while the
    // height starts at 0 and has to come from the group.
    auto* content =
        ui_scene::addRect(canvas->gameObject(), "content", {0, 0}, {0, 0}, {0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    auto* grid = content->gameObject().addComponent<engine::GridLayoutGroup>();
    grid->cellSize = {500, 100};
    grid->spacing = {40, 10};
    grid->padding = {0, 0, 20, 30};
    grid->fitContentSize = true;
    // Five children in two columns fill three rows, the last one half empty.
    for (int i = 0; i < 5; ++i) ui_scene::addRect(content->gameObject(), "row", {1, 1});
    grid->layoutNow();
    EXPECT_EQ(grid->columnCount(), 2);  // 1080 wide: 2 x 500 + 40
    EXPECT_FLOAT_EQ(content->size().y, 20 + 3 * 100 + 2 * 10 + 30);
    EXPECT_FLOAT_EQ(content->size().x, 1080);  // the stretched axis is left alone
}

TEST(LayoutGroupTest, NestedGroupsFitBeforeTheirParentPlacesThem) {
    engine::World world;
    engine::Canvas* canvas = ui_scene::addCanvas(world);
    auto* column = ui_scene::addRect(canvas->gameObject(), "column", {300, 1000});
    column->gameObject().addComponent<engine::VerticalLayoutGroup>();
    // Starts 10 high: had the column placed its children before the row fitted to 70 + 30, the
    // next child would sit 10 below the row's top instead of 100.
    auto* row = ui_scene::addRect(column->gameObject(), "row", {10, 10});
    auto* rowLayout = row->gameObject().addComponent<engine::VerticalLayoutGroup>();
    rowLayout->fitContentSize = true;
    ui_scene::addRect(row->gameObject(), "a", {50, 70});
    ui_scene::addRect(row->gameObject(), "b", {50, 30});
    auto* after = ui_scene::addRect(column->gameObject(), "after", {50, 50});
    world.step(1.0 / 60);
    EXPECT_FLOAT_EQ(row->size().y, 100);
    EXPECT_NEAR(after->screenRect().y, row->screenRect().y + 100, 1e-3);
}

}  // namespace
