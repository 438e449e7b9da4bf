/*
 * Keeps the diamond balance in a static total that Add and Reduce change, each logging an
 * analytics event and sending the new text to the HUD through the links. Gifts also start a
 * routine that shows the collect effect after the splash page. Balance and last member day are
 * loaded and saved together; in between, the day changes only in memory.
 */
#include "core/diamond_manager.h"

#include "core/common_functions.h"
#include "core/h_debug.h"
#include "core/link_call.h"
#include "core/stored_number.h"
#include "core/time_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/singleton.h"
#include "online/firebase_analytics.h"
#include "store/member_ship_manager.h"

namespace {

constexpr const char* kClass = "DiamondManager";

}  // namespace

void DiamondManager::Awake() {
    engine::claimSingleton(ins, this);
}

void DiamondManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void DiamondManager::Add(double amount) {
    if (amount < 0) return;
    quantity += amount;
    // The event gets the amount without its fraction (2.7 is logged as 2), while the balance keeps
    // it.
    FirebaseAnalytics::LogEvent("Diamond", "Add", static_cast<int>(amount));
    CallLink(links.setDiamondQuantityText, kClass, "GameHudController::SetDiamondQuantityText",
             CommonFunctions::GetShowableCoinWithUnit(quantity));
}

bool DiamondManager::Reduce(double amount) {
    // Spending the exact balance is allowed: 50 from 50 leaves 0 and succeeds.
    if (quantity - amount < 0) {
        CallLink(links.openDiamondShop, kClass, "HudEvenetHandler::OpenDiamondShop", true);
        return false;
    }
    quantity -= amount;
    FirebaseAnalytics::LogEvent("Diamond", "Reduce", static_cast<int>(amount));
    CallLink(links.setDiamondQuantityText, kClass, "GameHudController::SetDiamondQuantityText",
             CommonFunctions::GetShowableCoinWithUnit(quantity));
    return true;
}

void DiamondManager::AddFreeDiamond(int amount) {
    Add(amount);
    StartRoutine(CollectDiamondsAfterSplash());
}

void DiamondManager::AddDailyDiamond() {
    lastGetDiamondTime = UplayerPrefs::GetInt(ENUM_prefsKeys::LastTime);
    if (lastGetDiamondTime <= 0) return;
    // Without the membership in the scene nothing is known about it: keep the record as it is.
    if (MemberShipManager::ins == nullptr) {
        HDebug::Log(kClass, "AddDailyDiamond: no MemberShipManager in the scene");
        return;
    }
    if (MemberShipManager::ins->remainingTime > 0) {
        // The old day is kept aside because the next line overwrites the record it is compared
        // with.
        const int lastDay = lastGetDiamondTime;
        lastGetDiamondTime = TimeManager::Today();
        if (lastGetDiamondTime > lastDay) {
            Add(kMemberDailyDiamonds);
            StartRoutine(CollectDiamondsAfterSplash());
        }
    } else {
        // The membership has run out; 0 stops the daily diamonds until SetLastDiamondTime records
        // a new day.
        lastGetDiamondTime = 0;
    }
}

void DiamondManager::SetLastDiamondTime() {
    lastGetDiamondTime = TimeManager::Today();
}

void DiamondManager::LoadDiamondQuantity() {
    quantity = StoredNumber::Read(PrefsKeyName(ENUM_prefsKeys::DiamondQuantity), "0", kClass);
    lastGetDiamondTime = UplayerPrefs::GetInt(ENUM_prefsKeys::LastTime);
}

void DiamondManager::SaveDiamondQuantity() {
    // The balance is stored as a rounded whole number, so 12.5 is read back as 13.
    UplayerPrefs::SetString(ENUM_prefsKeys::DiamondQuantity, CommonFunctions::FormatF0(quantity));
    UplayerPrefs::SetInt(ENUM_prefsKeys::LastTime, lastGetDiamondTime);
}

engine::Routine DiamondManager::CollectDiamondsAfterSplash() {
    co_await engine::wait::seconds(kCollectWaitSeconds);
    if (AskLink(links.splashShown, false, kClass, "SplashManager page shown")) {
        // While the splash page is shown, a new routine takes over and waits another half second,
        // so the check repeats until the page is gone.
        StartRoutine(CollectDiamondsAfterSplash());
        co_return;
    }
    CallLink(links.collectDiamonds, kClass, "ParticleManager::CollectDiamonds");
}
