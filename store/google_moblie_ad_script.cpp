/*
 * Runs one rewarded ad at a time and answers each request once. ShowRewardBasedAd turns a request
 * down directly while adIsShowing is set or the network is out of reach; otherwise it stores the
 * callback and picks a path by the configured outcome. The failing outcomes go straight to Answer,
 * while a rewarded ad passes through the panel, PlayAd and GiveReward first. Answer is the one
 * place that clears the shared state, so a path that has set adIsShowing must end there.
 */
#include "store/google_moblie_ad_script.h"

#include <string>
#include <utility>

#include "core/h_debug.h"
#include "core/stored_text.h"
#include "engine/canvas.h"
#include "engine/game_object.h"
#include "engine/reachability.h"
#include "engine/rect_transform.h"
#include "engine/settings.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "hud/game_hud_controller.h"
#include "hud/ui_builder.h"
#include "online/firebase_analytics.h"
#include "store/ads_counter.h"

namespace {

constexpr const char* kClass = "GoogleMoblieAdScript";
// Over every canvas of the game, the tour's included: the ad takes every click while it plays.
constexpr int kPanelSortingOrder = 1000;
constexpr engine::Color kPanelColor{0.02f, 0.02f, 0.03f, 1};

void ShowMessage(const char* message) {
    if (GameHudController::ins != nullptr)
        GameHudController::ins->ShowMsg(message, GameHudController::kMessageSeconds);
    else
        HDebug::Log(kClass, "no GameHudController in the scene");
}

}  // namespace

void GoogleMoblieAdScript::Awake() {
    // When the claim fails, Awake stops here, so the object is not also kept across scene loads.
    if (!engine::claimSingleton(ins, this)) return;
    if (gameObject().parent() == nullptr) world().dontDestroyOnLoad(&gameObject());
}

void GoogleMoblieAdScript::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

GoogleMoblieAdScript::Outcome GoogleMoblieAdScript::ConfiguredOutcome() const {
    const auto* settings = world().services().find<engine::Settings>();
    // With no settings service an ad earns its reward, just as it does when the setting is absent.
    if (settings == nullptr) return Outcome::reward;
    const std::string outcome = settings->text(kOutcomeSetting, "reward");
    if (outcome == "reward") return Outcome::reward;
    if (outcome == "fail") return Outcome::fail;
    if (outcome == "no_video") return Outcome::noVideo;
    // The setting is read anew for each ad and each online availability check, so the flag keeps
    // an unknown value from filling the log.
    if (!outcomeWarned_)
        HDebug::Log(kClass, std::string("unknown ") + kOutcomeSetting + " " +
                                StoredText::Preview(outcome) + ": ads earn their reward");
    outcomeWarned_ = true;
    return Outcome::reward;
}

bool GoogleMoblieAdScript::Reachable() const {
    const auto* reachability = world().services().find<engine::Reachability>();
    return reachability != nullptr && reachability->reachable();
}

bool GoogleMoblieAdScript::CheckVideoAvailability() const {
    // adIsShowing is not looked at here: true can come back while a new request would still be
    // refused.
    return Reachable() && ConfiguredOutcome() != Outcome::noVideo;
}

void GoogleMoblieAdScript::ShowRewardBasedAd(std::function<void(bool)> callBack) {
    // The refused caller is answered through its own callBack. Answer must not be used here: it
    // would take the callback of the ad in progress and mark the service free.
    if (adIsShowing) {
        if (callBack) callBack(false);
        return;
    }
    if (!Reachable()) {
        ShowMessage(kOfflineMessage);
        if (callBack) callBack(false);
        return;
    }
    // Both members are set before the switch because two of its branches call Answer at once, and
    // Answer takes the callback from the member.
    callBackRewarded_ = std::move(callBack);
    adIsShowing = true;
    switch (ConfiguredOutcome()) {
        case Outcome::noVideo:
            FirebaseAnalytics::LogEvent("Dont_Show_Video_Ad");
            ShowMessage(kNoVideoMessage);
            Answer(false);
            return;
        // A failed ad is still logged as a show, but no panel opens and AdsCounter is not told.
        case Outcome::fail:
            VideoCheck();
            Answer(false);
            return;
        case Outcome::reward:
            VideoCheck();
            ShowPanel(true);
            // The call returns while the ad plays; the answer follows after 3 s of ad and 0.5 s of
            // delay, about 3.5 s of real time.
            StartRoutine(PlayAd());
            return;
    }
}

void GoogleMoblieAdScript::VideoCheck() {
    FirebaseAnalytics::LogEvent("Show_Video_Ad");
    rewarded = false;
}

engine::Routine GoogleMoblieAdScript::PlayAd() {
    co_await engine::wait::realSeconds(kAdSeconds);
    // The whole ad was watched: the reward is earned as it closes.
    rewarded = true;
    if (AdsCounter::ins != nullptr)
        AdsCounter::ins->SetWatchedAds();
    else
        HDebug::Log(kClass, "no AdsCounter in the scene: the watched ad is not counted");
    ShowPanel(false);
    // adIsShowing stays true during this wait, so a request made just after the panel closes is
    // still refused.
    co_await GiveReward();
}

engine::Routine GoogleMoblieAdScript::GiveReward() {
    if (rewarded) FirebaseAnalytics::LogEvent("Show_Video_Ad", "Get_Reward", 1);
    co_await engine::wait::realSeconds(kRewardDelaySeconds);
    // The flag is passed by value, so Answer can clear rewarded and still hand the callback the
    // right result.
    Answer(rewarded);
}

void GoogleMoblieAdScript::Answer(bool success) {
    // The service is free again before the feature hears the answer, so that a callback that
    // fails or asks for the next ad cannot leave it busy for good.
    auto callBack = std::move(callBackRewarded_);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
    callBackRewarded_ = nullptr;
    adIsShowing = false;
    rewarded = false;
    if (callBack) world().guard(kClass, [&] { callBack(success); });
}

void GoogleMoblieAdScript::ShowPanel(bool shown) {
    engine::GameObject* panel = panel_.get();
    // The panel is built when first shown and found again through its handle; hiding never builds
    // one.
    if (panel == nullptr && shown) panel = BuildPanel();
    if (panel != nullptr) panel->setActive(shown);
}

engine::GameObject* GoogleMoblieAdScript::BuildPanel() {
    engine::GameObject* canvasObject = world().createObject("AdCanvas", &gameObject());
    auto* canvas = canvasObject->addComponent<engine::Canvas>();
    canvas->sortingOrder = kPanelSortingOrder;
    canvas->scaler.referenceResolution = {540, 960};
    canvas->scaler.matchWidthOrHeight = 0.5f;
    canvasObject->addComponent<engine::RectTransform>()->stretchToParent();
    UiBuilder ui(world());
    engine::GameObject* panel = ui.cover(kPanelName, canvasObject, false);
    // The image is the panel's raycast target: every click on the screen ends on it.
    UiBuilder::image(panel, kPanelColor);
    UiBuilder::text(ui.cover("Title", panel), kPanelName, 40, UiBuilder::kWhite);
    panel_ = panel->handle();
    return panel;
}

void GoogleMoblieAdScript::ShowSecondNetworkRewardedAd() {
    // The second network's placement never loads in this build.
}
