/*
 * Assembles the career page under the switchboard's full-screen layer and stores the elements the
 * page manager works on in its public pointer fields. Build makes the window and its card, then
 * three tab buttons above three bodies that share one place; the helpers fill the statistics and
 * settings bodies with rows, buttons and switches. Clicks reach the manager or the switchboard
 * through their static instances, and the switches change their look through animator events.
 * Waking is held during the whole build, so components wake only after the wiring is done.
 */
#include "hud/career_page_builder.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/career_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/hud_scene_builder.h"
#include "hud/profile_windows_builder.h"
#include "hud/restore_page_builder.h"
#include "hud/ui_builder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::TextAlignment;

constexpr Color kTitle{1.00f, 0.82f, 0.25f, 1};
constexpr Color kCloseColor{0.80f, 0.25f, 0.25f, 1};
constexpr Color kRowColor{0.14f, 0.16f, 0.24f, 1};
// The two faces of a switch knob; the animator events in Switch choose between them.
constexpr Color kSwitchOn{0.20f, 0.70f, 0.32f, 1};
constexpr Color kSwitchOff{0.45f, 0.47f, 0.52f, 1};
constexpr Color kSmallButtonColor{0.22f, 0.25f, 0.34f, 1};
// Build derives the size of the tab bodies from this, but the tab and row offsets are fixed
// numbers, so a new card size needs those checked as well.
constexpr Vec2 kCard{500, 780};
constexpr float kSwitchMove = 0.2f;  // seconds of a switch's turn

// Adds a new Button on each call, so call it once per object. The callers here give the object its
// image first.
engine::Button* OnClick(GameObject* object, std::function<void()> action) {
    auto* button = object->addComponent<engine::Button>();
    button->onClick.addListener(std::move(action));
    return button;
}

// A call on the page's manager, when there is one.
std::function<void()> OnCareer(void (CareerHudManager::*action)()) {
    // The instance is read at the click, not when the button is built: the buttons are wired
    // before the manager has woken, and a click while there is no instance does nothing.
    return [action] {
        if (CareerHudManager::ins != nullptr) (CareerHudManager::ins->*action)();
    };
}

// The same late lookup as OnCareer, for the buttons that open or close whole windows.
std::function<void()> OnSwitchboard(void (HudEvenetHandler::*action)()) {
    return [action] {
        if (HudEvenetHandler::ins != nullptr) (HudEvenetHandler::ins->*action)();
    };
}

// A null labelText means the caller has no later use for the caption. The sign-in buttons pass
// one, so that the page keeps a pointer to the text.
GameObject* TextButton(UiBuilder& ui, GameObject* parent, const char* name, const char* label,
                       Vec2 size, Vec2 anchor, Vec2 offset, Color color,
                       std::function<void()> action, engine::Text** labelText = nullptr) {
    GameObject* object = ui.element(name, parent, size, anchor, offset);
    UiBuilder::image(object, color);
    engine::Text* text = UiBuilder::text(ui.cover("Label", object), label, 20, UiBuilder::kWhite);
    if (labelText != nullptr) *labelText = text;
    OnClick(object, std::move(action));
    return object;
}

// "Label   value" on one row of the statistics; the value text is returned.
engine::Text* StatRow(UiBuilder& ui, GameObject* body, const char* name, const char* label,
                      float y) {
    // y is the row's centre measured from the top of the body, so it is negative. In the 440 wide
    // row the label spans 10 to 210 and the value 210 to 430: they meet without overlapping, and
    // widening one means narrowing the other.
    GameObject* row = ui.element(name, body, {440, 34}, {0.5f, 1}, {0, y});
    UiBuilder::image(row, kRowColor);
    UiBuilder::text(ui.element("Label", row, {200, 34}, {0, 0.5f}, {110, 0}), label, 18,
                    UiBuilder::kMutedText, TextAlignment::MiddleLeft);
    return UiBuilder::text(ui.element("Value", row, {220, 34}, {1, 0.5f}, {-120, 0}), "", 20,
                           UiBuilder::kWhite, TextAlignment::MiddleRight);
}

// A tab button with its title back and title.
void TabButton(UiBuilder& ui, GameObject* card, const char* name, const char* title, float x,
               engine::Image** nav, engine::Image** back, engine::Text** text,
               void (CareerHudManager::*open)()) {
    // Each tab starts in the unselected colours; Build then recolours the one shown first. The
    // three output pointers are written without a check, so none may be null.
    GameObject* button = ui.element(name, card, {150, 48}, {0.5f, 1}, {x, -100});
    *nav = UiBuilder::image(button, CareerHudManager::kOtherTab);
    (*nav)->sprite = CareerPageBuilder::kTabSprite;
    // This picture covers most of the button, 138 by 38 within 150 by 48. Its raycast target is
    // switched off below, so that it is not itself hit by a press meant for the tab.
    GameObject* titleBack = ui.centred("TitleBack", button, {138, 38}, {0, 0});
    *back = UiBuilder::image(titleBack, CareerHudManager::kOtherTitleBack);
    (*back)->sprite = CareerPageBuilder::kTabTitleSprite;
    (*back)->raycastTarget = false;
    *text = UiBuilder::text(ui.cover("Title", titleBack), title, 20, CareerHudManager::kTitleText);
    OnClick(button, OnCareer(open));
}

void BuildStats(UiBuilder& ui, CareerHudManager& page, GameObject* body) {
    // The name text's third parent is the name section, which the event scene hides.
    GameObject* section = ui.element("NameSection", body, {440, 60}, {0.5f, 1}, {0, -35});
    GameObject* row = ui.cover("NameRow", section);
    UiBuilder::image(row, kRowColor);
    // From the name text the parents are this box, the row and then the section. Removing or
    // adding a level here would make the third parent a different object.
    GameObject* box = ui.element("NameBox", row, {300, 50}, {0, 0.5f}, {160, 0});
    page.userName = UiBuilder::text(ui.cover("UserName", box), "", 24, UiBuilder::kWhite,
                                    TextAlignment::MiddleLeft);
    TextButton(ui, row, CareerPageBuilder::kNameButton, "Edit", {90, 40}, {1, 0.5f}, {-55, 0},
               kSmallButtonColor, OnSwitchboard(&HudEvenetHandler::OpenChangeUsernameWindow));

    // Picture and button share one object, so the image the manager changes is also the one the
    // player presses. The flag below works the same way.
    GameObject* picture = ui.element(CareerPageBuilder::kPictureButton, body, {110, 110},
                                     {0, 1}, {85, -135});
    page.profile = UiBuilder::image(picture, UiBuilder::kBadgeColor);
    OnClick(picture, OnSwitchboard(&HudEvenetHandler::OpenProfileGallery));
    GameObject* flag =
        ui.element(CareerPageBuilder::kFlagButton, body, {110, 72}, {0, 1}, {215, -120});
    page.flag = UiBuilder::image(flag, UiBuilder::kWhite);
    OnClick(flag, OnSwitchboard(&HudEvenetHandler::OpenFlagGallery));
    page.countryName = UiBuilder::text(ui.element("CountryName", body, {170, 30}, {0, 1},
                                                  {370, -120}),
                                       "", 20, UiBuilder::kWhite);

    // Rows are 34 high and stand 40 apart, which leaves gaps of 6.
    page.level = StatRow(ui, body, "LevelRow", "Level", -220);
    page.earningPerSec = StatRow(ui, body, "IncomeRow", "Income / sec", -260);
    page.totalEarning = StatRow(ui, body, "TotalRow", "Total earned", -300);
    page.rank = StatRow(ui, body, "RankRow", "Rank", -340);
    // StatRow leaves values empty; this text stands until another rank is written.
    page.rank->text = "1753323";
    TextButton(ui, body, "LeaderboardButton", "Leaderboard", {200, 40}, {0.5f, 1}, {0, -390},
               kSmallButtonColor, OnSwitchboard(&HudEvenetHandler::OpenRankWindowInCareer));

    page.discountBack = ui.element("DiscountBack", body, {210, 90}, {0, 1}, {120, -470});
    UiBuilder::image(page.discountBack, kRowColor);
    page.lastDiscountText = UiBuilder::text(ui.element("LastDiscount", page.discountBack,
                                                       {200, 30}, {0.5f, 1}, {0, -20}),
                                            "", 18, kTitle);
    // A child of the body, not of discountBack, so hiding the back does not hide this line. It is
    // created after the back to be drawn over it, and covers 465 to 515 below the body's top, just
    // under the last discount at 430 to 460.
    page.discountInfoText = UiBuilder::text(
        ui.element("DiscountInfo", body, {210, 50}, {0, 1}, {120, -490}), "", 16, UiBuilder::kWhite);
    page.earningsBack = ui.element("EarningsBack", body, {210, 90}, {1, 1}, {-120, -470});
    UiBuilder::image(page.earningsBack, kRowColor);
    // Also a sibling of its back, so the two have to be shown and hidden separately.
    page.earningInfoText = UiBuilder::text(
        ui.element("EarningInfo", body, {210, 50}, {1, 1}, {-120, -480}), "", 16, UiBuilder::kWhite);

    page.GooglePlaySignIn = TextButton(ui, body, "GooglePlaySignIn", CareerHudManager::kTapToLogin,
                                       {300, 44}, {0.5f, 1}, {0, -550}, kSmallButtonColor, [] {},
                                       &page.googleButtonText);
    page.GameCenterSignIn = TextButton(ui, body, "GameCenterSignIn", CareerHudManager::kTapToLogin,
                                       {300, 44}, {0.5f, 1}, {0, -550}, kSmallButtonColor, [] {},
                                       &page.gameCenterButtonText);
    // Both sign-in buttons stand at the same spot, so only one may be active at a time; this one
    // starts hidden.
    page.GameCenterSignIn->setActive(false);
    GameObject* social = ui.element("SocialLogin", body, {300, 30}, {0.5f, 1}, {0, -595});
    page.socialLoginText =
        UiBuilder::text(social, CareerHudManager::kTapToLogin, 18, UiBuilder::kMutedText);
}

// A switch: its knob's animator has the four states the page plays; the knob's label and colour
// follow the state the animator enters.
engine::Animator* Switch(UiBuilder& ui, GameObject* body, const char* name, const char* label,
                         float y, void (CareerHudManager::*change)()) {
    GameObject* row = ui.element(name, body, {440, 60}, {0.5f, 1}, {0, y});
    UiBuilder::image(row, kRowColor);
    UiBuilder::text(ui.element("Label", row, {200, 60}, {0, 0.5f}, {110, 0}), label, 22,
                    UiBuilder::kWhite, TextAlignment::MiddleLeft);
    GameObject* knob = ui.element("Knob", row, {90, 40}, {1, 0.5f}, {-60, 0});
    // The knob is built as ON, which is what it shows until the animator enters a state.
    engine::Image* face = UiBuilder::image(knob, kSwitchOn);
    engine::Text* state = UiBuilder::text(ui.cover("State", knob), "ON", 20, UiBuilder::kWhite);
    OnClick(knob, OnCareer(change));
    auto* animator = knob->addComponent<engine::Animator>();
    // The returned handlers run long after Switch has ended, so they hold copies of the two
    // pointers, not references to locals. Both targets belong to the knob, like the animator that
    // calls them.
    const auto shows = [face, state](bool on) {
        return [face, state, on] {
            face->color = on ? kSwitchOn : kSwitchOff;
            state->text = on ? "ON" : "OFF";
        };
    };
    animator->addState({"On", 1, true, {{0, "on"}}, {}, {}, {}, {}});
    animator->addState({"Off", 1, true, {{0, "off"}}, {}, {}, {}, {}});
    // The event sits at time 0, so the knob already shows OFF when the 0.2 second turn begins, not
    // when it ends. OffToOn mirrors this. The event names must match the handlers registered
    // below.
    animator->addState({"OnToOff", kSwitchMove, false, {{0, "off"}}, {}, {}, {}, {}});
    animator->addState({"OffToOn", kSwitchMove, false, {{0, "on"}}, {}, {}, {}, {}});
    animator->onEvent("on", shows(true));
    animator->onEvent("off", shows(false));
    return animator;
}

// The two switches differ only in their caption, place and the manager method they call.
void BuildSettings(engine::World& world, UiBuilder& ui, CareerHudManager& page, GameObject* body) {
    page.musicSlider = Switch(ui, body, CareerPageBuilder::kMusicSwitch, "Music", -40,
                              &CareerHudManager::ChangeMusicState);
    page.soundSlider = Switch(ui, body, CareerPageBuilder::kSoundSwitch, "Sound", -120,
                              &CareerHudManager::ChangeSoundState);
    RestorePageBuilder::AddRestoreButton(world, body, {0.5f, 1}, {0, -220});
}

}  // namespace

void CareerPageBuilder::Build(engine::World& world) {
    // Without the switchboard or either of its layers nothing is built. This check comes before
    // holdWake, so the early return leaves no hold behind.
    HudEvenetHandler* hud = engine::FindInScene<HudEvenetHandler>(world);
    if (hud == nullptr || hud->comlateParent == nullptr || hud->halfParent == nullptr) return;
    world.holdWake();
    UiBuilder ui(world);

    GameObject* window = ui.cover("Career", hud->comlateParent, false);
    UiBuilder::image(window, UiBuilder::kCoverColor);
    // Under the restore page its restore button opens, and so under the loading page too.
    if (hud->RestoreDataPage != nullptr && hud->RestoreDataPage->parent() == hud->comlateParent)
        window->setSiblingIndex(hud->RestoreDataPage->siblingIndex());
    auto* page = window->addComponent<CareerHudManager>();
    hud->userInfoWindow = window;
    GameObject* card = ui.centred("Panel", window, kCard, {0, 0});
    UiBuilder::image(card, UiBuilder::kPanelColor);
    UiBuilder::text(ui.element("Title", card, {300, 50}, {0.5f, 1}, {0, -40}), "Career", 30, kTitle);
    TextButton(ui, card, "CloseButton", "X", {50, 50}, {1, 1}, {-35, -35}, kCloseColor,
               OnSwitchboard(&HudEvenetHandler::CloseUserInfoWindow));
    TabButton(ui, card, kStatsTab, "Stats", -160, &page->StatsNavBackground,
              &page->statsBackTitle, &page->stateTitle, &CareerHudManager::OpenStats);
    TabButton(ui, card, kGloryTab, "Glory", 0, &page->GloryNavBackground, &page->gloryBackTitle,
              &page->gloryTitle, &CareerHudManager::OpenGlory);
    TabButton(ui, card, kSettingTab, "Settings", 160, &page->SettingNavBackgorund,
              &page->settingBackTitle, &page->settingTitle, &CareerHudManager::OpenSetting);

    // With the 500 by 780 card a body is 480 by 630. Its centre is 325 above the card's bottom, so
    // it spans 10 to 640 and leaves the top 140 for the title and the tabs, whose lower edge is at
    // 124.
    const Vec2 bodySize{kCard.x - 20, kCard.y - 150};
    page->stats = ui.element("Stats", card, bodySize, {0.5f, 0}, {0, bodySize.y / 2 + 10});
    // The bodies lie on top of each other, so this one and the settings start inactive.
    page->glory = ui.element("Glory", card, bodySize, {0.5f, 0}, {0, bodySize.y / 2 + 10},
                             {0.5f, 0.5f}, false);
    page->setting = ui.element("Setting", card, bodySize, {0.5f, 0}, {0, bodySize.y / 2 + 10},
                               {0.5f, 0.5f}, false);
    BuildStats(ui, *page, page->stats);
    BuildSettings(world, ui, *page, page->setting);
    // The statistics tab is the one shown first.
    page->StatsNavBackground->color = CareerHudManager::kSelectedTab;
    // These colours must name the same tab as the body left active above.
    page->statsBackTitle->color = CareerHudManager::kSelectedTab;

    // Runs before releaseWake, so components it adds wake together with the page's.
    ProfileWindowsBuilder::Build(world, ui, *hud);

    // The top bar's corner opens the page.
    if (GameObject* top = world.findByName(HudSceneBuilder::kTopStatistic, true))
        TextButton(ui, top, kCareerButton, "Career", {80, 34}, {0, 0}, {45, 24}, kSmallButtonColor,
                   OnSwitchboard(&HudEvenetHandler::OpenUserInfoWindow));
    // Ends the hold taken at the start; a return added between the two would leave waking held. A
    // missing top bar only costs the corner button.
    world.releaseWake();
}
