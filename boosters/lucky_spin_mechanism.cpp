/*
 * Runs a wheel spin from payment to prize. The ad path goes through GiveReward, which takes a
 * chance first; the diamond path goes to StartRounding once the diamonds are paid. StartRounding
 * draws the prize, starts its animation and stores the result, which StopRounding hands to the
 * popup after the turn. isRounding is set in between and makes both paths refuse another spin. The
 * chance count is a copy that IfHaveChance refreshes from the recharge manager.
 */
#include "boosters/lucky_spin_mechanism.h"

#include "boosters/charge_lucky_chance_maneger.h"
#include "core/diamond_manager.h"
#include "core/game_config.h"
#include "core/h_debug.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/congratulaton_maneger.h"
#include "hud/hud_evenet_handler.h"
#include "hud/shoping_sound_fx_controller.h"
#include "online/firebase_analytics.h"
#include "store/google_moblie_ad_script.h"

namespace {

constexpr const char* kClass = "LuckySpinMechanism";

struct Prize {
    int lastDraw;  // the prize covers the draws above the previous row's up to this one
    ENUM_luckyBonus result;
    const char* state;
    float offset;  // normalized start after an earlier prize; 0 always plays from the start
};

// Rows must stay in rising order of lastDraw, because the first row that reaches the draw wins.
// The gap to the row before sets the odds: draws 12 to 30 give _earning5x, 19 of 99, and 61 to 99
// give _x4Cars, 39 of 99.
constexpr Prize kPrizes[] = {
    {6, ENUM_luckyBonus::_20Diamond, "20xDiamond", 0.10948905f},
    {8, ENUM_luckyBonus::_1Day, "5-x1Day", 0.1569343f},
    {11, ENUM_luckyBonus::_4h, "1-x4h", 0},
    {30, ENUM_luckyBonus::_earning5x, "Earning5X", 0.13138686f},
    {60, ENUM_luckyBonus::_150s, "6-x150s", 0.17518248f},
    {99, ENUM_luckyBonus::_x4Cars, "x4Cars", 0.21167883f},
};

// Null for prize codes that are not on the wheel, such as _bike; StateOf then answers with an
// empty name and StartOffset with 0.
const Prize* RowOf(ENUM_luckyBonus result) {
    for (const Prize& prize : kPrizes)
        if (prize.result == result) return &prize;
    return nullptr;
}

ChargeLuckyChanceManeger* Charges() {
    if (ChargeLuckyChanceManeger::ins == nullptr)
        HDebug::Log(kClass, "no ChargeLuckyChanceManeger in the scene");
    return ChargeLuckyChanceManeger::ins;
}

}  // namespace

// A draw of 8 passes the first row, which ends at 6, and stops at the second, _1Day; 9 moves on to
// _4h.
ENUM_luckyBonus LuckySpinMechanism::ResultOf(int drawn) {
    for (const Prize& prize : kPrizes)
        if (drawn <= prize.lastDraw) return prize.result;
    // Reached only by a draw above 99, which gets the last prize.
    return kPrizes[std::size(kPrizes) - 1].result;
}

const char* LuckySpinMechanism::StateOf(ENUM_luckyBonus result) {
    const Prize* row = RowOf(result);
    return row != nullptr ? row->state : "";
}

float LuckySpinMechanism::StartOffset(ENUM_luckyBonus result) {
    const Prize* row = RowOf(result);
    return row != nullptr ? row->offset : 0;
}

void LuckySpinMechanism::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    // Without a GameConfig the diamond spin stays available.
    const bool diamondSpin = GameConfig::Ins == nullptr || GameConfig::Ins->isActiveDiamondButtonLuckySpine;
    if (UsingDiamondButotn != nullptr && !diamondSpin) UsingDiamondButotn->setActive(false);
}

void LuckySpinMechanism::OnEnable() {
    // With no recharge manager the earlier count stands.
    if (ChargeLuckyChanceManeger* charges = Charges()) _chancesQuantity = charges->GetCountChance();
    // Cleared at each showing, so a turn that never reached StopRounding does not keep both spins
    // refused.
    isRounding = false;
    SetChancesText(_chancesQuantity);
    UpdateAdButtonInteractability();
    _enumLuckySpinState = ENUM_luckyBonus::_4h;
}

void LuckySpinMechanism::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void LuckySpinMechanism::RoundByWatchingAd() {
    if (isRounding || !IfHaveChance()) return;
    if (GoogleMoblieAdScript::ins == nullptr) {
        HDebug::Log(kClass, "no GoogleMoblieAdScript in the scene");
        return;
    }
    // The ad's answer can come after this object is destroyed, so the callback holds a handle,
    // which then yields null, instead of this.
    auto self = handleAs<LuckySpinMechanism>();
    GoogleMoblieAdScript::ins->ShowRewardBasedAd([self](bool ok) {
        // Logged ahead of the checks, so answers that lead to no spin are counted too.
        FirebaseAnalytics::LogEvent(kAdEvent, "Ads_Callback", ok ? "True" : "False");
        LuckySpinMechanism* wheel = self.get();
        // A late answer once the wheel is gone, or one that finds it turning, spins nothing.
        if (!ok || wheel == nullptr || wheel->isRounding || !wheel->IfHaveChance()) return;
        wheel->GiveReward();
    });
}

void LuckySpinMechanism::RoundByDiamond() {
    if (isRounding) return;
    if (DiamondManager::ins == nullptr) {
        HDebug::Log(kClass, "no DiamondManager in the scene");
        return;
    }
    if (DiamondManager::quantity < kDiamondPrice) {
        if (HudEvenetHandler::ins != nullptr)
            HudEvenetHandler::ins->OpenDiamondShop(true);
        else
            HDebug::Log(kClass, "no HudEvenetHandler in the scene: no diamond shop");
        return;
    }
    // The wheel turns only if the diamonds were really taken.
    if (!DiamondManager::ins->Reduce(kDiamondPrice)) return;
    if (ShopingSoundFxController::ins != nullptr) ShopingSoundFxController::ins->playSoundFx();
    StartRounding();
}

void LuckySpinMechanism::GiveReward() {
    ReduceFromChancesQuantity();
    StartRounding();
}

bool LuckySpinMechanism::IfHaveChance() {
    // Asking also overwrites the local count, so a change to _chancesQuantity that was not passed
    // to the manager is lost here.
    if (ChargeLuckyChanceManeger* charges = Charges()) _chancesQuantity = charges->GetCountChance();
    HDebug::Log(kClass, "Lucky -" + std::to_string(_chancesQuantity));
    return _chancesQuantity > 0;
}

void LuckySpinMechanism::UpdateAdButtonInteractability() {
    const bool chances = IfHaveChance();
    if (watchingByAdButton != nullptr) watchingByAdButton->interactable = chances;
}

void LuckySpinMechanism::ReduceFromChancesQuantity() {
    if (_chancesQuantity <= 0) return;
    --_chancesQuantity;
    ChargeLuckyChanceManeger* charges = Charges();
    if (charges != nullptr) {
        charges->SetChanceCount(_chancesQuantity);
        // The timer is set only when the last chance goes: from 1 to 0, not from 3 to 2.
        if (_chancesQuantity == 0) charges->SetTimer();
    }
    // Re-reads the count from the manager, so it must follow SetChanceCount; before it, the old
    // number would come back and undo the reduction.
    UpdateAdButtonInteractability();
    SetChancesText(_chancesQuantity);
}

void LuckySpinMechanism::SetChancesText(int chances) {
    if (chancesQuantityText != nullptr)
        chancesQuantityText->text = "(" + std::to_string(chances) + "/5)";
}

void LuckySpinMechanism::StartRounding() {
    ShowExit(false);
    isRounding = true;
    // The upper bound is excluded, so the draw is 1 to 99 and fits the table exactly.
    const int drawn = draw ? draw() : world().random().range(1, 100);
    const ENUM_luckyBonus result = ResultOf(drawn);
    // The wheel stands where the last prize left it; only from the 4-hour slot, where every
    // showing starts, does a state play from its beginning.
    const float start = _enumLuckySpinState == ENUM_luckyBonus::_4h ? 0 : StartOffset(result);
    if (animator != nullptr) animator->Play(StateOf(result), start);
    // Stored after the start offset was chosen from the previous result, and before the routine
    // that reads it back as the prize.
    _enumLuckySpinState = result;
    StartRoutine(StopRounding());
}

engine::Routine LuckySpinMechanism::StopRounding() {
    co_await engine::wait::seconds(kSpinSeconds);
    isRounding = false;
    ShowExit(true);
    if (CongratulatonManeger::ins != nullptr)
        CongratulatonManeger::ins->SetCongratulatonEvent(_enumLuckySpinState);
    else
        HDebug::Log(kClass, "no CongratulatonManeger in the scene: the prize is not shown");
}

void LuckySpinMechanism::ShowExit(bool shown) {
    if (exitButton != nullptr) exitButton->setActive(shown);
}
