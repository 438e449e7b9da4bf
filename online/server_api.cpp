/*
 * Answers the game's server calls without sending anything, by giving the outcome of a request
 * that failed. Many of the routines ask GateClosed first: with the gate closed they end early, in
 * several cases without calling the callback, and with it open they report failure through the
 * callback or a HUD message. Except for GetDailyRewardsList the bodies never wait, so they finish
 * in a single run. Other managers are reached through their static ins pointers, which can be null
 * and are tested before use.
 */
#include "online/server_api.h"

#include <cstdio>

#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/splash_manager.h"
#include "core/not_built_yet.h"
#include "core/uplayer_prefs.h"
#include "core/user_manager.h"
#include "engine/key_value_store.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "hud/game_hud_controller.h"
#include "hud/hud_evenet_handler.h"
#include "hud/leader_board_hud_manager.h"
#include "hud/tutorial_manager.h"
#include "hud/username_hud_manager.h"
#include "online/force_update_controller.h"
#include "online/web_request.h"

namespace {

constexpr const char* kDeviceIdKey = "DUID";
// The platform reports no device identifier of its own on the desktop.
constexpr const char* kPlatformDeviceId = "desktop";

// A random GUID in its usual 8-4-4-4-12 form, version 4.
std::string NewGuid(engine::Random& random) {
    unsigned char bytes[16];
    for (auto& b : bytes) b = static_cast<unsigned char>(random.range(0, 256));
    // The high half of byte 6 becomes 4, the version digit that opens the third group: 0xAB turns
    // into 0x4B.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // The top two bits of byte 8 become 10, the variant mark, so the fourth group starts with 8,
    // 9, a or b: 0xFF turns into 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    char hex[3];
    for (int i = 0; i < 16; ++i) {
        // Dashes before these bytes split the 16 into 4, 2, 2, 2 and 6; with two digits a byte the
        // text is 36 characters long.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        text += hex;
    }
    return text;
}

// Also true while no WebRequest exists, so a call made before one wakes takes the closed path.
bool GateClosed() {
    return WebRequest::GetTimeOutState();
}

}  // namespace

void ServerApi::Awake() {
    // An instance whose claim fails stops here, so it does not make its own object outlive the
    // scene.
    if (!engine::claimSingleton(ins, this)) return;
    if (gameObject().parent() == nullptr) world().dontDestroyOnLoad(&gameObject());
}

void ServerApi::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void ServerApi::StartFillLeaderboard(std::vector<UserInfo> items) {
    LeaderBoardHudManager* board = LeaderBoardHudManager::ins;
    if (board == nullptr) {
        HDebug::Log("ServerApi", "no LeaderBoardHudManager: the leaderboard reply is not shown");
        return;
    }
    board->StartRoutine(board->FillLeaderboard(std::move(items)));
}

void ServerApi::ShowMessage(const std::string& text) {
    if (GameHudController::ins != nullptr)
        GameHudController::ins->ShowMsg(text, GameHudController::kMessageSeconds);
    else
        HDebug::Log("ServerApi", "no GameHudController in the scene for \"" + text + "\"");
}

// Returns an empty text when there is no current world, and saves nothing then. An empty stored id
// counts as missing and is replaced. A new id is 44 bytes: "desktop", a space and the 36
// characters of the GUID. It is stored before it is returned, so later calls find the same one.
std::string ServerApi::DeviceUniqueIdentifier() {
    engine::World* world = engine::World::current();
    if (world == nullptr) return {};
    auto& store = world->services().get<engine::KeyValueStore>();
    std::string id;
    // The id names the player's device to the server: the log says only where it came from.
    if (auto stored = store.get(kDeviceIdKey); stored && !stored->empty()) {
        id = *stored;
        HDebug::Log("WebReq", "WebReq ::: the stored device id (" + std::to_string(id.size()) +
                                  " bytes)");
    } else {
        id = std::string(kPlatformDeviceId) + " " + NewGuid(world->random());
        store.set(kDeviceIdKey, id);
        HDebug::Log("WebReq", "WebReq ::: a new device id");
    }
    return id;
}

engine::Routine ServerApi::Authenticate(std::string /*userName*/) {
    ForceUpdateController::versionState = ENUM_versionCode::normal_state;
    co_return;
}

void ServerApi::NameThePlayer() {
    // The name is set before the HUD is told to show it. A generated name goes into
    // UserManager::userName; this method does not write it back to the store.
    UserManager::userName = UplayerPrefs::GetString(ENUM_prefsKeys::userName);
    // A first-time player is registered with the server, which may name them; without an
    // answer the player gets a generated name.
    if (UserManager::userName == UserManager::kNoName)
        UserManager::userName =
            std::string(UserManager::kNamePrefix) + UserManager::GenerateNewUserName(world().random());
    if (GameHudController::ins != nullptr)
        GameHudController::ins->SetUserNameText();
    else
        HDebug::Log("ServerApi", "no GameHudController in the scene to show the name");
}

engine::Routine ServerApi::LoadUserName(std::function<void(bool)> callBack) {
    NameThePlayer();
    // Nothing restored on this device yet, and no sign-out to run without a server.
    if (GateClosed() && callBack) callBack(false);
    if (TutorialManager* tour = TutorialManager::ins) {
        tour->StartRoutine(tour->StartTutorial());
        tour->active = true;
    } else {
        HDebug::Log("ServerApi", "no TutorialManager in the scene to start the tour");
    }
    // With the gate closed callBack has already run once above, before the tour was started, so it
    // must bear a second call.
    if (callBack) callBack(false);
    co_return;
}

engine::Routine ServerApi::GetPlayerInfo() {
    // With the gate closed complateRequest stays as it is; the overlay's wait is not ended from
    // here.
    if (GateClosed()) co_return;
    // No reply without a transport: the request is over, and it ends the overlay's wait while
    // the daily window did not open at start-up.
    if (GameManager::ins != nullptr && GameManager::ins->MustLoadOutsideDaily) {
        if (SplashManager::ins != nullptr)
            SplashManager::ins->complateRequest = true;
        else
            HDebug::Log("ServerApi", "SplashManager::complateRequest: no SplashManager in the scene");
    }
    co_return;
}

engine::Routine ServerApi::RefreshToken() {
    co_return;
}

engine::Routine ServerApi::ChangeUsername(std::string /*username*/) {
    // The message and the closing of the loading mark belong to the open gate; with it closed the
    // call ends silently.
    if (GateClosed()) co_return;
    ShowMessage("Check your connection!");
    if (UsernameHudManager::ins != nullptr)
        UsernameHudManager::ins->Closeloading();
    else
        HDebug::Log("ServerApi", "no UsernameHudManager in the scene to close its loading mark");
    co_return;
}

engine::Routine ServerApi::SetAvatar(int /*avatarId*/) {
    if (GateClosed()) co_return;
    ShowMessage("Check your connection!");
    co_return;
}

engine::Routine ServerApi::SetFlag(int /*flagId*/) {
    if (GateClosed()) co_return;
    ShowMessage("Check your connection!");
    co_return;
}

// Does not ask the gate, so a caller gets its answer in either state.
engine::Routine ServerApi::UpdateGameInfo(std::function<void(bool)> callback) {
    if (callback) callback(false);
    co_return;
}

engine::Routine ServerApi::GetGameInfo() {
    if (GateClosed()) co_return;
    ShowMessage("Check your connection!");
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseLoadingPage();
    co_return;
}

engine::Routine ServerApi::CheckExistData(std::function<void(bool)> callback) {
    // The callback runs before the loading page is closed, and both happen whatever the gate says.
    if (callback) callback(false);
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseLoadingPage();
    co_return;
}

engine::Routine ServerApi::ConfigGame() {
    co_return;
}

engine::Routine ServerApi::ForceRewardReport(std::string /*rewardValue*/,
                                             std::string /*rewardType*/,
                                             std::function<void(bool, std::string)> callBack) {
    if (GateClosed()) {
        // Only the connection is looked at again; the queue hears nothing this time.
        if (WebRequest::ins != nullptr)
            WebRequest::ins->StartRoutine(WebRequest::ins->CheckInternetConnectivity(nullptr));
        co_return;
    }
    if (callBack) callBack(false, "Check your internet connection!");
    co_return;
}

engine::Routine ServerApi::NotificationRewards(std::string /*rewardId*/,
                                               std::function<void(int)> callback) {
    if (GateClosed()) co_return;
    if (callback) callback(0);
    co_return;
}

engine::Routine ServerApi::LoadFirstHandredRank(std::function<void(bool)> result) {
    if (GateClosed() && WebRequest::ins != nullptr)
        WebRequest::ins->StartRoutine(WebRequest::ins->CheckInternetConnectivity(nullptr));
    // Unlike ForceRewardReport this answers with the gate closed too. The new probe is not waited
    // for: it can change the gate for later calls, not this result.
    if (result) result(false);
    co_return;
}

engine::Routine ServerApi::GetMyRankFromDatabase(
    std::function<void(std::map<std::string, std::string>)> rankCallback) {
    if (GateClosed()) co_return;
    // Both keys are filled even without a reply, so the callback can look them up as usual.
    if (rankCallback) rankCallback({{"rank", "0"}, {"location", "N/A"}});
    co_return;
}

engine::Routine ServerApi::GetDailyRewardsList(
    std::function<void(const DailyRewardsUtilities*)> callback) {
    // The callback runs a frame after this point, so whatever it captures by reference or pointer
    // must still exist then.
    co_await engine::wait::nextFrame();
    if (callback) callback(nullptr);
}

engine::Routine ServerApi::StartDailyRewardClaim(int /*day*/, std::function<void(bool)> callback) {
    if (callback) callback(false);
    co_return;
}
