/*
 * Presents one tour step at a time with a guide's text, a spotlight panel, a pointing hand and a
 * click catcher laid over a HUD element. For a HUD step, SetUiHandler looks the step up in a
 * table, prepares it, moves panel, hand and catcher onto the element and arms the catcher, whose
 * tap runs the step's action and then ButtonHandler. Board steps go through SetObjHandler, which
 * arms no catcher; the box and recall steps start waits that end them. The steps ended here all
 * pass through DeactiveTutorial(false), which clears the hand and panel and lets TutorialManager
 * go on.
 */
#include "hud/tour_element_handler.h"

#include <optional>
#include <utility>

#include "boosters/daily_rewards_manager.h"
#include "boosters/others_shop_manager.h"
#include "boosters/shop_gui_controller.h"
#include "boosters/i_other_shop_item_controller.h"
#include "boosters/speed_booster_manager.h"
#include "boosters/ufo_animation_resizer.h"
#include "boosters/ufo_controller.h"
#include "boosters/ufo_gui_manager.h"
#include "boosters/ufo_manager.h"
#include "core/diamond_manager.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/important_points_repository.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/singleton.h"
#include "engine/skeleton_figure.h"
#include "engine/text.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "gameplay/box_controller.h"
#include "gameplay/box_manager.h"
#include "gameplay/car_drag.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/current_car_button_controller.h"
#include "hud/gold_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/tour_board_actions.h"
#include "hud/tutorial_element_position.h"
#include "hud/tutorial_manager.h"
#include "hud/unlocked_iem_gui_controller.h"
#include "store/banner_manager.h"

namespace {

constexpr const char* kClass = "TourElementHandler";
constexpr int kDailyAnchor = 18;
constexpr float kDailyCatcherSize = 2.5f;
constexpr int kBoxCarLevel = 2;
constexpr int kBoostDiamonds = 3;
constexpr int kHelicopterWindowStep = 22;
constexpr int kEarningRowStep = 36;

bool MainScene() {
    return GameManager::enumRaceType == ENUM_raceType::central;
}

void CloseAllWindows() {
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseAllWindows();
}

void BuyCar(int slot) {
    if (currentCarButtonController::ins != nullptr)
        currentCarButtonController::ins->BuyCar(slot);
    else
        HDebug::Log(kClass, "no buy-car button in the scene");
}

// A window operation of the switchboard; a failing one (a window the scene lacks) is logged
// by the catcher's guard, and the step still ends.
std::function<void()> Window(std::function<void(HudEvenetHandler&)> call) {
    // The handler is looked up when the step is tapped, not when the table is built: the table is
    // static and built once, so a pointer stored in it could outlive its scene.
    return [call = std::move(call)] {
        if (HudEvenetHandler::ins != nullptr)
            call(*HudEvenetHandler::ins);
        else
            HDebug::Log(kClass, "no HudEvenetHandler for the step's window");
    };
}

std::function<void()> ShopTab(void (ShopGuiController::*tab)()) {
    return [tab] {
        if (HudEvenetHandler::ins == nullptr) return;
        if (auto* shop = engine::FindInScene<ShopGuiController>(HudEvenetHandler::ins->world()))
            (shop->*tab)();
        else
            HDebug::Log(kClass, "no ShopGuiController in the scene");
    };
}

void BuyFirstEarningRow() {
    const OthersShopManager* shop = OthersShopManager::ins;
    if (shop == nullptr || shop->earningIncreaseItemsControllers.empty() ||
        shop->earningIncreaseItemsControllers.front() == nullptr) {
        HDebug::Log(kClass, "no earning-increase row to buy");
        return;
    }
    shop->earningIncreaseItemsControllers.front()->BuyThisItem();
}

void ExchangeGold() {
    if (GoldHudManager::ins != nullptr)
        GoldHudManager::ins->Exchange();
    else
        HDebug::Log(kClass, "no GoldHudManager in the scene");
}

// The boost step gives a player short of diamonds the three it costs.
void TopUpDiamonds() {
    // The full three are added, not just the missing part: a player with 2 gets 3 more, and one
    // with 3 or more gets nothing.
    if (DiamondManager::ins != nullptr && DiamondManager::quantity < kBoostDiamonds)
        DiamondManager::ins->Add(kBoostDiamonds);
}

void BoostByDiamonds() {
    if (SpeedBoosterManager::ins != nullptr)
        SpeedBoosterManager::ins->BoostByUsingDiamond();
    else
        HDebug::Log(kClass, "no SpeedBoosterManager in the scene");
}


// Finds where an anchor is on the screen. A stored screen rectangle wins over the live element. An
// index outside the array, such as -1, an empty entry or a scene without anchors gives no value,
// and callers must then do without a place to point at.
std::optional<engine::Rect> AnchorRect(int anchor) {
    const TutorialElementPosition* anchors = TutorialElementPosition::ins;
    if (anchors == nullptr || anchor < 0 || anchor >= TutorialElementPosition::kAnchors)
        return std::nullopt;
    const STRUCT_tourElementPos& entry = anchors->elementPosition[static_cast<std::size_t>(anchor)];
    if (entry.screenRect) return entry.screenRect;
    if (entry.pos == nullptr) return std::nullopt;
    return entry.pos->screenRect();
}

engine::Vec3 AnchorScale(int anchor) {
    const TutorialElementPosition* anchors = TutorialElementPosition::ins;
    if (anchors == nullptr || anchor < 0 || anchor >= TutorialElementPosition::kAnchors)
        return {1, 1, 1};
    return anchors->elementPosition[static_cast<std::size_t>(anchor)].scale;
}

void SetLock(bool locked) {
    if (TutorialManager::ins != nullptr) TutorialManager::ins->lockObject = locked;
}

}  // namespace

// One HUD step: whether every window closes first, the anchor it points at (-1: none), the
// catcher's size as a factor of the anchor's (0: unchanged) and the action of the element.
struct TourElementHandler::UiStep {
    int id;
    bool closeAll;
    int anchor;
    float sizeFactor;
    std::function<void()> action;
    // Runs before the windows close and before the target is looked up, so that it can bring the
    // anchor into place or give the player what the action needs.
    std::function<void()> before;
};

// The table and the event step are constant statics built on the first call, so the returned
// pointer stays valid after it. Id 4 exists in both: in the main scene it buys a car, in the event
// scene it opens a cross page.
const TourElementHandler::UiStep* TourElementHandler::FindUiStep(int id, bool mainScene) {
    static const std::vector<UiStep> main = {
        {3, true, 0, 0, [] { BuyCar(0); }, {}},
        {4, true, 0, 0, [] { BuyCar(2); }, {}},
        {15, true, 1, 1, Window([](HudEvenetHandler& h) { h.OpenSpeedXTwo(); }), {}},
        {16, false, 2, 1, BoostByDiamonds, TopUpDiamonds},
        {17, false, 3, 1, Window([](HudEvenetHandler& h) { h.CloseSpeedXTwo(); }), {}},
        // The helicopter window's free button, lit as anchor 4.
        {kHelicopterWindowStep, false, 4, 1,
         [] { if (UfoManager::ins != nullptr) UfoManager::ins->FreeButton(); }, {}},
        {27, true, 19, 1, Window([](HudEvenetHandler& h) { h.OpenCarExhibition(); }),
         [] { if (TutorialElementPosition::ins) TutorialElementPosition::ins->Reveal(19); }},
        {31, true, 6, 1.5f, Window([](HudEvenetHandler& h) { h.OpenCurrencyExchange(); }), {}},
        {32, false, 7, 1, ExchangeGold, {}},
        {33, false, 8, 1, Window([](HudEvenetHandler& h) { h.CloseCurrencyExchange(true); }), {}},
        {34, true, 9, 1, Window([](HudEvenetHandler& h) { h.OpenShop(); }), {}},
        {35, false, 10, 1.5f, ShopTab(&ShopGuiController::OpenUpgradeShop), {}},
        {kEarningRowStep, false, 11, 1, BuyFirstEarningRow,
         [] {
             if (TutorialElementPosition::ins)
                 TutorialElementPosition::ins->OtherShopItemGetComponents();
         }},
        {37, false, 12, 1, Window([](HudEvenetHandler& h) { h.CloseShop(true); }), {}},
        {41, false, 9, 1, Window([](HudEvenetHandler& h) { h.OpenShop(); }), {}},
        {42, false, 17, 1.5f, ShopTab(&ShopGuiController::OpenBoostShop), {}},
    };
    // The event scene points its step 4 at the first promoted game.
    static const UiStep eventCross = {
        4, false, 1, 0,
        [] {
            if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->OpenFirstCrossPage();
            // The step's `before` took the lock when the step was presented. It is given back
            // inside the action, so it is off before ButtonHandler moves the tour on.
            SetLock(false);
        },
        [] { SetLock(true); }};
    if (!mainScene) return id == eventCross.id ? &eventCross : nullptr;
    for (const UiStep& step : main)
        if (step.id == id) return &step;
    return nullptr;
}

void TourElementHandler::Awake() {
    engine::claimSingleton(ins, this);
}

void TourElementHandler::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void TourElementHandler::SetDriverInfo(const std::string& dec, int id) {
    tutorialId = id;
    if (driverPack != nullptr) driverPack->setActive(true);
    tobrinApears = false;
    if (tobrinAnimator != nullptr) tobrinAnimator->gameObject().setActive(false);
    if (infoText != nullptr) infoText->text = dec;
    if (animator == nullptr) return;
    animator->gameObject().setActive(true);
    animator->setEnabled(true);
    animator->Play(kSlide);
}

void TourElementHandler::SetTobrinInfo(const std::string& dec, int id, int characterPosition) {
    tobrinApears = true;
    tutorialId = id;
    if (animator != nullptr) {
        animator->setEnabled(false);
        animator->gameObject().setActive(false);
    }
    if (driverPack != nullptr) driverPack->setActive(true);
    // -1 is the accepted way to name no figure and leaves the shown one as it is; another value
    // outside the array is logged, and the text still appears.
    const bool figureKnown = characterPosition >= 0 && characterPosition < kFigures;
    if (!figureKnown && characterPosition != -1)
        HDebug::Log(kClass, "no guide figure at position " + std::to_string(characterPosition));
    if (MainScene() && figureKnown)
        for (int k = 0; k < kFigures; ++k)
            if (tobrinFigures[static_cast<std::size_t>(k)] != nullptr)
                tobrinFigures[static_cast<std::size_t>(k)]->setActive(k == characterPosition);
    if (tobrinText != nullptr) tobrinText->text = dec;
    if (tobrinAnimator != nullptr) tobrinAnimator->gameObject().setActive(true);
    // Step 2 goes straight to the talk animation: the tap that leaves step 1 triggers talk instead
    // of the slide-out, so the guide needs no second slide-in.
    if (id == 2) {
        if (tobrinAnimator != nullptr) tobrinAnimator->Play(kTobrinTalk);
        return;
    }
    if (tobrinAnimator != nullptr) tobrinAnimator->Play(kTobrinSlide);
    engine::GameObject* figure =
        figureKnown ? tobrinFigures[static_cast<std::size_t>(characterPosition)] : nullptr;
    auto* skeleton =
        figure != nullptr ? figure->getComponentInChildren<engine::SkeletonFigure>(true) : nullptr;
    if (skeleton != nullptr)
        skeleton->play(kFigureAnimation, false);
    else
        HDebug::Log(kClass, "the guide figure has no skeletal view");
    // Anchor 6 is the element step 31 points at, and that step has nothing in `before` to reveal
    // it, so it is brought up here, one step ahead.
    if (id == 30 && TutorialElementPosition::ins != nullptr) TutorialElementPosition::ins->Reveal(6);
    // The helicopter is ordered here, while the guide talks, since HelicopterStep only looks for
    // one that is already in the scene.
    if (id == 20) {
        CloseAllWindows();
        if (UfoManager::ins != nullptr)
            UfoManager::ins->StartGenerateHelicopter();
        else
            HDebug::Log(kClass, "no UfoManager for the tour's helicopter");
    }
}

void TourElementHandler::ClickEventerWindow() {
    if (!tobrinApears) {
        if (animator != nullptr) animator->Play(kSlideLeft);
    } else if (tobrinAnimator != nullptr) {
        if (tutorialId == 1)
            tobrinAnimator->SetTrigger(kTobrinTalk);
        else
            tobrinAnimator->Play(kTobrinOut);
    }
}

std::optional<engine::Rect> TourElementHandler::TargetOf(const UiStep& step) {
    if (step.id == kEarningRowStep) {
        // Only a row of the upgrade shop stands for anchor 11, never a rectangle of an earlier
        // shop.
        const OthersShopManager* shop = OthersShopManager::ins;
        if (shop == nullptr || shop->earningIncreaseItemsControllers.empty()) return std::nullopt;
        return TutorialElementPosition::ins != nullptr
                   ? TutorialElementPosition::ins->elementPosition[11].screenRect
                   : std::nullopt;
    }
    // The free button's rectangle comes from UfoGuiManager, not from the anchor array; the step's
    // anchor 4 then only supplies the spotlight's scale.
    if (step.id != kHelicopterWindowStep) return AnchorRect(step.anchor);
    if (UfoGuiManager::ins == nullptr) return std::nullopt;
    return UfoGuiManager::ins->FreeButtonRect();
}

void TourElementHandler::SetUiHandler(int id) {
    tutorialId = id;
    if (MainScene() && id == 24) {
        // This step needs a frame's wait between revealing its element and measuring it, so it
        // runs as a routine outside the table.
        StartRoutine(DailyStep());
        return;
    }
    const UiStep* step = FindUiStep(id, MainScene());
    if (step == nullptr) {
        // An empty action still arms the catcher, so an id outside the table can be tapped away;
        // spotlight and hand are left alone.
        ArmCatcher({});
        return;
    }
    // The order counts: `before` may reveal the element, closing the windows can uncover it, and
    // only then is its rectangle read. Step 27, for example, reveals anchor 19, closes all
    // windows, takes the rectangle of anchor 19 and arms a tap that opens the car exhibition.
    if (step->before) step->before();
    if (step->closeAll) CloseAllWindows();
    const std::optional<engine::Rect> target = TargetOf(*step);
    // A step whose element is not there presents like a step outside the table: its tap only
    // ends the step, so the tour never waits on an element the player cannot reach.
    if (!target) {
        HDebug::Log(kClass, "step " + std::to_string(id) + " has no element to point at");
        ArmCatcher({});
        return;
    }
    PointCatcherAt(*target, AnchorScale(step->anchor), step->sizeFactor);
    ArmCatcher(step->action);
}

engine::Routine TourElementHandler::DailyStep() {
    CloseAllWindows();
    TutorialElementPosition* anchors = TutorialElementPosition::ins;
    if (anchors != nullptr) anchors->Reveal(kDailyAnchor);
    // The closed windows and the revealed element get a frame to settle before the rectangle is
    // read.
    co_await engine::wait::nextFrame();
    const std::optional<engine::Rect> target = AnchorRect(kDailyAnchor);
    if (!target) {
        ArmCatcher({});
        co_return;
    }
    PointCatcherAt(*target, AnchorScale(kDailyAnchor), kDailyCatcherSize);
    ArmCatcher([] {
        DailyRewardsManager::FirstTime = false;
        if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->OpenDailyRewardsWindow();
    });
}

void TourElementHandler::PointCatcherAt(const engine::Rect& on, engine::Vec3 zoom,
                                        float sizeFactor) {
    const engine::Vec2 centre{on.x + on.width / 2, on.y + on.height / 2};
    temp_1 = {centre.x, centre.y, 0};
    SetDarkPanel(zoom, centre, true);
    SetHandState(true, centre, {}, {});
    if (buttonHandler == nullptr) return;
    auto* catcher = buttonHandler->gameObject().getComponent<engine::RectTransform>();
    if (catcher == nullptr) return;
    catcher->pivot = {0.5f, 0.5f};
    if (sizeFactor > 0) {
        // The rectangle is in screen pixels and sizeDelta in canvas units, so it is divided by the
        // canvas scale: 200 pixels at scale 2 with factor 1.5 give 150 units. A scale of 0 or less
        // counts as 1, which keeps the division defined.
        const float scale = catcher->scaleFactor() > 0 ? catcher->scaleFactor() : 1;
        catcher->sizeDelta = {on.width / scale * sizeFactor, on.height / scale * sizeFactor};
    }
    catcher->setScreenPosition(centre);
}

void TourElementHandler::SetDarkPanel(engine::Vec3 zoom, engine::Vec2 position, bool onScreen) {
    if (darkPanel == nullptr) return;
    darkPanel->setActive(false);
    if (auto* rect = darkPanel->getComponent<engine::RectTransform>()) {
        // With the anchors and the pivot in the middle, an offset such as {0, 50} is counted from
        // the parent's centre. PointOnBoard and TapOnBoard give such offsets, while PointCatcherAt
        // and HelicopterStep give screen points.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
        if (onScreen)
            rect->setScreenPosition(position);
        else
            rect->anchoredPosition = position;
    }
    // A tween left from the step before would go on writing the scale against the new one.
    for (engine::Tween* tween : darkPanel->getComponents<engine::Tween>()) tween->kill();
    darkPanel->transform.localScale = {kSpotlightStartScale, kSpotlightStartScale,
                                       kSpotlightStartScale};
    darkPanel->setActive(true);
    engine::Tween::scale(*darkPanel, zoom * 2, kSpotlightSeconds).setEase(engine::Ease::OutQuad);
}

// With `mode` true the hand taps at `center`, and `from` and `to` are ignored; with false it moves
// between those two and `center` is ignored. StopHand comes first, since the old gesture would
// otherwise go on repeating beside the new one.
void TourElementHandler::SetHandState(bool mode, engine::Vec2 center, engine::Vec2 from,
                                      engine::Vec2 to) {
    if (handObject == nullptr) return;
    StopHand();
    handObject->setActive(true);
    if (pointerObject != nullptr) pointerObject->setActive(mode);
    handGesture = mode ? HandGesture{true, center, center} : HandGesture{false, from, to};
    if (mode) {
        if (auto* hand = handObject->getComponent<engine::RectTransform>())
            hand->setScreenPosition(center);
        RepeatTap();
    } else {
        RepeatMove(from, to);
    }
}

void TourElementHandler::StopHand() {
    if (handObject == nullptr) return;
    // The gestures repeat by starting the next round on completion, so killing the running tween
    // ends the loop. A press can be cut off half way, at a scale as low as 0.8, so the scale is
    // set back to 1.
    for (engine::Tween* tween : handObject->getComponents<engine::Tween>()) tween->kill();
    handObject->transform.localScale = {1, 1, 1};
}

void TourElementHandler::RepeatMove(engine::Vec2 from, engine::Vec2 to) {
    auto* hand = handObject->getComponent<engine::RectTransform>();
    if (hand == nullptr) return;
    hand->setScreenPosition(from);
    // The tween belongs to the hand, not to this presenter, so its completion goes through a
    // handle and the loop stops by itself once the presenter is gone.
    auto self = handleAs<TourElementHandler>();
    engine::Tween::value(*handObject, 0, 1, kHandMoveSeconds,
                         [hand, from, to](float t) { hand->setScreenPosition(from + (to - from) * t); })
        .setEase(engine::Ease::InOutQuad)
        .onComplete([self, from, to] {
            if (auto* presenter = self.get()) presenter->RepeatMove(from, to);
        });
}

void TourElementHandler::RepeatTap() {
    engine::GameObject* hand = handObject;
    auto self = handleAs<TourElementHandler>();
    // One press: the hand shrinks a little and comes back.
    engine::Tween::value(*hand, 0, 1, kHandTapSeconds,
                         [hand](float t) {
                             // A triangle over the press: t 0 gives 1, 0.25 gives 0.9, 0.5 gives
                             // 0.8, the smallest, and 1 gives 1 again, so the rounds join without
                             // a jump.
                             const float s = 1 - 0.2f * (t < 0.5f ? t * 2 : (1 - t) * 2);
                             hand->transform.localScale = {s, s, 1};
                         })
        .onComplete([self] {
            if (auto* presenter = self.get()) presenter->RepeatTap();
        });
}

void TourElementHandler::ArmCatcher(std::function<void()> action) {
    if (buttonHandler == nullptr) {
        HDebug::Log(kClass, "no click catcher in the scene");
        return;
    }
    // The action first, so that it has run before the step ends; a failing action is logged
    // and the step still ends.
    if (action) {
        auto self = handleAs<TourElementHandler>();
        buttonHandler->onClick.addListener([self, action] {
            if (auto* presenter = self.get()) presenter->world().guard(kClass, action);
        });
    }
    buttonHandler->gameObject().setActive(true);
    buttonHandler->onClick.addListener([this] { ButtonHandler(); });
}

void TourElementHandler::ButtonHandler() {
    if (buttonHandler != nullptr) {
        // The listeners go before DeactiveTutorial is called, because that call moves the tour on
        // and the next step may arm this same catcher; clearing afterwards would wipe the new
        // step's listeners and hide its catcher.
        buttonHandler->onClick.removeAllListeners();
        buttonHandler->gameObject().setActive(false);
    }
    DeactiveTutorial(false);
}

bool TourElementHandler::CatcherActive() const {
    return buttonHandler != nullptr && buttonHandler->gameObject().activeInHierarchy();
}

// Runs the same listeners as a real tap, so a step ended from code still performs its action
// first.
void TourElementHandler::ClickCatcher() {
    if (buttonHandler != nullptr) buttonHandler->onClick.invoke();
}

// The player acts on the board itself here, so no catcher is armed. The merge steps move the hand
// from slot 4 to slot 1, the race steps from slot 1 to the race start. An id with no case is
// stored and shows nothing.
void TourElementHandler::SetObjHandler(int id) {
    tutorialId = id;
    constexpr int slot = TourBoardActions::kTourSlot;
    constexpr int boxSlot = TourBoardActions::kBoxSlot;
    switch (id) {
        case TutorialManager::kMergeStep:
            PointOnBoard(3, {0, 50}, boxSlot, slot, false);
            break;
        case TutorialManager::kSecondMergeStep:
            PointOnBoard(3, {0, 0}, boxSlot, slot, false);
            break;
        case TutorialManager::kRaceStep:
            PointOnBoard(3, {-200, 0}, slot, slot, true);
            break;
        case TutorialManager::kSecondRaceStep:
            PointOnBoard(3, {-200, 0}, slot, slot, true);
            if (BannerManager::ins != nullptr) BannerManager::ins->CheckForBanner(false);
            break;
        case TutorialManager::kBoxStep:
            WaitForBoxOpening();
            TapOnBoard(2, {110, -110}, boxSlot);
            break;
        case TutorialManager::kRecallStep:
            TapOnBoard(2, {-130, 90}, slot);
            WaitForRecall();
            break;
        case TutorialManager::kHelicopterStep:
            StartRoutine(HelicopterStep());
            break;
        default:
            break;
    }
}

// `point` is written only when true is returned; without the lot or the slot's object it keeps its
// old value, so callers must check the result before they use it.
bool TourElementHandler::SlotScreenPoint(int slot, engine::Vec2& point) const {
    const engine::GameObject* slotObject =
        ParkingLotManager::ins != nullptr ? ParkingLotManager::ins->GetParkingSlotByIndex(slot)
                                          : nullptr;
    if (slotObject == nullptr) return false;
    point = engine::Camera::mainView(world()).worldToScreen(slotObject->worldPosition()).xy();
    return true;
}

bool TourElementHandler::RaceStartScreenPoint(engine::Vec2& point) const {
    const ImportantPointsRepository* points = ImportantPointsRepository::ins;
    if (points == nullptr || points->raceStartPoint == nullptr) return false;
    point = engine::Camera::mainView(world())
                .worldToScreen(points->raceStartPoint->worldPosition())
                .xy();
    return true;
}

// A move gesture from a slot to another slot or to the race start. Without the points (no lot
// in the scene) the step still waits for the board's report, only without the hand.
void TourElementHandler::PointOnBoard(float zoom, engine::Vec2 spotlight, int fromSlot,
                                      int toSlot, bool toRace) {
    engine::Vec2 from;
    engine::Vec2 to;
    if (!SlotScreenPoint(fromSlot, from) ||
        !(toRace ? RaceStartScreenPoint(to) : SlotScreenPoint(toSlot, to))) {
        HDebug::Log(kClass, "the board has no points for the hand");
        return;
    }
    // temp_1 keeps the tour slot's end of the move.
    temp_1 = toRace ? engine::Vec3{from.x, from.y, 0} : engine::Vec3{to.x, to.y, 0};
    // For a merge from slot 4 to slot 1, temp_1 is slot 1 and temp_2 is slot 4; for a race from
    // slot 1, temp_1 is slot 1 and temp_2 is the race start.
    temp_2 = toRace ? engine::Vec3{to.x, to.y, 0} : engine::Vec3{from.x, from.y, 0};
    SetDarkPanel({zoom, zoom, zoom}, spotlight, false);
    SetHandState(false, {}, from, to);
}

void TourElementHandler::TapOnBoard(float zoom, engine::Vec2 spotlight, int slot) {
    engine::Vec2 at;
    if (!SlotScreenPoint(slot, at)) {
        HDebug::Log(kClass, "the board has no points for the hand");
        return;
    }
    temp_1 = {at.x, at.y, 0};
    SetDarkPanel({zoom, zoom, zoom}, spotlight, false);
    SetHandState(true, at, {}, {});
}

engine::Routine TourElementHandler::HelicopterStep() {
    SetLock(true);
    UfoAnimationResizer* resizer = nullptr;
    for (const auto& root : world().roots())
        for (UfoController* heli : root->getComponentsInChildren<UfoController>(true)) {
            heli->FirstTimeTrigger();
            if (resizer == nullptr)
                resizer = heli->gameObject().getComponentInChildren<UfoAnimationResizer>(true);
        }
    if (resizer == nullptr) co_return;  // no helicopter: the skip ends the step
    // The helicopter can be destroyed during the wait, for example by
    // TourBoardActions::CatchHelicopter, so the routine holds a handle. A lost helicopter also
    // ends the wait, and the check after it tells the two endings apart.
    auto alive = resizer->handleAs<UfoAnimationResizer>();
    co_await engine::wait::until([alive] { return alive.get() == nullptr || UfoAnimationResizer::heliPosSet; });
    if (alive.get() == nullptr) co_return;
    const engine::Vec2 at =
        engine::Camera::mainView(world()).worldToScreen(alive.get()->heliPosition).xy();
    temp_1 = {at.x, at.y, 0};
    SetDarkPanel({2.3f, 2.3f, 2.3f}, at, true);
    SetHandState(true, at, {}, {});
}

// Changes the hand only and leaves the spotlight as it is. Here temp_1 is the start of the move
// and temp_2 its end, for a merge too, unlike in PointOnBoard. parkingSlot_2 is read only for a
// merge.
void TourElementHandler::SetHandPosition(int parkingSlot_1, int parkingSlot_2, bool isMerge) {
    engine::Vec2 from;
    engine::Vec2 to;
    if (!SlotScreenPoint(parkingSlot_1, from) ||
        !(isMerge ? SlotScreenPoint(parkingSlot_2, to) : RaceStartScreenPoint(to)))
        return;
    temp_1 = {from.x, from.y, 0};
    temp_2 = {to.x, to.y, 0};
    SetHandState(false, {}, from, to);
}

// A hint without a step of its own: the hand taps at anchor 0, the element of the buy-car steps 3
// and 4, but no spotlight is shown and no catcher is armed.
void TourElementHandler::SetIdleHand() {
    const std::optional<engine::Rect> buy = AnchorRect(0);
    if (!buy) return;
    const engine::Vec2 centre{buy->x + buy->width / 2, buy->y + buy->height / 2};
    temp_1 = {centre.x, centre.y, 0};
    SetHandState(true, centre, {}, {});
}

void TourElementHandler::WaitForBoxOpening() {
    // The slot is emptied first, so that the box's car does not share it with a car already parked
    // there.
    TourBoardActions::ClearSlot(TourBoardActions::kBoxSlot);
    if (BoxManager::ins == nullptr) {
        HDebug::Log(kClass, "no BoxManager for the tour's box");
        return;
    }
    engine::GameObject* car =
        BoxManager::ins->InstantiateBox(kBoxCarLevel, ENUM_boxMode::_randomBox,
                                        TourBoardActions::kBoxSlot);
    BoxManager::ins->StartAfterLevelUp();
    BoxController* box =
        car != nullptr ? car->getComponentInChildren<BoxController>(true) : nullptr;
    if (box == nullptr) {
        HDebug::Log(kClass, "the tour's box was not made");
        return;
    }
    // The wait lives with the box: a box taken off the board takes its wait along.
    auto self = handleAs<TourElementHandler>();
    // Only a box that was really opened ends the step; when the wait reports false, the tour stays
    // where it is.
    box->StartRoutine(box->IsPlayingAnimation([self](bool opened) {
        if (auto* presenter = self.get(); presenter != nullptr && opened)
            presenter->DeactiveTutorial(false);
    }));
}

// The car out racing is known by its parked copy, which is neither draggable nor merging and has
// slot 1 as its home; the first match is taken. The wait runs as a routine of that car, and the
// presenter is reached through a handle, since it may be gone when the car is back.
void TourElementHandler::WaitForRecall() {
    CarDrag* racing = nullptr;
    for (const auto& root : world().roots())
        for (CarDrag* car : root->getComponentsInChildren<CarDrag>(true))
            if (racing == nullptr && !car->isDraggable && !car->isMerging &&
                car->OriginSlotIndex() == TourBoardActions::kTourSlot)
                racing = car;
    if (racing == nullptr) return;  // the step waits for its skip
    auto self = handleAs<TourElementHandler>();
    racing->StartRoutine(racing->BackToParking([self](bool back) {
        auto* presenter = self.get();
        if (presenter == nullptr || !back) return;
        // Locked before the step ends, because DeactiveTutorial moves on to the next step at once;
        // locking afterwards would overwrite what that step sets.
        SetLock(true);
        presenter->DeactiveTutorial(false);
    }));
}

void TourElementHandler::SetUnlockedItemHandler(int id) {
    tutorialId = id;
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->OpenUnlockTourItemPage();
    CloseAllWindows();
    if (UnlockedIemGuiController::ins != nullptr)
        UnlockedIemGuiController::ins->SetGuiItem(id);
    else
        HDebug::Log(kClass, "no feature-unlocked page in the scene");
}

void TourElementHandler::DeactiveHand() {
    StopHand();
    if (handObject != nullptr) handObject->setActive(false);
}

// With `isDelay` true only the hand and the spotlight are cleared, and the tour stays on its step;
// with false the tour also moves on.
void TourElementHandler::DeactiveTutorial(bool isDelay) {
    DeactiveHand();
    if (darkPanel != nullptr) {
        for (engine::Tween* tween : darkPanel->getComponents<engine::Tween>()) tween->kill();
        darkPanel->setActive(false);
        darkPanel->transform.localScale = {kSpotlightStartScale, kSpotlightStartScale,
                                           kSpotlightStartScale};
    }
    if (!isDelay) ResetTutorialMode();
}

void TourElementHandler::ResetTutorialMode() {
    TutorialManager* tour = TutorialManager::ins;
    if (tour == nullptr) {
        HDebug::Log(kClass, "no TutorialManager to end the step");
        return;
    }
    // Reset before the call, so that a mode set while the next step starts is not overwritten with
    // -1.
    tour->tutorialMode = -1;
    tour->GoToNextTutorial();
}
