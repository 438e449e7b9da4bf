/*
 * Fills a popup row twice, first with real values and then with empty ones, to show which parts an
 * empty string leaves alone and which it overwrites.
 */
#include "hud/popup_item_controller.h"

#include <gtest/gtest.h>

#include "engine/image.h"
#include "engine/text.h"
#include "tests/support/test_world.h"

namespace {

TEST(PopupItemControllerTest, EmptyIconOrInfoKeepsWhatTheRowShowsTheLevelIsAlwaysWritten) {
    TestWorld tw;
    auto* row = tw.spawn<PopupItemController>("Row", nullptr);
    row->icon = row->gameObject().addComponent<engine::Image>();
    row->info = tw.world.createObject("Info", &row->gameObject())->addComponent<engine::Text>();
    row->level = tw.world.createObject("Level", &row->gameObject())->addComponent<engine::Text>();

    row->SetItemUi("Lv.3", "x2 speed for 150 s", "speed_icon");
    EXPECT_EQ(row->icon->sprite, "speed_icon");
    EXPECT_EQ(row->info->text, "x2 speed for 150 s");
    EXPECT_EQ(row->level->text, "Lv.3");

    // The second call must follow the first: only a row that already shows something can tell a
    // kept value from one that was never set.
    row->SetItemUi("", "", "");
    EXPECT_EQ(row->icon->sprite, "speed_icon");
    EXPECT_EQ(row->info->text, "x2 speed for 150 s");
    EXPECT_EQ(row->level->text, "");
}

}  // namespace
