/*
 * Keeps the coin balance and the lifetime total, and reports changes through the links. Add
 * changes both figures and Reduce only the balance; neither writes to storage, which takes a call
 * of SaveLatestAndTotalCoin. Loading sets both figures without calling a link, so it does not
 * refresh the display.
 */
#include "core/coin_manager.h"

#include <stdexcept>

#include "core/common_functions.h"
#include "core/game_manager.h"
#include "core/link_call.h"
#include "core/stored_number.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"

namespace {

constexpr const char* kClass = "CoinManager";

}  // namespace

void CoinManager::Awake() {
    engine::claimSingleton(ins, this);
}

void CoinManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void CoinManager::Add(double amount) {
    // Has to run before the sum, because the counter needs the balance from before the gain; the
    // text set further down shows the new one.
    CallLink(links.counterFrom, kClass, "CoinCounterHandler::oldQuantity", quantity,
             CommonFunctions::GetCoinQuantity(quantity));
    quantity += amount;
    totalCoinEarned += amount;
    CallLink(links.showCoinCounter, kClass, "CoinCounterHandler::ShowCoinCounter");
    CallLink(links.setAddCoinText, kClass, "GameHudController::SetAddCoinText",
             CommonFunctions::GetShowableCoinWithUnit(quantity));
    CallLink(links.checkBuyButton, kClass, "currentCarButtonController check");
    CallLink(links.addToFreeDelivery, kClass, "FreeDeliveryManager::AddToCoin", amount);
}

void CoinManager::Reduce(double amount) {
    // A short balance is refused whole: zeroing it would take coins the purchase never paid for.
    if (quantity - amount < 0) throw std::runtime_error(kShortError);
    quantity -= amount;
    CallLink(links.setCoinText, kClass, "GameHudController::SetCoinText",
             CommonFunctions::GetShowableCoinWithUnit(quantity));
    CallLink(links.checkBuyButton, kClass, "currentCarButtonController check");
}

engine::Routine CoinManager::AddCoinDelay(double amount) {
    // Until the wait ends the amount is in neither figure, so a save made meanwhile does not
    // contain it.
    co_await engine::wait::seconds(kAddDelaySeconds);
    Add(amount);
}

void CoinManager::LoadLatestAndTotalCoin() {
    const bool mainGame = GameManager::enumRaceType == ENUM_raceType::central;
    quantity = StoredNumber::Read(
        UplayerPrefs::SceneKey(ENUM_prefsKeys::coinQuantity, ENUM_eventPrefsKeys::coinQuantity_e),
        mainGame ? kMainDefault : kEventDefault, kClass);
    totalCoinEarned =
        StoredNumber::Read(UplayerPrefs::SceneKey(ENUM_prefsKeys::totalCoinQuantity,
                                                  ENUM_eventPrefsKeys::totalCoinQuantity_e),
                           "0", kClass);
}

void CoinManager::SaveLatestAndTotalCoin() {
    // A fraction of a coin does not survive a save followed by a load.
    UplayerPrefs::SetString(
        UplayerPrefs::SceneKey(ENUM_prefsKeys::coinQuantity, ENUM_eventPrefsKeys::coinQuantity_e),
        CommonFunctions::FormatF0(quantity));
    UplayerPrefs::SetString(UplayerPrefs::SceneKey(ENUM_prefsKeys::totalCoinQuantity,
                                                   ENUM_eventPrefsKeys::totalCoinQuantity_e),
                            CommonFunctions::FormatF0(totalCoinEarned));
}
