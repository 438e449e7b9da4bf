#include "store/google_moblie_ad_script.h"

#include "core/h_debug.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "hud/game_hud_controller.h"
#include "online/firebase_analytics.h"

void GoogleMoblieAdScript::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    if (gameObject().parent() == nullptr) world().dontDestroyOnLoad(&gameObject());
}

void GoogleMoblieAdScript::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void GoogleMoblieAdScript::ShowRewardBasedAd(std::function<void(bool)> callBack) {
    if (adIsShowing) {
        if (callBack) callBack(false);
        return;
    }
    FirebaseAnalytics::LogEvent("Dont_Show_Video_Ad");
    if (GameHudController::ins != nullptr)
        GameHudController::ins->ShowMsg("No Video, Please Try Later",
                                        GameHudController::kMessageSeconds);
    else
        HDebug::Log("GoogleMoblieAdScript", "no GameHudController in the scene");
    if (callBack) callBack(false);
}

void GoogleMoblieAdScript::ShowSecondNetworkRewardedAd() {
    // The second network's placement never loads in this build.
}
