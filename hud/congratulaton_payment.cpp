/*
 * Credits what the popup on screen promised. Pay picks one function by the popup's kind; that
 * function takes the amount from the popup's fields, or from the wheel or the reward box, which
 * hold their own prize, then credits it and in most cases starts a coin or diamond fly-in. A
 * manager that is needed but absent raises an exception, which ends the payment at that step and
 * is caught by the guard around the confirm. The order of steps thus decides what has been
 * credited by then.
 */
#include "hud/congratulaton_payment.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "boosters/earning_booster_manager.h"
#include "boosters/lucky_spin_mechanism.h"
#include "boosters/speed_booster_manager.h"
#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/diamond_manager.h"
#include "core/h_debug.h"
#include "core/quest_repository.h"
#include "core/time_wrap.h"
#include "gameplay/box_manager.h"
#include "gameplay/free_delivery_manager.h"
#include "hud/congratulaton_maneger.h"
#include "hud/hud_evenet_handler.h"
#include "hud/quest_gui_controller.h"
#include "hud/reward_fly_in.h"
#include "store/banner_manager.h"

namespace {

constexpr const char* kClass = "CongratulatonManeger";

// Gives a reference to a scene singleton or throws with its name in the message. Callers can use
// the result without a null test, but whatever follows in the same payment is skipped when it
// throws.
template <class T>
T& Live(T* instance, const char* name) {
    if (instance == nullptr) throw std::runtime_error(std::string("no ") + name + " in the scene");
    return *instance;
}

}  // namespace

void CongratulatonPayment::AddDiamonds(double amount) {
    Live(DiamondManager::ins, "DiamondManager").Add(amount);
}

void CongratulatonPayment::AddCoins(double amount) {
    Live(CoinManager::ins, "CoinManager").Add(amount);
}

void CongratulatonPayment::ReopenQuestWindow() {
    HudEvenetHandler* hud = HudEvenetHandler::ins;
    if (hud == nullptr || hud->QuestWindows == nullptr) {
        // Logged and not thrown: PayQuest has credited the prize by now, and GiveReward calls this
        // outside its guard, before it closes the popup and pays.
        HDebug::Log(kClass, "no quest window to open again");
        return;
    }
    hud->CloseQuestWindow();
    hud->OpenQuestWindow();
}

void CongratulatonPayment::Pay(const CongratulatonManeger& popup) {
    switch (popup._enumCongratulatonState) {
        case ENUM_congratulatonState::luckyBonus:
            PayLuckyBonus();
            break;
        case ENUM_congratulatonState::timeWrap:
            PayTimeWrap(popup);
            break;
        case ENUM_congratulatonState::questBonu:
            PayQuest(popup);
            break;
        case ENUM_congratulatonState::diamondShop:
            PayShop(popup);
            break;
        case ENUM_congratulatonState::boosterReward:
            PayBoosterReward(popup);
            break;
        case ENUM_congratulatonState::firstCrossReward:
        case ENUM_congratulatonState::secondCrossReward:
            PayCross();
            break;
        case ENUM_congratulatonState::rewardBox:
            PayRewardBox();
            break;
        case ENUM_congratulatonState::otherShop:  // the shop has taken the price already
        case ENUM_congratulatonState::none:
            break;
    }
}

void CongratulatonPayment::PayLuckyBonus() {
    // The wheel's own last prize pays, whatever code the popup was opened with.
    switch (Live(LuckySpinMechanism::ins, "LuckySpinMechanism")._enumLuckySpinState) {
        case ENUM_luckyBonus::_4h:
            TimeWrap::FourHourWrap();
            break;
        case ENUM_luckyBonus::_150s:
            Live(SpeedBoosterManager::ins, "SpeedBoosterManager").BoostByLuckySpin();
            break;
        case ENUM_luckyBonus::_earning5x:
            Live(EarningBoosterManager::ins, "EarningBoosterManager")
                .BoostByLuckySpin(CongratulatonManeger::kLuckyEarningSeconds,
                                  ENUM_RewardItems::bySpine, false);
            break;
        case ENUM_luckyBonus::_1Day:
            TimeWrap::OneDayWrap();
            break;
        case ENUM_luckyBonus::_2Day:
            TimeWrap::TwoDayWrap();
            break;
        case ENUM_luckyBonus::_20Diamond:
            AddDiamonds(CongratulatonManeger::kLuckyDiamonds);
            break;
        case ENUM_luckyBonus::_x4Cars:
            Live(BoxManager::ins, "BoxManager")
                .MakingBonusBox(CongratulatonManeger::kLuckyBoxes, ENUM_boxMode::_bonusBox, 0);
            break;
        // A `_3Diamond` prize ends here without a credit; the tour's three diamonds are paid by
        // ConfrimButton before Pay would be reached.
        default:
            break;
    }
}

void CongratulatonPayment::PayTimeWrap(const CongratulatonManeger& popup) {
    switch (popup._enumWrapState) {
        case ENUM_wrapState::_48h:
            TimeWrap::TwoDayWrap();
            break;
        case ENUM_wrapState::_24h:
            TimeWrap::OneDayWrap();
            break;
        case ENUM_wrapState::_4h:
            TimeWrap::FourHourWrap();
            break;
        case ENUM_wrapState::_xh:
            break;
    }
    RewardFlyIn::CollectCoins(kClass, ENUM_coinParticleMode::topPos);
}

void CongratulatonPayment::PayQuest(const CongratulatonManeger& popup) {
    switch (popup._enumQuestBonus) {
        case ENUM_questPrizeType::diamond:
            AddDiamonds(popup.questPrize);
            RewardFlyIn::CollectDiamonds(kClass);
            break;
        case ENUM_questPrizeType::achiement:
            // The reopened window builds every row anyway; this shows the new step at once.
            if (QuestGuiController::ins != nullptr && QuestRepository::ins != nullptr)
                QuestGuiController::ins->FillGloryQuestItems(QuestRepository::ins->CurrentGloryQuest);
            break;
        case ENUM_questPrizeType::coin:
            AddCoins(popup.questPrize);
            RewardFlyIn::CollectCoins(kClass, ENUM_coinParticleMode::topPos);
            break;
    }
    // Comes after the credit for all three prize types, so the window is built again from the
    // state after the payment.
    ReopenQuestWindow();
}

// `shopCount` means days for a time warp and diamonds otherwise: a count of 2 is either two days
// of coins or 2 diamonds.
void CongratulatonPayment::PayShop(const CongratulatonManeger& popup) {
    if (popup._enumShopRewardType == ENUM_shopRewardType::TimeWrap) {
        TimeWrap::DaysWarp(popup.shopCount);
        RewardFlyIn::CollectCoins(kClass, ENUM_coinParticleMode::topPos);
    } else {
        AddDiamonds(popup.shopCount);
        RewardFlyIn::CollectDiamonds(kClass);
    }
    // Looked up after the credit, so without a HUD the player keeps the reward and only the upload
    // is lost. The routine is started on the HUD and not on the popup.
    HudEvenetHandler& hud = Live(HudEvenetHandler::ins, "HudEvenetHandler");
    hud.StartRoutine(hud.UploadGameInfo(HudEvenetHandler::diamondReward));
}

void CongratulatonPayment::PayBoosterReward(const CongratulatonManeger& popup) {
    switch (popup._enumBoosterReward) {
        case ENUM_boosterReward::speedBooster:
            AddCoins(popup.coinValue);
            RewardFlyIn::CollectCoins(kClass, ENUM_coinParticleMode::topPos);
            // Leaves early because its coins fly to the top; a free delivery goes on to the fly-in
            // at the centre below.
            return;
        case ENUM_boosterReward::freeDelivery:
            Live(FreeDeliveryManager::ins, "FreeDeliveryManager").GetFreeDelivery();
            break;
    }
    RewardFlyIn::CollectCoins(kClass, ENUM_coinParticleMode::centerPos);
}

void CongratulatonPayment::PayCross() {
    AddDiamonds(CongratulatonManeger::kCrossRewardDiamonds);
    RewardFlyIn::CollectDiamonds(kClass);
    // Kept last, so an absent BannerManager cannot cost the player the diamonds.
    Live(BannerManager::ins, "BannerManager").CheckForBanner(false);
}

// The box's own `rewardType` decides what is paid; the type given to the opening served only for
// the picture and text.
void CongratulatonPayment::PayRewardBox() {
    RewardBoxManager& box = Live(RewardBoxManager::ins, "RewardBoxManager");
    switch (box.rewardType) {
        case RewardBoxManager::EnumRewardBoxType::FreeGem:
            AddDiamonds(box.rewardGemCount);
            RewardFlyIn::CollectDiamonds(kClass);
            break;
        case RewardBoxManager::EnumRewardBoxType::FreeCar: {
            BoxManager& boxes = Live(BoxManager::ins, "BoxManager");
            // One box, two levels below the highest car but at least level 1: a `lastFreeCar` of
            // 10 gives 8, while 2 would give 0 and is raised to 1.
            boxes.MakingBonusBox(
                1, ENUM_boxMode::_bonusBox,
                std::max(CarRepository::lastFreeCar - CongratulatonManeger::kFreeCarBelowHighest,
                         1));
            boxes.PlayAnimaitionAndSoundAfterBonusBox(CongratulatonManeger::kFreeCarLabel);
            break;
        }
        case RewardBoxManager::EnumRewardBoxType::Earning5X:
            Live(EarningBoosterManager::ins, "EarningBoosterManager")
                .BoostByLuckySpin(CongratulatonManeger::kBoxEarningSeconds,
                                  ENUM_RewardItems::nothing, false);
            Live(BoxManager::ins, "BoxManager")
                .PlayAnimaitionAndSoundAfterBonusBox(CongratulatonManeger::kEarningLabel);
            break;
        case RewardBoxManager::EnumRewardBoxType::TimeWarp:
            TimeWrap::HoursWarp(CongratulatonManeger::kBoxWarpHours);
            RewardFlyIn::CollectCoins(kClass, ENUM_coinParticleMode::centerPos);
            break;
    }
    // Has to wait until the switch has read the current type and gem count. A payment that throws
    // does not get here, so the box is not moved on.
    box.NextRewardType();
}
