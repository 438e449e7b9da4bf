/*
 * Lays out the calendar window and hands its parts to a new DailyRewardsManager. BuildWindow
 * registers MakeWeek and MakeDay under template names, builds the scroll view and the failure
 * text, then creates the manager and fills in its references, sprite names and descriptions. The
 * page code later instantiates weeks by name, and six days inside each; the seventh day comes with
 * its week. RowParts gives both kinds of row the same claim and status parts, and texts stay empty
 * until the page fills them.
 */
#include "boosters/daily_rewards_scene_builder.h"

#include <array>
#include <string>

#include "boosters/daily_reward_item.h"
#include "boosters/daily_reward_seventh_day_item_model.h"
#include "boosters/daily_reward_sixth_day_item_model.h"
#include "boosters/daily_rewards_manager.h"
#include "core/game_manager.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/grid_layout_group.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
#include "engine/vertical_layout_group.h"
#include "engine/world.h"
#include "hud/ui_builder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kRowColor{0.16f, 0.19f, 0.28f, 1};
constexpr Color kSeventhColor{0.30f, 0.22f, 0.45f, 1};
constexpr Color kClaimColor{0.20f, 0.70f, 0.32f, 1};
constexpr Color kDarkColor{0, 0, 0, 0.55f};
constexpr Color kPrizeColor{1, 1, 1, 1};
constexpr Vec2 kViewSize{420, 330};
constexpr Vec2 kDayCell{128, 96};
constexpr Vec2 kSeventhSize{400, 110};
constexpr float kWeekTitleHeight = 30;

// The position in this table is the reward type minus 1, and kDescriptions follows the same order,
// so a new type needs an entry at the same place in both. An entry left out would be a null
// pointer, because the array length comes from kRewardTypes.
const std::array<const char*, DailyRewardsManager::kRewardTypes> kSprites{
    "daily_earning", "daily_speed", "daily_ultimate_box", "daily_diamond",
    "daily_bonus_box", "daily_coins_4h", "daily_coins_24h", "daily_coins_48h"};
const std::array<const char*, DailyRewardsManager::kRewardTypes> kDescriptions{
    "min x5 Earnings", "min x2 Speed", "Ultimate Box", "Diamonds",
    "Bonus Box", "4h of Income", "24h of Income", "48h of Income"};

// The claim button with its text, the taken mark and the dark cover every row has.
void RowParts(UiBuilder& ui, GameObject* row, DailyRewardDayRow& parts, Vec2 size) {
    parts.daysText = UiBuilder::text(ui.element("Days", row, {size.x, 20}, {0.5f, 1}, {0, -12}),
                                     "", 16, UiBuilder::kWhite);
    GameObject* claim = ui.element(DailyRewardsSceneBuilder::kClaimButton, row, {size.x - 16, 24},
                                   {0.5f, 0}, {0, 16}, {0.5f, 0.5f}, false);
    UiBuilder::image(claim, kClaimColor);
    parts.claimButton = claim->addComponent<engine::Button>();
    // The claim text takes the calendar's font sizes (80 and 60), drawn at a quarter to fit a row.
    GameObject* claimText = ui.element("ClaimText", row, {(size.x - 16) * 4, 96}, {0.5f, 0}, {0, 16});
    // A quarter of the enlarged box matches the button: for a 128 wide day, (128 - 16) * 4 is 448,
    // drawn as 112 by 24.
    claimText->transform.localScale = {0.25f, 0.25f, 1};
    parts.claimText = UiBuilder::text(claimText, "", 60, UiBuilder::kWhite);
    // The text lies over the button, so it must not catch the clicks meant for it.
    parts.claimText->raycastTarget = false;
    parts.dailyClaimedDarkImage = ui.cover("Claimed", row, false);
    UiBuilder::image(parts.dailyClaimedDarkImage, kDarkColor)->raycastTarget = false;
    GameObject* mark = ui.centred("Status", row, {40, 40}, {0, 0});
    parts.status = UiBuilder::image(mark, kPrizeColor);
    mark->setActive(false);
}

// An ordinary day has a single prize, matching FillRow, which asks only for reward 0 on such a
// row.
GameObject* MakeDay(engine::World& world, GameObject* parent) {
    UiBuilder ui(world);
    GameObject* row = ui.element("Day", parent, kDayCell, {0, 1}, {0, 0}, {0, 1}, false);
    UiBuilder::image(row, kRowColor);
    auto* day = row->addComponent<DailyRewardSixthDayItemModel>();
    day->imagePrize = UiBuilder::image(ui.centred("Prize", row, {36, 36}, {0, 10}), kPrizeColor);
    day->descriptionText = UiBuilder::text(ui.centred("Description", row, {kDayCell.x - 6, 18}, {0, -14}),
                                           "", 13, UiBuilder::kMutedText);
    RowParts(ui, row, *day, kDayCell);
    return row;
}

GameObject* MakeWeek(engine::World& world, GameObject* parent) {
    UiBuilder ui(world);
    // Two rows of 96 with a gap of 6 make 198. The block is then 30 + 198 + 110 + 12 = 350 high,
    // the 12 being a gap of 6 above the seventh day and 6 below it. That is more than the view's
    // 330, so even one week scrolls.
    const float daysHeight = 2 * kDayCell.y + 6;
    const float height = kWeekTitleHeight + daysHeight + kSeventhSize.y + 12;
    GameObject* block = ui.element("Week", parent, {kViewSize.x, height}, {0, 1}, {0, 0}, {0, 1}, false);
    auto* week = block->addComponent<DailyRewardItem>();
    week->weekTextNumber = UiBuilder::text(
        ui.element("WeekTitle", block, {kViewSize.x, kWeekTitleHeight}, {0.5f, 1}, {0, -15}), "", 20,
        UiBuilder::kWhite);
    week->dailyRewardSixItemParent =
        ui.element("Days", block, {kViewSize.x, daysHeight}, {0.5f, 1}, {0, -kWeekTitleHeight}, {0.5f, 1});
    // Three cells fill a line: 4 + 3 * 128 + 2 * 6 = 400 of the 420 available, and a fourth would
    // not fit. The page's layout row numbers assume this break after day 3, so changing the cell
    // size or spacing can put its scroll target on the wrong row.
    auto* grid = week->dailyRewardSixItemParent->addComponent<engine::GridLayoutGroup>();
    grid->cellSize = kDayCell;
    grid->spacing = {6, 6};
    grid->padding.left = 4;
    // Only the template's name is stored; the page makes the six days itself under
    // dailyRewardSixItemParent.
    week->sixthDayItem = DailyRewardsSceneBuilder::kDayTemplate;

    GameObject* seventh = ui.element("Day7", block, kSeventhSize, {0.5f, 0}, {0, 6}, {0.5f, 0}, false);
    UiBuilder::image(seventh, kSeventhColor);
    auto* large = seventh->addComponent<DailyRewardSeventhDayItemModel>();
    for (int j = 0; j < 3; ++j) {
        // Centres the three prizes at -120, 0 and 120. Descriptions are 116 wide, which leaves 4
        // between neighbours.
        const float x = (static_cast<float>(j) - 1) * 120;
        const auto k = static_cast<std::size_t>(j);
        large->imagePrize[k] = UiBuilder::image(ui.centred("Prize", seventh, {36, 36}, {x, 14}), kPrizeColor);
        large->descriptionText[k] = UiBuilder::text(ui.centred("Description", seventh, {116, 18}, {x, -12}),
                                                    "", 13, UiBuilder::kMutedText);
    }
    RowParts(ui, seventh, *large, kSeventhSize);
    // The page stops building when a week has no seventh row, so this reference is required.
    week->seventhDayItem = large;
    return block;
}

}  // namespace

void DailyRewardsSceneBuilder::BuildWindow(UiBuilder& ui, GameObject* card) {
    if (GameManager::enumRaceType != ENUM_raceType::central) return;
    engine::World& world = card->world();
    // Both names must be registered before the page is built, as it checks for each template and
    // gives up if one is missing.
    world.registerTemplate(kDayTemplate, MakeDay);
    world.registerTemplate(kWeekTemplate, MakeWeek);

    GameObject* view = ui.element("Calendar", card, kViewSize, {0.5f, 0}, {0, 15}, {0.5f, 0});
    UiBuilder::image(view, {0, 0, 0, 0});  // takes the drags that scroll the page
    auto* scroll = view->addComponent<engine::ScrollRect>();
    GameObject* content = ui.element("Weeks", view, kViewSize, {0.5f, 1}, {0, 0}, {0.5f, 1});
    auto* weeks = content->addComponent<engine::VerticalLayoutGroup>();
    weeks->spacing = 10;
    // The content starts at the view's size and then follows its weeks: two blocks of 350 with the
    // spacing of 10 make 710.
    weeks->fitContentSize = true;
    scroll->content = engine::handleOf(content->getComponent<engine::RectTransform>());

    GameObject* failed = ui.centred("CalendarFailed", card, {300, 30}, {0, 0});
    UiBuilder::text(failed, "The calendar could not be loaded", 18, UiBuilder::kMutedText);
    failed->setActive(false);

    auto* manager = world.createObject("DailyRewards")->addComponent<DailyRewardsManager>();
    manager->rewardWeekItem = kWeekTemplate;
    manager->rewardWeekParent = content;
    manager->parentScroll = scroll;
    manager->gameInfoFailedGo = failed;
    // Entry t serves reward type t + 1, the offset SpriteOf and SetDescription undo.
    for (std::size_t t = 0; t < kSprites.size(); ++t) {
        manager->spriteOfDailyRewardTypes[t] = kSprites[t];
        manager->description[t] = kDescriptions[t];
    }
    manager->spriteDailyRewardStatus = "daily_taken";
}
