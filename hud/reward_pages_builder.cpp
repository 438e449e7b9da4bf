/*
 * Builds the reward windows on the HUD's window layer: unlocked car, level up, rate us and the
 * reward popup. Build first creates the controllers on one object, then each builder makes its
 * widgets and stores them in the fields of the controller it was given. The rate-us window has no
 * controller of its own and is kept by HudEvenetHandler. Texts and pictures that depend on the
 * reward start empty here. Buttons either get a listener on the spot or are handed over as the
 * page's closeButton.
 */
#include "hud/reward_pages_builder.h"

#include <string>

#include "engine/animator.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/congratulaton_gui_manager.h"
#include "hud/congratulaton_maneger.h"
#include "hud/game_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/level_up_hud_controller.h"
#include "hud/ui_builder.h"
#include "hud/ui_page_priority_manager.h"
#include "hud/unlocked_car_hud_controller.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kPanel = UiBuilder::kPanelColor;
constexpr Color kCover = UiBuilder::kCoverColor;
constexpr Color kWhite = UiBuilder::kWhite;
constexpr Color kMuted = UiBuilder::kMutedText;
constexpr Color kButton{0.20f, 0.70f, 0.32f, 1};
constexpr Color kAdButton{0.85f, 0.45f, 0.15f, 1};
constexpr Color kTitle{1.00f, 0.82f, 0.25f, 1};
constexpr Color kDiamond{0.40f, 0.85f, 1.00f, 1};
constexpr Color kCoin{1.00f, 0.82f, 0.25f, 1};
constexpr Color kTrack{0.25f, 0.28f, 0.36f, 1};
constexpr Color kGain{0.30f, 0.34f, 0.46f, 1};
// White leaves a picture's own colours unchanged; BuildRewardPopup replaces it where a tint is
// wanted.
constexpr Color kCarTint{1, 1, 1, 1};
constexpr Vec2 kCentre{0.5f, 0.5f};

// A window of the full-screen layer: a dimming cover holding a centred panel with a title.
GameObject* Window(UiBuilder& ui, GameObject* layer, const char* name, Vec2 panelSize,
                   const char* title, GameObject** panel) {
    GameObject* window = ui.cover(name, layer, false);
    UiBuilder::image(window, kCover);
    *panel = ui.centred("Panel", window, panelSize, {0, 0});
    UiBuilder::image(*panel, kPanel);
    // The heading is 40 units narrower than the panel, so a panel 480 wide gets a title of 440.
    // Its Text is not returned, so a window whose title must change later cannot use this helper.
    GameObject* heading = ui.element("Title", *panel, {panelSize.x - 40, 50}, {0.5f, 1}, {0, -40});
    UiBuilder::text(heading, title, 34, kTitle);
    return window;
}

// Returns the button without a listener. The caller must add one, as the rate-us window does, or
// hand the button to its controller.
engine::Button* PushButton(UiBuilder& ui, GameObject* parent, const char* name, const char* label,
                           Vec2 offset, Color color) {
    GameObject* object = ui.centred(name, parent, {220, 64}, offset);
    UiBuilder::image(object, color);
    GameObject* text = ui.cover("Label", object);
    UiBuilder::text(text, label, 28, kWhite);
    return object->addComponent<engine::Button>();
}

engine::Text* Label(UiBuilder& ui, GameObject* parent, const char* name, const std::string& text,
                    Vec2 size, Vec2 offset, float fontSize, Color color = kWhite) {
    GameObject* object = ui.centred(name, parent, size, offset);
    return UiBuilder::text(object, text, fontSize, color);
}

engine::Image* CarFigure(UiBuilder& ui, GameObject* parent, const char* name, Vec2 size,
                         Vec2 offset) {
    GameObject* object = ui.centred(name, parent, size, offset);
    engine::Image* image = UiBuilder::image(object, kCarTint);
    // Pictures are only for show and must not take clicks meant for something beneath them.
    image->raycastTarget = false;
    return image;
}

engine::Slider* Bar(UiBuilder& ui, GameObject* parent, const char* name, Vec2 offset) {
    GameObject* object = ui.centred(name, parent, {240, 18}, offset);
    UiBuilder::image(object, kTrack);
    auto* slider = object->addComponent<engine::Slider>();
    // A display bar: its value is set by code, never by dragging. The image added above serves as
    // its background.
    slider->interactable = false;
    return slider;
}

// Fills the controller's fields from top to bottom of the panel: the two old cars joined by a
// plus, the new car with its name and bars, then the next car.
void BuildUnlockedCarPage(UiBuilder& ui, GameObject* layer, UnlockedCarHudController& page) {
    GameObject* panel = nullptr;
    page.page = Window(ui, layer, RewardPagesBuilder::kUnlockedCarPage, {480, 640},
                       "NEW CAR UNLOCKED!", &panel);
    page.lOldCar = CarFigure(ui, panel, "LeftOldCar", {100, 60}, {-130, 190});
    Label(ui, panel, "Plus", "+", {40, 40}, {0, 190}, 34, kMuted);
    page.rOldCar = CarFigure(ui, panel, "RightOldCar", {100, 60}, {130, 190});
    page.newCarImg = CarFigure(ui, panel, "NewCar", {200, 120}, {0, 80});
    page.carName = Label(ui, panel, "CarName", "", {440, 44}, {0, -10}, 32);
    Label(ui, panel, "SpeedLabel", "Speed", {120, 30}, {-170, -70}, 22, kMuted);
    page.speedSlider = Bar(ui, panel, "SpeedSlider", {50, -70});
    Label(ui, panel, "EarningsLabel", "Earnings", {120, 30}, {-170, -110}, 22, kMuted);
    page.EarningsSlider = Bar(ui, panel, "EarningsSlider", {50, -110});
    page.carEarningText = Label(ui, panel, "CarEarning", "", {300, 36}, {0, -155}, 28, kCoin);
    // The "Next:" label and the picture share this parent, so switching it off removes both
    // together.
    page.nextCarPack = ui.centred("NextCarPack", panel, {300, 70}, {0, -215});
    Label(ui, page.nextCarPack, "NextLabel", "Next:", {100, 30}, {-80, 0}, 22, kMuted);
    page.nextCarImg = CarFigure(ui, page.nextCarPack, "NextCar", {90, 54}, {40, 0});
    page.closeButton =
        PushButton(ui, panel, RewardPagesBuilder::kCloseButton, "OK", {0, -280}, kButton);

    // The page's entrance plays the jingle; the animator starts again each time the page shows.
    auto* anim = page.page->addComponent<engine::Animator>();
    // The state and the handler below are joined only by kJingleEvent: the state raises it at
    // kJingleAt and onEvent answers it. Both must use the same name, or the page opens without
    // sound.
    anim->addState({RewardPagesBuilder::kEntranceState,
                    RewardPagesBuilder::kEntranceSeconds,
                    false,
                    {{RewardPagesBuilder::kJingleAt, RewardPagesBuilder::kJingleEvent}},
                    {}});
    // The controller lives on the controllers' object, not on the page, so its address is copied
    // for the listener to use after this function returns.
    UnlockedCarHudController* controller = &page;
    anim->onEvent(RewardPagesBuilder::kJingleEvent, [controller] { controller->PlaySoundFx(); });
    page.pageAnimator = anim;
}

// A gain icon with its text as first child.
GameObject* GainIcon(UiBuilder& ui, GameObject* parent, const char* name, const char* text, float x,
                     Color color) {
    // Icons are 100 wide and BuildLevelUpPage places them 110 apart, which leaves 10 between them.
    // Four take 3 * 110 + 100 = 430 of the panel's 480.
    GameObject* icon = ui.centred(name, parent, {100, 70}, {x, 60});
    UiBuilder::image(icon, kGain);
    GameObject* label = ui.cover("Text", icon);
    UiBuilder::text(label, text, 24, color);
    return icon;
}

// The track object serves twice: its rect becomes diamondPanel, and the slider on it becomes
// levelSlider. Markers are children of the track, so their positions are measured along it.
void BuildLevelTrack(UiBuilder& ui, GameObject* panel, LevelUpHudController& page) {
    GameObject* track = ui.centred("LevelTrack", panel, {400, 16}, {0, -70});
    UiBuilder::image(track, kTrack);
    page.diamondPanel = track->getComponent<engine::RectTransform>();
    page.levelSlider = track->addComponent<engine::Slider>();
    page.levelSlider->interactable = false;
    GameObject* start = ui.element("StartPoint", track, {60, 26}, {0, 0.5f}, {0, -30});
    page.startPointText = UiBuilder::text(start, "", 18, kMuted);
    for (int i = 0; i < RewardPagesBuilder::kTrackMarkers; ++i) {
        // Each marker starts at the track's left end, so they lie on top of each other until they
        // are moved.
        GameObject* marker = ui.element("Marker", track, {24, 24}, {0, 0.5f}, {0, 0});
        UiBuilder::image(marker, kDiamond);
        GameObject* level = ui.centred("Level", marker, {60, 22}, {0, 26});
        UiBuilder::text(level, "", 16, kWhite);
        GameObject* collected = ui.centred("Collected", marker, {14, 14}, {0, 0});
        UiBuilder::image(collected, kButton);
        // The inner mark starts hidden, so a new marker reads as not yet collected.
        collected->setActive(false);
        // Markers are appended in the order they are made. Build gives each run a new controller,
        // so the list does not collect markers from an earlier run.
        page.diamond.push_back(marker->getComponent<engine::RectTransform>());
    }
    // The values rise from 1 to 50 in uneven steps (4, then 5 five times, then 10 twice), so a
    // position in this list cannot be worked out by a fixed step.
    page.startSliderPoint = {1, 5, 10, 15, 20, 25, 30, 40, 50};
}

void BuildLevelUpPage(UiBuilder& ui, GameObject* layer, LevelUpHudController& page) {
    GameObject* panel = nullptr;
    page.page =
        Window(ui, layer, RewardPagesBuilder::kLevelUpPage, {480, 560}, "LEVEL UP!", &panel);
    page.levelText = Label(ui, panel, "LevelNumber", "", {200, 80}, {0, 160}, 64);
    // The seat and slot icons carry fixed words; the diamond and coin icons start blank because
    // their texts depend on the reward.
    page.raceLineIcon = GainIcon(ui, panel, "RaceLineIcon", "Seat", -165, kWhite);
    page.parkingIcon = GainIcon(ui, panel, "ParkingIcon", "Slots", -55, kWhite);
    page.diamondIcon = GainIcon(ui, panel, "DiamondIcon", "", 55, kDiamond);
    page.coinIcon = GainIcon(ui, panel, "CoinIcon", "", 165, kCoin);
    BuildLevelTrack(ui, panel, page);
    page.closeButton =
        PushButton(ui, panel, RewardPagesBuilder::kCloseButton, "Collect", {0, -200}, kButton);
}

void BuildRateUsWindow(UiBuilder& ui, GameObject* layer, HudEvenetHandler& hud) {
    GameObject* panel = nullptr;
    hud.rateUsWindow =
        Window(ui, layer, RewardPagesBuilder::kRateUsWindow, {440, 300}, "RATE US", &panel);
    Label(ui, panel, "Note", "Enjoying the game?", {400, 40}, {0, 20}, 26, kMuted);
    PushButton(ui, panel, RewardPagesBuilder::kCloseButton, "Later", {0, -90}, kButton)
        ->onClick.addListener([] {
            // The handler is looked up when "Later" is pressed, so the listener keeps no pointer
            // to `hud`.
            if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseRateUsWindow();
        });
}

// Lays out its own cover and panel instead of calling Window, because the GUI manager needs the
// heading's Text as titleText. The page goes to the popup's controller, while the widgets go to
// the CongratulatonGuiManager on the panel.
void BuildRewardPopup(UiBuilder& ui, GameObject* layer, CongratulatonManeger& popup) {
    GameObject* page = ui.cover(RewardPagesBuilder::kRewardPopupPage, layer, false);
    UiBuilder::image(page, kCover);
    GameObject* panel = ui.centred("Panel", page, {460, 820}, {0, 0});
    UiBuilder::image(panel, kPanel);
    auto* gui = panel->addComponent<CongratulatonGuiManager>();
    popup.congratulatonPage = page;
    popup.CongratulatonGuiManager = gui;
    gui->titleText =
        Label(ui, panel, "Title", CongratulatonGuiManager::kTitle, {420, 50}, {0, 370}, 34, kTitle);
    // Both effects share the bonus picture's centre and are made before it, so the picture lies
    // over the glow. The second has no image and only marks the spot.
    GameObject* effect1 = ui.centred("Effect1", panel, {100, 100}, {0, 233});
    UiBuilder::image(effect1, {1, 0.93f, 0.45f, 0.25f})->raycastTarget = false;
    gui->bikeImageParticle1 = effect1;
    gui->bikeImageParticle2 = ui.centred("Effect2", panel, {1, 1}, {0, 233});
    gui->bonusImage = CarFigure(ui, panel, "BonusImage", {220, 220}, {0, 233});
    gui->bonusImage->color = kDiamond;
    // It takes the same place and size as bonusImage and starts hidden, so only one of the two
    // should be active at a time.
    gui->otherShopIcon = CarFigure(ui, panel, "OtherShopIcon", {220, 220}, {0, 233});
    gui->otherShopIcon->gameObject().setActive(false);
    gui->bonusText = Label(ui, panel, "BonusText", "", {360, 50}, {0, -191}, 36);
    GameObject* badge = ui.centred("DiamondBadge", panel, {40, 40}, {80, -191});
    UiBuilder::image(badge, kDiamond);
    // Hidden at first, since not each reward is paid in diamonds.
    badge->setActive(false);
    gui->diamondReward = badge;
    gui->bonusSprite = {"Prizes/fourHours",  "Boxes/bonus",       "Prizes/diamonds", "Prizes/150s",
                        "Prizes/oneDay",     "Prizes/x5",         "Prizes/48h",      "Prizes/coins",
                        "Prizes/firstCross", "Prizes/secondCross"};
    gui->tapToClose = ui.centred("TapToClose", panel, {300, 30}, {0, -250});
    UiBuilder::text(gui->tapToClose, "Tap to close", 20, kMuted);

    engine::Button* confirm =
        PushButton(ui, panel, RewardPagesBuilder::kConfirmButton, "Claim", {0, -320}, kButton);
    confirm->onClick.addListener([] {
        // Both popup buttons go through the current CongratulatonManeger at click time; with none
        // present, a click does nothing.
        if (CongratulatonManeger::ins != nullptr) CongratulatonManeger::ins->ConfrimButton();
    });
    gui->confirmButton = &confirm->gameObject();
    // It shares its position with the claim button and is switched off below. Code that shows it
    // should hide the claim button, or the two overlap.
    engine::Button* ads =
        PushButton(ui, panel, RewardPagesBuilder::kAdsButton, "Watch Ad x2", {0, -320}, kAdButton);
    ads->onClick.addListener([] {
        if (CongratulatonManeger::ins != nullptr) CongratulatonManeger::ins->ConfirmAdsButton();
    });
    gui->adsButton = &ads->gameObject();
    gui->adsButton->setActive(false);
}

}  // namespace

// `managers` must be the object that holds HudEvenetHandler, with comlateParent already set,
// because each window is placed under that layer.
void RewardPagesBuilder::Build(engine::World& world, GameObject* managers) {
    auto* hud = managers->getComponent<HudEvenetHandler>();
    GameObject* layer = hud->comlateParent;
    GameObject* controllers = world.createObject(kControllers);
    controllers->addComponent<UIPagePriorityManager>();
    auto* unlocked = controllers->addComponent<UnlockedCarHudController>();
    auto* levelUp = controllers->addComponent<LevelUpHudController>();
    auto* popup = controllers->addComponent<CongratulatonManeger>();
    // GameHudManager is optional: without it the pages are still built, but nothing is linked to
    // it.
    if (auto* pages = managers->getComponent<GameHudManager>()) {
        pages->unlockedCarHudController = unlocked;
        pages->levelUpHudController = levelUp;
    }
    UiBuilder ui(world);
    BuildUnlockedCarPage(ui, layer, *unlocked);
    BuildLevelUpPage(ui, layer, *levelUp);
    BuildRateUsWindow(ui, layer, *hud);
    // Built last, so the popup is a later sibling than the other windows of this function and lies
    // over them when they show together.
    BuildRewardPopup(ui, layer, *popup);
}
