/*
 * Shows the coins earned while away and hands them to the HUD when the player picks a way out.
 * OnEnable draws the ad multiplier, sets the offer and starts waiting for an ad, while
 * SetOfflineErarningPrize brings the amount. The window must be enabled before the prize is set,
 * because the ad button's text is computed from the multiplier at that moment. The ways out end in
 * the HUD's CloseOfflieEarning, with the plain or the multiplied prize.
 */
#include "boosters/offline_earning_manager.h"

#include <algorithm>

#include "boosters/tycoon_booster_manager.h"
#include "core/common_functions.h"
#include "core/game_config.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/hud_evenet_handler.h"
#include "online/firebase_analytics.h"
#include "store/banner_manager.h"
#include "store/google_moblie_ad_script.h"
#include "store/member_ship_manager.h"

namespace {

constexpr const char* kClass = "OfflineEarningManager";

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

// Callers must test for null; without a HUD they hand over no prize.
HudEvenetHandler* Hud() {
    if (HudEvenetHandler::ins == nullptr)
        HDebug::Log(kClass, "no HudEvenetHandler in the scene; the window stays");
    return HudEvenetHandler::ins;
}

}  // namespace

void OfflineEarningManager::Awake() {
    engine::claimSingleton(ins, this);
}

void OfflineEarningManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

// Of 100 equally likely draws, 50 give x2, 20 give x5 and 30 give x3, an average of 2.9.
int OfflineEarningManager::RatioForDraw(int draw) {
    if (draw <= 50) return 2;
    if (draw <= 70) return 5;
    return 3;
}

void OfflineEarningManager::OnEnable() {
    if (BannerManager::ins != nullptr) BannerManager::ins->CheckForBanner(true);
    ShowBonusLine();
    // The upper bound is excluded, so the draw is 1 to 100.
    ratioAds = RatioForDraw(world().random().range(1, 101));
    SetText(ratioText, "x" + std::to_string(ratioAds));
    const GameConfig* config = GameConfig::Ins;
    // Without a GameConfig the offer comes from the defaults of a freshly built one.
    SetOfferButton(config != nullptr ? config->offlineEarningBtnType : GameConfig{}.offlineEarningBtnType,
                   config != nullptr ? config->offlineEarningBtnMessage
                                     : GameConfig{}.offlineEarningBtnMessage);
    StartRoutine(CheckAds());
}

void OfflineEarningManager::ShowBonusLine() {
    const int level = TycoonBoosterManager::ins != nullptr
                          ? TycoonBoosterManager::ins->offlineEarningCurrentLevel
                          : 0;
    float bonus = TycoonBoosterManager::CalculatePercentage(level, 2.5f).first;
    // The membership adds percentage points to the level's bonus: 10 % becomes 30 %, not 12 %.
    if (MemberShipManager::IsMember()) bonus += kMemberBonusPercent;
    if (IncrementPercentage == nullptr) return;
    SetText(IncrementPercentage, "+" + TycoonBoosterManager::ShortestFloat(bonus) + "%");
    // The whole line is switched, with its parent, so no label stays behind without its number. A
    // text with no parent is switched itself.
    engine::GameObject* line = IncrementPercentage->gameObject().parent();
    if (line == nullptr) line = &IncrementPercentage->gameObject();
    line->setActive(bonus > 0);
}

void OfflineEarningManager::SetOfferButton(int state, const std::string& desc) {
    // Both buttons are set together, so going from 1 to 2 also hides the membership button. The
    // description below changes for any state.
    if (state == 1 || state == 2) {
        if (membershipBUtton != nullptr) membershipBUtton->setActive(state == 1);
        if (diamondShopButton != nullptr) diamondShopButton->setActive(state == 2);
    }
    SetText(OfferDescription, desc);
}

engine::Routine OfflineEarningManager::CheckAds() {
    auto* ads = GoogleMoblieAdScript::ins;
    // Tested before the first wait, so an ad that is ready enables the button at once.
    while (ads == nullptr || !ads->CheckVideoAvailability()) {
        co_await engine::wait::seconds(kAdCheckSeconds);
        // Read again after each wait, because the ad manager may have appeared or gone in the
        // meantime.
        ads = GoogleMoblieAdScript::ins;
    }
    if (adsButton != nullptr) adsButton->interactable = true;
    if (adsCheck != nullptr) adsCheck->setActive(false);
}

void OfflineEarningManager::SetOfflineErarningPrize(double offlinePrize, bool particleState,
                                                    int absence) {
    // Only members' texts are written here; for others the texts keep what they already hold.
    if (MemberShipManager::IsMember()) {
        SetText(description,
                "Your offline earning limit will be <color=#FFCF00>full after 24 hours</color>,\n"
                "claim it every 24 hours to avoid losing your money");
        SetText(sliderTime1, "12:00 H");
        SetText(sliderTime2, "24:00 H");
    }
    activeParticle = particleState;
    prize = offlinePrize;
    absenceTime = absence;
    SetSlider(absence);
    SetOfflineEarningText();
}

void OfflineEarningManager::SetSlider(int absence) {
    const int cap = MemberShipManager::IsMember() ? kMemberCapSeconds : kCapSeconds;
    // The cast keeps the division from being a whole-number one, which would give 0 below the cap.
    // An hour away fills half the bar for a non-member (3600 / 7200) and about 4 % for a member; a
    // negative absence counts as 0 and a longer one than the cap fills the bar.
    const float share =
        std::min(static_cast<float>(std::max(absence, 0)) / static_cast<float>(cap), 1.0f);
    if (slider != nullptr) slider->setValue(share);
}

void OfflineEarningManager::SetOfflineEarningText() {
    SetText(offlineEarning, "+" + CommonFunctions::GetShowableCoinWithUnit(prize));
    SetText(adsButtenText, CommonFunctions::GetShowableCoinWithUnit(prize * ratioAds));
}

void OfflineEarningManager::CloseButton() {
    if (auto* hud = Hud()) hud->CloseOfflieEarning(prize, activeParticle);
}

void OfflineEarningManager::AdsButton() {
    auto* ads = GoogleMoblieAdScript::ins;
    if (ads == nullptr) {
        HDebug::Log(kClass, "no GoogleMoblieAdScript in the scene; no ad");
        return;
    }
    ads->ShowRewardBasedAd([this](bool success) {
        FirebaseAnalytics::LogEvent("Offline_earning_by_Ads", "Ads_Callback",
                                    success ? "True" : "False");
        // A failed ad leaves the window and the prize as they were, so the player can still
        // collect.
        if (success) GiveReward();
    });
}

void OfflineEarningManager::GiveReward() {
    // The multiplied amount replaces the plain one: a prize of 1000 at x3 hands over 3000, not
    // 4000.
    if (auto* hud = Hud()) hud->CloseOfflieEarning(prize * ratioAds, activeParticle);
}

void OfflineEarningManager::OpenMemberShipButton() {
    auto* hud = Hud();
    if (hud == nullptr) return;
    // Outside the central race the method leaves before closing, so the prize is not handed over
    // yet.
    if (GameManager::enumRaceType != ENUM_raceType::central) {
        hud->OpenForceMainSceneWindow();
        return;
    }
    // The plain prize is handed over before the membership window opens, so going there does not
    // cost the player the coins.
    hud->CloseOfflieEarning(prize, false);
    hud->OpenMemberWindow();
}

void OfflineEarningManager::OpenDiamondShopButton() {
    auto* hud = Hud();
    if (hud == nullptr) return;
    // Unlike the membership button, this one does not look at the race type before handing over
    // the plain prize.
    hud->CloseOfflieEarning(prize, false);
    hud->OpenDiamondShop(false);
}
