/*
 * Runs the helicopter cycle: countdown, helicopter, tap, window, and countdown again. A regular
 * countdown ends in InstantiateHelicopter, the tapped helicopter calls RandomBonus, and the drawn
 * luckyBonus stays in the manager until a button of the window claims it. Each way of taking the
 * bonus goes through GetBonusByClick, which re-arms the countdown before granting; dismissing the
 * window re-arms it without a grant. CloseWindow itself arms nothing, so a new way out of the
 * window must call SetTimer too.
 */
#include "boosters/ufo_manager.h"

#include "boosters/earning_booster_manager.h"
#include "boosters/ufo_controller.h"
#include "boosters/ufo_gui_manager.h"
#include "core/car_repository.h"
#include "core/development_manager.h"
#include "core/diamond_manager.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/parents_repository.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "gameplay/box_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/tutorial_manager.h"
#include "online/firebase_analytics.h"
#include "store/google_moblie_ad_script.h"

namespace {

constexpr const char* kClass = "UfoManager";
constexpr int kFirstSkippedStep = 22;
constexpr int kLastSkippedStep = 23;
constexpr int kBoxLevelStep = 3;      // from car 6 the boxes bring the gift level + 3
constexpr int kBoxLevelFromCar = 6;

bool MainGame() {
    return GameManager::enumRaceType == ENUM_raceType::central;
}

// Without a TutorialManager the step is -1, which is below every step tested here.
int TourStep() {
    return TutorialManager::ins != nullptr ? TutorialManager::ins->GetCurrentTutorialId() : -1;
}

}  // namespace

// With lastFreeCar at 6 and a gift of 2 the boxes get level 5; with lastFreeCar at 5 the result is
// 0 whatever the gift is.
int UfoManager::BoxLevel() {
    return CarRepository::lastFreeCar >= kBoxLevelFromCar ? CarRepository::GetGift().gift + kBoxLevelStep
                                                          : 0;
}

void UfoManager::Awake() {
    engine::claimSingleton(ins, this);
}

void UfoManager::Start() {
    StartRoutine(StartAfterOneSecond());
}

void UfoManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

// The wait comes before the checks, so the game mode and the tour step are read one second into
// the scene and not while it is still starting.
engine::Routine UfoManager::StartAfterOneSecond() {
    co_await engine::wait::seconds(1);
    // A tour that is switched off never reaches its helicopter step, which would start the cycle.
    const bool tourOff =
        DevelopmentManager::ins != nullptr && !DevelopmentManager::ins->ActivateTutorial;
    if (!MainGame() || TourStep() >= kStartStep || tourOff) SetTimer();
}

void UfoManager::SetTimer() {
    // One countdown at a time: a second one would bring helicopters twice as often.
    timer_.stop();
    const bool test = DevelopmentManager::ins != nullptr && DevelopmentManager::ins->UfoManagerTest;
    // Set before the routine starts, since StartTimer only counts this value down.
    remainingTime = test ? kTestCycleSeconds : kCycleSeconds;
    timer_ = StartRoutine(StartTimer());
}

engine::Routine UfoManager::StartTimer() {
    while (true) {
        co_await engine::wait::seconds(1);
        // The decrement follows the wait, so a value of 60 means 60 waits of one second, and the
        // helicopter comes as the count reaches 0.
        if (--remainingTime <= 0) break;
    }
    InstantiateHelicopter(false);
}

void UfoManager::InstantiateHelicopter(bool isfirst) {
    HDebug::Log(kClass, std::string("Instantiating Helli with firstTime = ") +
                            (isfirst ? "True" : "False"));
    // The tour's helicopter belongs to the main game alone. A regular call in the event game
    // passes both checks, so tour steps hold nothing back there.
    if (isfirst && !MainGame()) return;
    if (!isfirst && MainGame()) {
        const int step = TourStep();
        if (step >= kFirstSkippedStep && step <= kLastSkippedStep) {
            SetTimer();
            return;
        }
    }
    if (helicopter.empty() || !world().hasTemplate(helicopter)) {
        HDebug::Log(kClass, "the helicopter template is not in the scene");
        return;
    }
    const ParentsRepository* parents = ParentsRepository::ins;
    engine::GameObject* parent =
        parents == nullptr ? nullptr : (MainGame() ? parents->map : parents->Ufo);
    if (parent == nullptr) HDebug::Log(kClass, "no helicopter parent in the scene: made at the root");
    engine::GameObject* heli = world().instantiate(helicopter, parent);
    // Set in world space after parenting, so the helicopter starts at this object's place wherever
    // its parent stands.
    heli->setWorldPosition(gameObject().worldPosition());
    // The animation is started here because UfoController recognises the tour's helicopter by its
    // first-time state; a regular one keeps the animator's own start.
    if (isfirst)
        if (auto* controller = heli->getComponent<UfoController>()) controller->FirstTimeAnimation();
}

void UfoManager::RandomBonus() {
    // Of the draws 1 to 9, the five from 1 to 5 give earnings and the four from 6 to 9 give boxes,
    // so earnings are slightly likelier.
    const int drawn = draw ? draw() : world().random().range(1, 10);
    luckyBonus = drawn <= 5 ? ENUM_luckyBonus::_earning5x : ENUM_luckyBonus::_x4Cars;
    SetUfoBonusElements();
}

void UfoManager::SetUfoBonusElements() {
    if (HudEvenetHandler::ins == nullptr) {
        HDebug::Log(kClass, "no HudEvenetHandler in the scene: no helicopter window");
        return;
    }
    // The window must be open before it is filled, because the setters below are called on the
    // instance that registers itself as UfoGuiManager::ins.
    HudEvenetHandler::ins->OpenUfoWindow();
    UfoGuiManager* window = UfoGuiManager::ins;
    if (window == nullptr) return;  // the switchboard logged the missing template
    if (luckyBonus == ENUM_luckyBonus::_x4Cars)
        window->SetBonusGui_x4Car();
    else
        window->SetBonus_x5Earning();
}

void UfoManager::GetBonusByClick() {
    SetTimer();
    // Before the first draw luckyBonus is still _start, which matches neither branch and grants
    // nothing.
    if (luckyBonus == ENUM_luckyBonus::_x4Cars) {
        if (BoxManager::ins != nullptr)
            BoxManager::ins->MakingBonusBox(kBoxes, ENUM_boxMode::_bonusBox, BoxLevel());
        else
            HDebug::Log(kClass, "no BoxManager in the scene: the boxes are lost");
    } else if (luckyBonus == ENUM_luckyBonus::_earning5x) {
        if (EarningBoosterManager::ins != nullptr)
            EarningBoosterManager::ins->BoostByLuckySpin(kEarningSeconds,
                                                         ENUM_RewardItems::byHelicopter, false);
        else
            HDebug::Log(kClass, "no EarningBoosterManager in the scene: the boost is lost");
    }
}

void UfoManager::GiveReward() {
    GetBonusByClick();
    CloseWindow();
}

void UfoManager::WatchAdsButton() {
    if (GoogleMoblieAdScript::ins == nullptr) {
        HDebug::Log(kClass, "no GoogleMoblieAdScript in the scene");
        return;
    }
    // The ad's answer can come after this object is gone, so the callback holds a handle and asks
    // it again instead of capturing this.
    auto self = handleAs<UfoManager>();
    GoogleMoblieAdScript::ins->ShowRewardBasedAd([self](bool ok) {
        FirebaseAnalytics::LogEvent(kAdEvent, "Ads_Callback", ok ? "True" : "False");
        // A late answer once the window is gone grants nothing.
        if (ok && self.get() != nullptr && UfoGuiManager::ins != nullptr) self.get()->GiveReward();
    });
}

void UfoManager::DiamondButton() {
    if (DiamondManager::ins == nullptr) {
        HDebug::Log(kClass, "no DiamondManager in the scene");
        return;
    }
    // The count is tested here because the result of Reduce is ignored. With 3 diamonds the bonus
    // is granted, the window closes and Reduce gets the price; with 2 the window stays and only
    // Reduce runs.
    if (DiamondManager::quantity >= kDiamondPrice) {
        GetBonusByClick();
        CloseWindow();
    }
    // Takes the price, or opens the diamond shop over the window and takes nothing.
    (void)DiamondManager::ins->Reduce(kDiamondPrice);
}

void UfoManager::FreeButton() {
    GetBonusByClick();
    CloseWindow();
}

void UfoManager::CloseWithoutClaim() {
    SetTimer();
    CloseWindow();
}

void UfoManager::CloseWindow() {
    if (HudEvenetHandler::ins != nullptr)
        HudEvenetHandler::ins->CloseUfoWindow();
    else
        HDebug::Log(kClass, "no HudEvenetHandler in the scene: the window stays");
}
