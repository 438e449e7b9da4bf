/*
 * Prices the time warps in coins and sells them for diamonds. Showing the tab turns each warp's
 * hours into a coin amount and writes it to that warp's label. The buy buttons share one purchase
 * routine, which checks the balance, takes the diamonds and hands the warp and its label text to
 * the congratulation popup.
 */
#include "boosters/boost_manager.h"

#include "core/common_functions.h"
#include "core/diamond_manager.h"
#include "core/h_debug.h"
#include "core/time_wrap.h"
#include "engine/text.h"
#include "hud/congratulaton_maneger.h"
#include "hud/hud_evenet_handler.h"
#include "online/firebase_analytics.h"

namespace {

constexpr const char* kClass = "BoostManager";

std::string CostOf(float hours) {
    return CommonFunctions::GetShowableCoinWithUnit(TimeWrap::GetCoinByHours(hours));
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

}  // namespace

void BoostManager::OnEnable() {
    RefreshCosts();
}

void BoostManager::RefreshCosts() {
    UpdateCosts(CostOf(4), CostOf(24), CostOf(48));
}

void BoostManager::UpdateCosts(const std::string& fourDayCost, const std::string& oneDayCost,
                               const std::string& twoDayCost) {
    SetText(FourDayCostTxt, fourDayCost);
    SetText(OneDayCostTxt, oneDayCost);
    SetText(TwoDayCostTxt, twoDayCost);
}

void BoostManager::FourDayWrap() {
    Buy(kFourHourPrice, "Four_Hours_Wrap_Boosts", ENUM_wrapState::_4h, FourDayCostTxt);
}

void BoostManager::OneDayWrap() {
    Buy(kOneDayPrice, "One_Day_Wrap_Boosts", ENUM_wrapState::_24h, OneDayCostTxt);
}

void BoostManager::TwoDayWrap() {
    Buy(kTwoDayPrice, "Two_Day_Wrap_Boosts", ENUM_wrapState::_48h, TwoDayCostTxt);
}

void BoostManager::Buy(int price, const char* event, ENUM_wrapState warp,
                       const engine::Text* cost) {
    // Too few diamonds ends the purchase before any event is logged: with 44 held, the 45-diamond
    // warp only leads to the shop, while exactly 45 goes on to the sale.
    if (DiamondManager::quantity < price) {
        if (HudEvenetHandler::ins != nullptr)
            HudEvenetHandler::ins->OpenDiamondShop(true);
        else
            HDebug::Log(kClass, "no HudEvenetHandler in the scene; the diamond shop stays shut");
        return;
    }
    // Both objects must exist before the charge, since diamonds taken with no popup to confirm
    // would buy nothing.
    if (DiamondManager::ins == nullptr || CongratulatonManeger::ins == nullptr) {
        HDebug::Log(kClass, "no DiamondManager or CongratulatonManeger in the scene; nothing sold");
        return;
    }
    FirebaseAnalytics::LogEvent(event);
    if (!DiamondManager::ins->Reduce(price)) return;
    // The popup's confirm pays the warp through TimeWrap at the income of that moment.
    CongratulatonManeger::ins->SetWrapCongratulatonEvent(warp, cost != nullptr ? cost->text : "");
}
