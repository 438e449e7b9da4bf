/*
 * Builds the body of the tournament window and hands the created texts, images and objects to the
 * components that fill them later. Build finds the card, puts RankManager and
 * LeaderBoardHudManager on one new object, then lays out the rank heading, the list and the pinned
 * row, storing each live element in a field of the board. List rows are not created here: BuildRow
 * is registered under the manager's template name and wires a SingleRankController for a row made
 * from it. The wiring of the board happens between holdWake and releaseWake, so its fields are set
 * before the release.
 */
#include "hud/leaderboard_window_builder.h"

#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
#include "engine/vertical_layout_group.h"
#include "engine/world.h"
#include "hud/hud_evenet_handler.h"
#include "hud/leader_board_hud_manager.h"
#include "hud/rank_manager.h"
#include "hud/single_rank_controller.h"
#include "hud/ui_builder.h"
#include "hud/window_scene_builder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAlignment;
using engine::Vec2;

constexpr Vec2 kCardSize{500, 800};
// Shared by the list rows, the pinned copy and the offsets of its two places, so a change here
// keeps the copy the same size as the row it stands for.
constexpr Vec2 kRowSize{470, 64};
constexpr Vec2 kListSize{470, 520};
constexpr Color kCoin{0.35f, 0.32f, 0.20f, 1};
constexpr Color kCoinBack{0.22f, 0.20f, 0.12f, 1};
constexpr Color kRowText{0.18f, 0.12f, 0.05f, 1};
constexpr Color kPicture{0.55f, 0.58f, 0.64f, 1};
constexpr Color kMedal{0.86f, 0.45f, 0.10f, 1};
constexpr Color kFlag{0.85f, 0.87f, 0.92f, 1};
constexpr Color kDiamond{0.45f, 0.85f, 1.00f, 1};
constexpr Color kPinnedBack{0.05f, 0.55f, 0.47f, 1};
constexpr Color kHeading{1.00f, 0.82f, 0.25f, 1};
constexpr const char* kTemplatePicture = "Profile/Default";

// x is measured from the parent's left edge to the picture's centre, because the anchor is the
// left middle and the pivot the picture's own middle. A 44 wide picture at x = 86 therefore covers
// 64 to 108.
engine::Image* Picture(UiBuilder& ui, const char* name, GameObject* parent, Vec2 size, float x,
                       Color color, bool active = true) {
    GameObject* object =
        ui.element(name, parent, size, {0, 0.5f}, {x, 0}, {0.5f, 0.5f}, active);
    engine::Image* image = UiBuilder::image(object, color);
    // Pictures take no pointer hits, so a press or drag that starts on one goes to whatever lies
    // beneath it.
    image->raycastTarget = false;
    return image;
}

engine::Text* Label(UiBuilder& ui, const char* name, GameObject* parent, Vec2 size, float x,
                    float fontSize, Color color, TextAlignment alignment = TextAlignment::MiddleCenter) {
    return UiBuilder::text(ui.element(name, parent, size, {0, 0.5f}, {x, 0}), "", fontSize, color,
                           alignment);
}

// The signature is the one registerTemplate takes, since this function is itself the template.
// Fields that SingleRankController fills must be assigned here; the row starts with empty texts, a
// coin total of "0" and its medal and diamond hidden.
GameObject* BuildRow(engine::World& world, GameObject* parent) {
    UiBuilder ui(world);
    GameObject* row = world.createObject("LeaderboardItem", parent);
    auto* rect = row->addComponent<engine::RectTransform>();
    rect->sizeDelta = kRowSize;
    auto* item = row->addComponent<SingleRankController>();
    item->rectTransform = rect;
    item->topBackgroundBack = UiBuilder::image(row, {0.78f, 0.48f, 0.20f, 1});
    item->topBackgroundBack->raycastTarget = false;
    // Eight units less in each direction leaves a border 4 units wide: 462 x 56 centred inside 470
    // x 64. The outer image shows through as the frame.
    GameObject* top = ui.element("TopBackground", row, {kRowSize.x - 8, kRowSize.y - 8},
                                 {0.5f, 0.5f}, {0, 0});
    item->topBackground = UiBuilder::image(top, {1, 0.78f, 0.17f, 1});
    item->topBackground->raycastTarget = false;
    // The medal lies under the rank number.
    item->medal = Picture(ui, "Medal", top, {40, 40}, 30, kMedal, false);
    item->id = Label(ui, "Rank", top, {50, 40}, 30, 22, kRowText);
    item->pic = Picture(ui, "Picture", top, {44, 44}, 86, kPicture);
    item->pic->sprite = kTemplatePicture;
    item->txtUserName = Label(ui, "UserName", top, {170, 40}, 200, 18, kRowText, TextAlignment::MiddleLeft);
    // Server names are shown as they are, never as markup.
    item->txtUserName->richText = false;
    item->country = Picture(ui, "Country", top, {34, 24}, 302, kFlag);
    // Anchored to the right edge, unlike the pictures and labels, so its offset is negative and
    // does not depend on the row's width.
    GameObject* coinBack = ui.element("CoinBackgroundBack", top, {130, 40}, {1, 0.5f}, {-70, 0});
    item->coinBackgroundBack = UiBuilder::image(coinBack, kCoinBack);
    GameObject* coin = ui.element("CoinBackground", coinBack, {122, 32}, {0.5f, 0.5f}, {0, 0});
    item->coinBackground = UiBuilder::image(coin, kCoin);
    item->coinQuantity = UiBuilder::text(coin, "0", 18, UiBuilder::kWhite);
    item->Diamond_prize = Picture(ui, "DiamondPrize", top, {22, 22}, 340, kDiamond, false);
    item->prizeText = Label(ui, "PrizeText", top, {50, 24}, 375, 14, kRowText);
    return row;
}

// The pinned copy of the own row, drawn over the list.
void BuildPinnedRow(UiBuilder& ui, GameObject* card, LeaderBoardHudManager& board) {
    // Starts inactive, as does its medal, so nothing of the copy shows until the board switches it
    // on. Its elements are wired to the board itself and not to a SingleRankController, so a new
    // field in the list row does not appear here by itself.
    GameObject* pinned = ui.element("YourItem", card, kRowSize, {0.5f, 0}, {0, 150}, {0.5f, 0.5f},
                                    false);
    UiBuilder::image(pinned, kPinnedBack);
    board.yourItem = pinned;
    board.medal = Picture(ui, "Medal", pinned, {40, 40}, 40, kMedal, false);
    board.youRank = Label(ui, "YouRank", pinned, {80, 40}, 40, 20, UiBuilder::kWhite);
    board.youPic = Picture(ui, "YouPic", pinned, {44, 44}, 110, kPicture);
    board.youPic->sprite = kTemplatePicture;
    UiBuilder::text(ui.element("You", pinned, {100, 40}, {0, 0.5f}, {190, 0}), "You", 20,
                    UiBuilder::kWhite, TextAlignment::MiddleLeft);
    board.yourNationality = Picture(ui, "YourNationality", pinned, {34, 24}, 280, kFlag);
    board.Diamond_prize = Picture(ui, "DiamondPrize", pinned, {22, 22}, 320, kDiamond, false);
    board.prizeText = Label(ui, "PrizeText", pinned, {50, 24}, 355, 14, UiBuilder::kWhite);
    board.youPrice = UiBuilder::text(ui.element("YouPrice", pinned, {110, 40}, {1, 0.5f}, {-60, 0}),
                                     "0", 18, UiBuilder::kWhite);
}

void BuildList(engine::World& world, UiBuilder& ui, GameObject* card,
               LeaderBoardHudManager& board) {
    GameObject* view = ui.element("LeaderboardScrollView", card, kListSize, {0.5f, 1}, {0, -400});
    auto* scroll = view->addComponent<engine::ScrollRect>();
    GameObject* content = world.createObject("Content", view);
    auto* rect = content->addComponent<engine::RectTransform>();
    // Anchor and pivot are both the top left corner, so the content keeps its top edge in place
    // and grows downwards as rows are added.
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    rect->sizeDelta = {kListSize.x, 0};
    auto* layout = content->addComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 4;
    // The content starts with height 0 and takes its height from the rows. Ten rows need 10 * 64 +
    // 9 * 4 = 676 units, padding aside, which is more than the 520 of the view and so can scroll.
    layout->fitContentSize = true;
    scroll->content = rect->handleAs<engine::RectTransform>();
    board.leaderboardScrollView = view;
    board.content = content;
    // Where the pinned own row sits: over the list's top or its bottom row.
    board.upPlayerRankPos = ui.element("UpPlayerRankPos", view, {10, 10}, {0.5f, 1}, {0, -kRowSize.y / 2});
    board.downPlayerRankPos =
        ui.element("DownPlayerRankPos", view, {10, 10}, {0.5f, 0}, {0, kRowSize.y / 2});

    // Has the same size and position as the scroll view, from 140 to 660 units below the card's
    // top, so that the message takes the list's place without moving the rest of the window. It
    // starts hidden.
    GameObject* problem = ui.element("ProblemNetPage", card, kListSize, {0.5f, 1}, {0, -400},
                                     {0.5f, 0.5f}, false);
    UiBuilder::image(problem, UiBuilder::kPanelColor);
    board.problemNetPage = problem;
    board.errorMessageText =
        UiBuilder::text(ui.centred("ErrorMessage", problem, {420, 120}, {0, 0}), "", 24,
                        UiBuilder::kWhite);
}

}  // namespace

void LeaderboardWindowBuilder::RegisterRowTemplate(engine::World& world) {
    // Makes a repeated call harmless: a template already registered under this name stays in use.
    if (!world.hasTemplate(LeaderBoardHudManager::kRowTemplate))
        world.registerTemplate(LeaderBoardHudManager::kRowTemplate, &BuildRow);
}

void LeaderboardWindowBuilder::Build(engine::World& world) {
    GameObject* card =
        WindowSceneBuilder::Card(world, &HudEvenetHandler::tournamentWindow, kCardSize);
    // Without a card nothing is created and no template is registered. The return stands before
    // holdWake, so there is no hold to release; a return added further down would have to call
    // releaseWake first.
    if (card == nullptr) return;
    world.holdWake();
    RegisterRowTemplate(world);
    UiBuilder ui(world);

    // Created without a parent, so that switching the card or window off does not switch the
    // managers off with it.
    GameObject* managers = world.createObject(kManager);
    managers->addComponent<RankManager>();
    auto* board = managers->addComponent<LeaderBoardHudManager>();
    board->medals = {"Medals/Gold", "Medals/Silver", "Medals/Bronze"};

    UiBuilder::text(ui.element("RankLabel", card, {200, 36}, {0.5f, 1}, {-80, -95}), "Your rank:",
                    22, UiBuilder::kMutedText, TextAlignment::MiddleRight);
    board->RankWindowRankText =
        UiBuilder::text(ui.element("RankWindowRank", card, {160, 36}, {0.5f, 1}, {100, -95}),
                        SingleRankController::kNoRankText, 24, kHeading, TextAlignment::MiddleLeft);
    // The order matters for drawing: the pinned row is added to the card after the list, and later
    // siblings are drawn over earlier ones.
    BuildList(world, ui, card, *board);
    BuildPinnedRow(ui, card, *board);

    // With no such button HudRank stays null, and the rest of the window is still complete.
    if (GameObject* button = world.findByName("TournamentButton", true))
        board->HudRank = UiBuilder::text(
            ui.element(kHudRank, button, {90, 18}, {0.5f, 0}, {0, -10}),
            SingleRankController::kNoRankText, 12, UiBuilder::kWhite);
    world.releaseWake();
}
