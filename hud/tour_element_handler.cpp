#include "hud/tour_element_handler.h"

#include <utility>

#include "boosters/daily_rewards_manager.h"
#include "boosters/speed_booster_manager.h"
#include "boosters/ufo_controller.h"
#include "boosters/ufo_manager.h"
#include "core/diamond_manager.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/not_built_yet.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/singleton.h"
#include "engine/skeleton_figure.h"
#include "engine/text.h"
#include "engine/world.h"
#include "gameplay/box_controller.h"
#include "gameplay/box_manager.h"
#include "gameplay/car_drag.h"
#include "hud/current_car_button_controller.h"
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

void OpenShop() {
    // The shop window comes with the window table; until then the click only logs.
    if (HudEvenetHandler::ins != nullptr && HudEvenetHandler::ins->shopWindow != nullptr)
        HudEvenetHandler::ins->OpenShop();
    else
        LogNotBuiltYet(kClass, "HudEvenetHandler::OpenShop window");
}

void BoostByDiamonds() {
    if (DiamondManager::ins != nullptr && DiamondManager::quantity < kBoostDiamonds)
        DiamondManager::ins->Add(kBoostDiamonds);
    if (SpeedBoosterManager::ins != nullptr)
        SpeedBoosterManager::ins->BoostByUsingDiamond();
    else
        HDebug::Log(kClass, "no SpeedBoosterManager in the scene");
}

void CloseSpeedXTwo() {
    LogNotBuiltYet(kClass, "HudEvenetHandler::CloseSpeedXTwo");
}

std::function<void()> NotBuilt(const char* call) {
    return [call] { LogNotBuiltYet(kClass, call); };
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
    std::function<void()> before;
};

const TourElementHandler::UiStep* TourElementHandler::FindUiStep(int id, bool mainScene) {
    static const std::vector<UiStep> main = {
        {3, true, 0, 0, [] { BuyCar(0); }, {}},
        {4, true, 0, 0, [] { BuyCar(2); }, {}},
        {15, true, 1, 1, NotBuilt("HudEvenetHandler::OpenSpeedXTwo"), {}},
        {16, false, 2, 1, BoostByDiamonds, {}},
        {17, false, 3, 1, CloseSpeedXTwo, {}},
        {22, false, -1, 1, [] { if (UfoManager::ins != nullptr) UfoManager::ins->FreeButton(); },
         {}},
        {27, true, 19, 1, NotBuilt("HudEvenetHandler::OpenCarExhibition"),
         [] { if (TutorialElementPosition::ins) TutorialElementPosition::ins->Reveal(19); }},
        {31, true, 6, 1.5f, NotBuilt("HudEvenetHandler::OpenCurrencyExchange"), {}},
        {32, false, 7, 1, NotBuilt("GoldHudManager::Exchange"), {}},
        {33, false, 8, 1, NotBuilt("HudEvenetHandler::CloseCurrencyExchange"), {}},
        {34, true, 9, 1, OpenShop, {}},
        {35, false, 10, 1.5f, NotBuilt("ShopGuiController::OpenUpgradeShop"), {}},
        {36, false, 11, 1, NotBuilt("OthersShopManager earning-increase BuyThisItem"),
         [] {
             if (TutorialElementPosition::ins)
                 TutorialElementPosition::ins->OtherShopItemGetComponents();
         }},
        {37, false, 12, 1, NotBuilt("HudEvenetHandler::CloseShop window"), {}},
        {41, false, 9, 1, OpenShop, {}},
        {42, false, 17, 1.5f, NotBuilt("ShopGuiController::OpenBoostShop"), {}},
    };
    // The event scene points its step 4 at the first promoted game.
    static const UiStep eventCross = {
        4, false, 1, 0,
        [] {
            LogNotBuiltYet(kClass, "HudEvenetHandler::OpenFirstCrossPage");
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
    const bool figureKnown = characterPosition >= 0 && characterPosition < kFigures;
    if (!figureKnown && characterPosition != -1)
        HDebug::Log(kClass, "no guide figure at position " + std::to_string(characterPosition));
    if (MainScene() && figureKnown)
        for (int k = 0; k < kFigures; ++k)
            if (tobrinFigures[static_cast<std::size_t>(k)] != nullptr)
                tobrinFigures[static_cast<std::size_t>(k)]->setActive(k == characterPosition);
    if (tobrinText != nullptr) tobrinText->text = dec;
    if (tobrinAnimator != nullptr) tobrinAnimator->gameObject().setActive(true);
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
    if (id == 30 && TutorialElementPosition::ins != nullptr) TutorialElementPosition::ins->Reveal(6);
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

void TourElementHandler::SetUiHandler(int id) {
    tutorialId = id;
    if (MainScene() && id == 24) {
        StartRoutine(DailyStep());
        return;
    }
    const UiStep* step = FindUiStep(id, MainScene());
    if (step == nullptr) {
        ArmCatcher({});
        return;
    }
    if (step->before) step->before();
    if (step->closeAll) CloseAllWindows();
    engine::RectTransform* target = nullptr;
    if (step->anchor >= 0 && TutorialElementPosition::ins != nullptr)
        target = TutorialElementPosition::ins->elementPosition[static_cast<std::size_t>(step->anchor)]
                     .pos;
    PointCatcherAt(target, step->sizeFactor);
    ArmCatcher(step->action);
}

engine::Routine TourElementHandler::DailyStep() {
    CloseAllWindows();
    TutorialElementPosition* anchors = TutorialElementPosition::ins;
    if (anchors != nullptr) anchors->Reveal(kDailyAnchor);
    co_await engine::wait::nextFrame();
    PointCatcherAt(anchors != nullptr ? anchors->elementPosition[kDailyAnchor].pos : nullptr,
                   kDailyCatcherSize);
    ArmCatcher([] {
        DailyRewardsManager::FirstTime = false;
        LogNotBuiltYet(kClass, "HudEvenetHandler::OpenDailyRewardsWindow");
    });
}

void TourElementHandler::PointCatcherAt(engine::RectTransform* target, float sizeFactor) {
    if (target == nullptr || buttonHandler == nullptr) return;
    auto* catcher = buttonHandler->gameObject().getComponent<engine::RectTransform>();
    if (catcher == nullptr) return;
    const engine::Rect on = target->screenRect();
    const engine::Vec2 centre{on.x + on.width / 2, on.y + on.height / 2};
    catcher->pivot = {0.5f, 0.5f};
    if (sizeFactor > 0) {
        const float scale = catcher->scaleFactor() > 0 ? catcher->scaleFactor() : 1;
        catcher->sizeDelta = {on.width / scale * sizeFactor, on.height / scale * sizeFactor};
    }
    catcher->setScreenPosition(centre);
    temp_1 = {centre.x, centre.y, 0};
    if (handObject != nullptr) {
        handObject->setActive(true);
        if (auto* hand = handObject->getComponent<engine::RectTransform>())
            hand->setScreenPosition(centre);
    }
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
        buttonHandler->onClick.removeAllListeners();
        buttonHandler->gameObject().setActive(false);
    }
    DeactiveTutorial(false);
}

bool TourElementHandler::CatcherActive() const {
    return buttonHandler != nullptr && buttonHandler->gameObject().activeInHierarchy();
}

void TourElementHandler::ClickCatcher() {
    if (buttonHandler != nullptr) buttonHandler->onClick.invoke();
}

void TourElementHandler::SetObjHandler(int id) {
    tutorialId = id;
    switch (id) {
        case TutorialManager::kSecondRaceStep:
            if (BannerManager::ins != nullptr) BannerManager::ins->CheckForBanner(false);
            break;
        case TutorialManager::kBoxStep:
            WaitForBoxOpening();
            break;
        case TutorialManager::kRecallStep:
            WaitForRecall();
            break;
        case TutorialManager::kHelicopterStep:
            SetLock(true);
            for (const auto& root : world().roots())
                for (UfoController* heli : root->getComponentsInChildren<UfoController>(true))
                    heli->FirstTimeTrigger();
            break;
        default:
            break;  // the merge and race steps end on the board's report
    }
}

void TourElementHandler::WaitForBoxOpening() {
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
    box->StartRoutine(box->IsPlayingAnimation([self](bool opened) {
        if (auto* presenter = self.get(); presenter != nullptr && opened)
            presenter->DeactiveTutorial(false);
    }));
}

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
    if (handObject != nullptr) handObject->setActive(false);
}

void TourElementHandler::DeactiveTutorial(bool isDelay) {
    DeactiveHand();
    if (darkPanel != nullptr) {
        darkPanel->setActive(false);
        darkPanel->transform.localScale = {21, 21, 21};
    }
    if (!isDelay) ResetTutorialMode();
}

void TourElementHandler::ResetTutorialMode() {
    TutorialManager* tour = TutorialManager::ins;
    if (tour == nullptr) {
        HDebug::Log(kClass, "no TutorialManager to end the step");
        return;
    }
    tour->tutorialMode = -1;
    tour->GoToNextTutorial();
}
