/*
 * Assembles the HUD's object tree in code and hands the parts to the components that drive them.
 * Build makes the managers' object and the canvas, then runs a builder for each section; they pass
 * results through a Hud struct, so a later step can depend on an earlier one: the final wiring
 * reads the layers and the car widget stored before it. The components are held back from waking
 * until that wiring is done. The currency and level managers then reach the HUD through callbacks
 * that look up its instances at the moment of the call.
 */
#include "hud/hud_scene_builder.h"

#include <string>

#include "core/coin_manager.h"
#include "core/diamond_manager.h"
#include "core/gold_manager.h"
#include "core/level_manager.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/canvas.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/world.h"
#include "gameplay/car_progress_manager.h"
#include "gameplay/touch_controller.h"
#include "hud/car_progress_gui_controller.h"
#include "hud/coin_counter_handler.h"
#include "hud/current_car_button_controller.h"
#include "hud/event_handle_manager.h"
#include "hud/game_hud_controller.h"
#include "hud/game_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/reward_pages_builder.h"
#include "hud/safe_area_control.h"
#include "hud/ui_builder.h"
#include "hud/ui_page_priority_manager.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kPanelColor = UiBuilder::kPanelColor;
constexpr Color kCoverColor = UiBuilder::kCoverColor;
constexpr Color kBadgeColor = UiBuilder::kBadgeColor;
constexpr Color kWhite = UiBuilder::kWhite;
constexpr Color kMutedText = UiBuilder::kMutedText;
constexpr Color kShineColor{1.00f, 0.93f, 0.45f, 0.9f};
constexpr Color kCarPlaceholder{0.55f, 0.58f, 0.64f, 1};

// Carries the pieces of one Build call from step to step. Build sets the canvas and the managers'
// pointers before a section builder runs; progress stays null until BuildCarProgress sets it. The
// struct owns nothing and ends with the call.
struct Hud {
    GameObject* canvas = nullptr;
    GameObject* managers = nullptr;
    GameHudController* bar = nullptr;
    HudEvenetHandler* switchboard = nullptr;
    CoinCounterHandler* coinCounter = nullptr;
    CarProgressGuiController* progress = nullptr;
};

// The top bar: coins with the income under them on the left, diamonds and gold on the right,
// the name between, and the level bar (or, in coin mode, the coin display) along the bottom.
void BuildTopBar(UiBuilder& ui, Hud& hud) {
    GameHudController& bar = *hud.bar;
    GameObject* top = ui.element(HudSceneBuilder::kTopStatistic, hud.canvas, {540, 150}, {0.5f, 1},
                                 {0, 0}, {0.5f, 1});
    UiBuilder::image(top, HudSceneBuilder::kTopBarColor)->raycastTarget = false;
    bar.TopStatistic = top;

    GameObject* coinIcon = ui.element("CoinIcon", top, {30, 30}, {0, 1}, {34, -45});
    UiBuilder::image(coinIcon, HudSceneBuilder::kCoinColor);
    GameObject* coins = ui.element("CoinText", top, {170, 44}, {0, 1}, {140, -45});
    bar.coinText = UiBuilder::text(coins, "0", 30, HudSceneBuilder::kCoinColor,
                                   engine::TextAlignment::MiddleLeft);
    GameObject* income = ui.element("CoinEstimation", top, {200, 28}, {0, 1}, {130, -80});
    bar.coinEstimation =
        UiBuilder::text(income, "0/sec", 20, kMutedText, engine::TextAlignment::MiddleLeft);

    GameObject* name = ui.element("UserName", top, {120, 30}, {0.5f, 1}, {15, -45});
    bar.userNameText = UiBuilder::text(name, "", 18, kMutedText);

    GameObject* diamondIcon = ui.element("DiamondIcon", top, {26, 26}, {1, 1}, {-170, -45});
    UiBuilder::image(diamondIcon, HudSceneBuilder::kDiamondColor);
    GameObject* diamonds = ui.element("DiamondText", top, {130, 40}, {1, 1}, {-85, -45});
    bar.diamondQuantityText = UiBuilder::text(diamonds, "0", 28, HudSceneBuilder::kDiamondColor,
                                              engine::TextAlignment::MiddleLeft);
    GameObject* goldIcon = ui.element("GoldIcon", top, {26, 26}, {1, 1}, {-170, -82});
    UiBuilder::image(goldIcon, HudSceneBuilder::kGoldColor);
    GameObject* gold = ui.element("GoldText", top, {130, 36}, {1, 1}, {-85, -82});
    bar.goldQuantityText = UiBuilder::text(gold, "0", 24, HudSceneBuilder::kGoldColor,
                                           engine::TextAlignment::MiddleLeft);

    // The badge and slider fill the 360 units from opposite ends: the badge covers 0 to 44 and the
    // slider 60 to 360, which leaves a gap of 16.
    GameObject* levelBar = ui.element("LevelBar", top, {360, 36}, {0.5f, 0}, {0, 24});
    bar.levelBar = levelBar;
    GameObject* badge = ui.element("LevelBadge", levelBar, {44, 36}, {0, 0.5f}, {22, 0});
    UiBuilder::image(badge, kBadgeColor);
    bar.levelText = UiBuilder::text(badge, "1", 24, kWhite);
    GameObject* xp = ui.element("XpSlider", levelBar, {300, 22}, {1, 0.5f}, {-150, 0});
    bar.xpSlider = xp->addComponent<engine::Slider>();
    bar.xpSlider->interactable = false;

    // Takes the same 360 by 36 place as the level bar, so the two must not show together; it
    // therefore starts inactive, and the bar controller holds both objects.
    GameObject* topCoin =
        ui.element("TopCoin", top, {360, 36}, {0.5f, 0}, {0, 24}, {0.5f, 0.5f}, false);
    bar.topCoin = topCoin;
    bar.topCoinText = UiBuilder::text(topCoin, "0", 28, HudSceneBuilder::kCoinColor);

    // The counter counts the main display up; its bump is a short state of its own.
    hud.coinCounter->coinText = bar.coinText;
    // The animator sits on the text object, while the counter that uses it is on the managers'
    // object, so the pointer has to be handed over. The bump is registered under the counter's own
    // constant, which keeps the two names equal.
    auto* anim = coins->addComponent<engine::Animator>();
    anim->addState({"Idle", 1, true, {}, {}});
    anim->addState({CoinCounterHandler::kBumpState, 0.3f, false, {}, {}});
    hud.coinCounter->anim = anim;
}

void BuildCarProgress(engine::World& world, UiBuilder& ui, Hud& hud) {
    // The anchor is a plain world object outside the canvas. The widget itself starts at the
    // canvas centre, and its controller gets the anchor as the board point to stand on.
    GameObject* anchor = world.createObject(HudSceneBuilder::kCarProgressAnchor);
    anchor->setWorldPosition(HudSceneBuilder::kCarProgressPoint);

    GameObject* widget = ui.centred(HudSceneBuilder::kCarProgress, hud.canvas, {280, 46}, {0, 0});
    UiBuilder::image(widget, kPanelColor)->raycastTarget = false;
    auto* progress = widget->addComponent<CarProgressGuiController>();
    progress->PositionInParking = anchor;

    GameObject* shine = ui.cover("Shine", widget, false);
    UiBuilder::image(shine, kShineColor)->raycastTarget = false;
    progress->shineParticle = shine;

    GameObject* last = ui.element("LastCar", widget, {50, 30}, {0, 0.5f}, {32, 0});
    progress->lastCar = UiBuilder::image(last, kCarPlaceholder);
    // Shifted 8 units left of centre because the right side holds both the next car and its level.
    // In the 280-unit widget the slider spans 72 to 192, and the next car's picture begins at 193.
    GameObject* bar = ui.centred("ProgressSlider", widget, {120, 18}, {-8, 0});
    progress->carProgressBar = bar->addComponent<engine::Slider>();
    progress->carProgressBar->interactable = false;
    GameObject* percent = ui.centred("ProgressText", widget, {120, 24}, {-8, 0});
    progress->progressText = UiBuilder::text(percent, "0%", 18, kWhite);
    GameObject* next = ui.element("NextCar", widget, {50, 30}, {1, 0.5f}, {-62, 0});
    progress->nextCar = UiBuilder::image(next, kCarPlaceholder);
    GameObject* level = ui.element("NextCarIndex", widget, {44, 24}, {1, 0.5f}, {-22, 0});
    progress->nextCarIndex = UiBuilder::text(level, "Lv.2", 16, kWhite);

    // The upgrade animation ends in the event that tells the progress manager to go on.
    auto* anim = widget->addComponent<engine::Animator>();
    anim->addState({"Idle", 1, true, {}, {}});
    // The event time and the state's length are the same constant, so the event comes at the end
    // of the 0.5 seconds. Change both together: an event placed past the end of a state that does
    // not loop would not be reached.
    anim->addState({HudSceneBuilder::kUpgradeState,
                    HudSceneBuilder::kUpgradeSeconds,
                    false,
                    {{HudSceneBuilder::kUpgradeSeconds, HudSceneBuilder::kUpgradeEndEvent}},
                    {}});
    anim->addTransition("", CarProgressGuiController::kUpgradeTrigger,
                        HudSceneBuilder::kUpgradeState);
    // The callback keeps a raw pointer, which relies on the controller and the animator sitting on
    // the same object.
    anim->onEvent(HudSceneBuilder::kUpgradeEndEvent,
                  [progress] { progress->SetAnimationTrigger(); });
    progress->progressbarAnim = anim;
    hud.progress = progress;
}

void BuildBuyButton(UiBuilder& ui, Hud& hud) {
    GameObject* button = ui.element(HudSceneBuilder::kBuyButton, hud.canvas, {210, 104}, {0.5f, 0},
                                    {0, 24}, {0.5f, 0});
    // The background image keeps its raycast target as the button's tap area, while the images
    // laid over it turn theirs off.
    UiBuilder::image(button, HudSceneBuilder::kBuyButtonColor);
    auto* control = button->addComponent<currentCarButtonController>();
    control->buyButton = button->addComponent<engine::Button>();

    GameObject* car = ui.element("CarImage", button, {70, 40}, {0, 1}, {52, -34});
    control->carImg = UiBuilder::image(car, kCarPlaceholder);
    control->carImg->raycastTarget = false;
    GameObject* badge = ui.element("CarIndex", button, {40, 32}, {1, 1}, {-34, -34});
    UiBuilder::image(badge, kBadgeColor)->raycastTarget = false;
    control->carIndexTxt = UiBuilder::text(badge, "1", 22, kWhite);
    GameObject* coinIcon = ui.element("PriceIcon", button, {22, 22}, {0, 0}, {30, 30});
    UiBuilder::image(coinIcon, HudSceneBuilder::kCoinColor)->raycastTarget = false;
    GameObject* price = ui.element("PriceText", button, {150, 40}, {0, 0}, {120, 30});
    control->coinText = UiBuilder::text(price, "0", 28, kWhite, engine::TextAlignment::MiddleLeft);
}

// The window layers. Pages that cover the board without being a window of their own (the loading
// page, the lock background, the reward popup's page) still sit under the full-screen layer: the
// switchboard's test and the touch gate then see them, and the board stays shut under them.
void BuildLayers(UiBuilder& ui, Hud& hud) {
    HudEvenetHandler& board = *hud.switchboard;
    // The three layers stay active themselves. A layer counts as covering the board when one of
    // its children is active, which is how InGameTutorial::UiChecker reads it, so a page added
    // here has to start inactive or it would hold back the idle hints.
    board.halfParent = ui.cover(HudSceneBuilder::kHalfWindows, hud.canvas);
    board.comlateParent = ui.cover(HudSceneBuilder::kCompleteWindows, hud.canvas);
    board.tutorialParent = ui.cover(HudSceneBuilder::kTutorialCanvas, hud.canvas);
    // Windows, and over them the tour's spotlight, catcher, hand and dialogs, draw and take taps
    // above every HUD element, also those that later builders add to the canvas after these
    // layers: a tap on a window's button or on a step's catcher never reaches the HUD button
    // under it.
    HudSceneBuilder::Lift(*board.halfParent, HudSceneBuilder::kWindowsOrder);
    HudSceneBuilder::Lift(*board.comlateParent, HudSceneBuilder::kWindowsOrder);
    HudSceneBuilder::Lift(*board.tutorialParent, HudSceneBuilder::kTourOrder);

    GameObject* lock = ui.cover(HudSceneBuilder::kLockBackground, board.comlateParent, false);
    UiBuilder::image(lock, kCoverColor);
    board.lockBackground = lock;

    // Made after the lock background under the same parent, so it draws over the lock when both
    // are up. The page and its label are handed to the switchboard as separate objects.
    GameObject* loading = ui.cover(HudSceneBuilder::kLoadingPage, board.comlateParent, false);
    UiBuilder::image(loading, kPanelColor);
    GameObject* spinner = ui.centred("LoadingAnimation", loading, {300, 60}, {0, 0});
    UiBuilder::text(spinner, "Loading...", 36, kWhite);
    board.LoadingWindow = loading;
    board.loadingObject = spinner;
}

void BuildMessagePanel(UiBuilder& ui, Hud& hud) {
    // Hangs directly on the canvas and not in a window layer, so a message on screen does not
    // count as a window in the layer tests. Its panel takes no taps, which leaves the controls
    // under it usable.
    GameObject* panel = ui.centred("WarningMsg", hud.canvas, {440, 70}, {0, 160});
    panel->setActive(false);
    HudSceneBuilder::Lift(*panel, HudSceneBuilder::kMessageOrder);  // a message shows over windows
    UiBuilder::image(panel, kPanelColor)->raycastTarget = false;
    hud.bar->warningMsg = panel;
    hud.bar->messageText = UiBuilder::text(panel, "", 24, kWhite);
}

// The board's managers were built first and have not woken yet: find them in the tree.
template <class T>
T* FindComponent(engine::World& world) {
    for (const auto& root : world.roots())
        if (auto* found = root->getComponentInChildren<T>(true)) return found;
    return nullptr;
}

// Needs BuildCarProgress and BuildLayers to have run, because it reads their results from the
// struct without a null test.
void WireBoard(engine::World& world, const Hud& hud) {
    if (auto* progress = FindComponent<CarProgressManager>(world))
        progress->ProgressBar = &hud.progress->gameObject();
    if (auto* gate = FindComponent<TouchController>(world)) {
        gate->halfWindows = hud.switchboard->halfParent;
        gate->completeWindows = hud.switchboard->comlateParent;
        gate->tutorialCanvas = hud.switchboard->tutorialParent;
    }
}

}  // namespace

GameObject* HudSceneBuilder::Build(engine::World& world) {
    // Holds the new components back from waking while their fields are still empty. The hold lasts
    // until releaseWake, so an early return added in between would leave the world held.
    world.holdWake();
    Hud hud;
    hud.managers = world.createObject(kManagers);
    hud.managers->addComponent<EventHandleManager>();
    hud.switchboard = hud.managers->addComponent<HudEvenetHandler>();
    hud.bar = hud.managers->addComponent<GameHudController>();
    hud.managers->addComponent<GameHudManager>();
    hud.coinCounter = hud.managers->addComponent<CoinCounterHandler>();

    hud.canvas = world.createObject(kCanvas);
    auto* canvas = hud.canvas->addComponent<engine::Canvas>();
    canvas->sortingOrder = kCanvasOrder;
    // Sizes in the builders are canvas units of a 540 x 960 screen. The 0.5 weighs width and
    // height equally: a 1080 x 1920 window gives a factor of 2 by either side, and a window of
    // another shape gets a factor between its two ratios.
    canvas->scaler.referenceResolution = {540, 960};
    canvas->scaler.matchWidthOrHeight = 0.5f;
    hud.canvas->addComponent<engine::RectTransform>()->stretchToParent();

    UiBuilder ui(world);
    // The screen's safe area (the whole window on the desktop); the camera set-up reads that it
    // was fitted.
    ui.cover(kSafeArea, hud.canvas)->addComponent<SafeAreaControl>();
    // These three add plain siblings to one canvas, so the order of the calls is the drawing
    // order: the car widget lies under the top bar and the buy button where they meet.
    BuildCarProgress(world, ui, hud);
    BuildTopBar(ui, hud);
    BuildBuyButton(ui, hud);
    BuildLayers(ui, hud);
    RewardPagesBuilder::Build(world, hud.managers);
    BuildMessagePanel(ui, hud);
    // The wiring waits until the widget and layers exist, but comes before the wake is released,
    // so the managers wake with their references and links in place.
    WireBoard(world, hud);
    LinkCurrencies(world);
    world.releaseWake();
    return hud.canvas;
}

// A child canvas with its own sorting order is no longer bound by the sibling order around it.
// With the HUD at 10, windows lie at 12, the tour at 13 and messages at 14. Each call adds a
// Canvas component, so lift a layer once.
void HudSceneBuilder::Lift(GameObject& layer, int order) {
    layer.addComponent<engine::Canvas>()->sortingOrder = order;
}

// The callbacks capture nothing and test the HUD instance when called, so a call without that
// instance does nothing, or answers false for windowOpen. They are assigned and not appended:
// running this again replaces the links. Each manager is looked up by itself, so a missing one
// leaves the others linked.
void HudSceneBuilder::LinkCurrencies(engine::World& world) {
    if (auto* coins = FindComponent<CoinManager>(world)) {
        // Only stores the starting amount, as a number with its unit; showing the count is the
        // separate showCoinCounter link.
        coins->links.counterFrom = [](double oldQuantity, int oldQuantityUnit) {
            if (CoinCounterHandler::ins == nullptr) return;
            CoinCounterHandler::ins->oldQuantity = oldQuantity;
            CoinCounterHandler::ins->oldQuantityUnit = oldQuantityUnit;
        };
        coins->links.showCoinCounter = [] {
            if (CoinCounterHandler::ins != nullptr) CoinCounterHandler::ins->ShowCoinCounter();
        };
        coins->links.setAddCoinText = [](const std::string& text) {
            if (GameHudController::ins != nullptr) GameHudController::ins->SetAddCoinText(text);
        };
        coins->links.setCoinText = [](const std::string& text) {
            if (GameHudController::ins != nullptr) GameHudController::ins->SetCoinText(text);
        };
        coins->links.checkBuyButton = [] {
            if (currentCarButtonController::ins != nullptr)
                currentCarButtonController::ins->UpdateCarBuyablePossibility();
        };
    }
    if (auto* gold = FindComponent<GoldManager>(world)) {
        gold->links.setGoldQuantityText = [](const std::string& text) {
            if (GameHudController::ins != nullptr)
                GameHudController::ins->SetGoldQuantitytext(text);
        };
    }
    if (auto* diamonds = FindComponent<DiamondManager>(world)) {
        diamonds->links.setDiamondQuantityText = [](const std::string& text) {
            if (GameHudController::ins != nullptr)
                GameHudController::ins->SetDiamondQuantityText(text);
        };
    }
    if (auto* level = FindComponent<LevelManager>(world)) {
        level->links.inactiveMouse = [] {
            if (EventHandleManager::ins != nullptr) EventHandleManager::ins->InactiveMouse();
        };
        // With a priority manager, reopening the board is left to the level-up page. Without one
        // no page would come, and a board shut through inactiveMouse would stay shut, so the
        // fallback asks for it to be opened here. With neither instance the call does nothing.
        level->links.showLevelUpPage = [](int number) {
            if (UIPagePriorityManager::ins != nullptr)
                UIPagePriorityManager::ins->ShowLevelUpPage(number);
            else if (EventHandleManager::ins != nullptr)
                EventHandleManager::ins->ActiveUnlessPageHolds();  // no page to open the board
        };
        level->links.windowOpen = [] {
            return HudEvenetHandler::ins != nullptr && HudEvenetHandler::ins->openWindow;
        };
        level->links.setLevelNumber = [](int number) {
            if (GameHudController::ins != nullptr) GameHudController::ins->SetLevelNumber(number);
        };
        level->links.setLevelBarGui = [](double currentXp, double allXp) {
            if (GameHudController::ins != nullptr)
                GameHudController::ins->SetLevelBarGui(currentXp, allXp);
        };
    }
}
