/*
 * Runs the leaderboard window: the list of rows, the player's own pinned row and the rank texts.
 * Opening it shows the list already held and, once the load period has passed, asks the server for
 * a new one; a failed load can put up the error page instead. FillLeaderboard turns entries into
 * reused rows and stores the player's rank in RankManager, from which the pinned row is then
 * filled. A separate rank request updates the texts later. The online replies hold a handle to
 * this object and are dropped if it is gone.
 */
#include "hud/leader_board_hud_manager.h"

#include "core/coin_manager.h"
#include "core/common_functions.h"
#include "core/country_repository.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/user_manager.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/random.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/hud_evenet_handler.h"
#include "hud/rank_manager.h"
#include "hud/single_rank_controller.h"
#include "online/server_api.h"

namespace {

bool EventScene() {
    return GameManager::enumRaceType != ENUM_raceType::central;
}

void Write(engine::Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->setActive(shown);
}

void CloseLoadingPage() {
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseLoadingPage();
}

}  // namespace

void LeaderBoardHudManager::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    leaderboardItems.reserve(kTopRanks);
}

void LeaderBoardHudManager::Start() {
    ApplyAnchors();
    SetHudRankText(RankManager::ins != nullptr ? RankManager::ins->playerRank : 0);
}

void LeaderBoardHudManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void LeaderBoardHudManager::ApplyAnchors() {
    // The anchors are fractions of the screen height: at a height of 960 a divisor of 4 gives 240.
    const auto height = static_cast<float>(engine::Screen::of(world()).height);
    scrollMinAnchor = height / minAnchor;
    scrollMaxAnchor = height / maxAnchor;
}

void LeaderBoardHudManager::SetAnchors(float min, float max) {
    // Written as a negated test so that a NaN is refused too; one bad value leaves both anchors as
    // they were.
    if (!(min > 0) || !(max > 0)) return;  // a divisor of 0 would put an anchor at infinity
    minAnchor = min;
    maxAnchor = max;
    ApplyAnchors();
}

std::string LeaderBoardHudManager::RankText(int rank) {
    return rank < 1 ? SingleRankController::kNoRankText : std::to_string(rank);
}

std::string LeaderBoardHudManager::DefaultName() {
    engine::Random& random = world().random();
    return "Driver_Xcf" + std::to_string(random.range(0, 9)) + "GmD" +
           std::to_string(random.range(0, 9)) + "ReV_" + std::to_string(random.range(100, 1000));
}

bool LeaderBoardHudManager::LocalFlagChosen() {
    const UserManager* user = UserManager::ins;
    // Flag numbers start at 1 and must fit both the last flag row and the country list.
    // LocalFlagCountry has no check of its own and reads the user instance directly, so call it
    // only when this is true.
    return user != nullptr && user->flagId >= 1 && user->flagId <= kLastFlagRow &&
           user->flagId <= static_cast<int>(CountryRepository::countries.size());
}

std::string LeaderBoardHudManager::LocalFlagCountry() {
    return CountryRepository::GetCountryByIndex(UserManager::ins->flagId).countryName;
}

engine::GameObject* LeaderBoardHudManager::RowAt(std::size_t index) {
    // Rows are made on demand and kept for later fills, so asking for index 2 with one row in
    // stock adds two. Null means that the container or template is missing or the row could not be
    // made.
    while (leaderboardItems.size() <= index) {
        if (content == nullptr || !world().hasTemplate(leaderboardItem)) return nullptr;
        engine::GameObject* row = world().instantiate(leaderboardItem, content);
        if (row == nullptr) return nullptr;
        leaderboardItems.push_back(row);
    }
    return leaderboardItems[index];
}

// Takes the list by value, so the routine keeps its own copy for as long as it runs.
engine::Routine LeaderBoardHudManager::FillLeaderboard(std::vector<UserInfo> items) {
    if (RankManager::ins != nullptr) RankManager::ins->leaderBoard = items;
    // showLeaderBoard closes the loading page, so it has to come before the page is opened for the
    // fill.
    showLeaderBoard();
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->OpenLoadingPage(false);
    const std::string deviceId = ServerApi::DeviceUniqueIdentifier();
    const bool event = EventScene();
    int ownRank = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const UserInfo& entry = items[i];
        const int rank = static_cast<int>(i) + 1;
        std::string name = DefaultName();
        if (!entry.user_name.empty()) name = entry.user_name;
        const bool own = entry.uuid == deviceId && entry.user_name == UserManager::userName;
        if (own) {
            name = "You";
            if (RankManager::ins != nullptr) RankManager::ins->playerRank = rank;
            ownRank = rank;
            // The entry's avatar is a text counted from 1, while profileId counts from 0: profile
            // 4 matches "5". A difference is sent to the server as a correction, on a routine of
            // its own that the fill does not wait for.
            if (UserManager::ins != nullptr && ServerApi::ins != nullptr &&
                std::to_string(UserManager::ins->profileId + 1) != entry.avatar)
                ServerApi::ins->StartRoutine(
                    ServerApi::ins->SetAvatar(UserManager::ins->profileId + 1));
        }
        engine::GameObject* row = RowAt(i);
        auto* controller = row != nullptr ? row->getComponent<SingleRankController>() : nullptr;
        if (controller == nullptr) {
            HDebug::Log(className(), "no leaderboard row template: the list stays empty");
            // Leaves the loop and not the routine, so the pinned row is still filled and the
            // loading page closed.
            break;
        }
        row->setActive(true);
        const std::string location =
            own && LocalFlagChosen() ? LocalFlagCountry() : entry.location;
        controller->SetInfo(rank, name, entry.total_coin_quantity, entry.avatar, own, event,
                            location);
    }
    // Rows past a shorter list would show players that are no longer on it.
    for (std::size_t i = items.size(); i < leaderboardItems.size(); ++i)
        leaderboardItems[i]->setActive(false);
    leaderboardItemsInstantiated = true;
    // Reads the rank that the loop may just have stored, so it must come after it.
    SetYouRankItem(CommonFunctions::GetShowableCoinWithUnit(CoinManager::totalCoinEarned));
    const int shown =
        ownRank > 0 ? ownRank : (RankManager::ins != nullptr ? RankManager::ins->playerRank : 0);
    SetHudRankText(shown);
    SetRankWindowRankText(shown);
    CloseLoadingPage();
    co_return;
}

void LeaderBoardHudManager::ReloadOnOpen() {
    if (RankManager::ins != nullptr && RankManager::ins->leaderBoard &&
        !RankManager::ins->leaderBoard->empty()) {
        HDebug::Log(className(), "|| Leaderboard ---");
        showLeaderBoard();
    }
    const double now = time().time;
    // The time is stamped when a load starts, not when it ends. A good load sets the period to
    // kLoadPeriod and a failed one sets it to 0, so after a failure the next opening at a later
    // time tries again without a wait.
    if (now - lastLeaderboardGetTime <= leaderboardGetTimePeriod) return;
    lastLeaderboardGetTime = now;
    if (ServerApi::ins == nullptr) {
        HDebug::Log(className(), "no ServerApi: the leaderboard load fails");
        OnLoadResult(false);
        return;
    }
    auto self = handleAs<LeaderBoardHudManager>();
    ServerApi::ins->StartRoutine(ServerApi::ins->LoadFirstHandredRank([self](bool success) {
        if (LeaderBoardHudManager* board = self.get()) board->OnLoadResult(success);
    }));
}

void LeaderBoardHudManager::OnLoadResult(bool success) {
    HudEvenetHandler* hud = HudEvenetHandler::ins;
    CloseLoadingPage();
    if (success) {
        leaderboardGetTimePeriod = kLoadPeriod;
        if (hud != nullptr) hud->checkLeaderboardResult = true;
        return;
    }
    leaderboardGetTimePeriod = 0;
    // After a good load in this scene the old list stays on screen.
    if (hud == nullptr || !hud->checkLeaderboardResult)
        ShowErrorMessageInsteadOfLeaderBoard(kNoInternet);
}

void LeaderBoardHudManager::showLeaderBoard() {
    CloseLoadingPage();
    SetShown(leaderboardScrollView, true);
    SetShown(problemNetPage, false);
}

void LeaderBoardHudManager::ShowErrorMessageInsteadOfLeaderBoard(const std::string& errorMessage) {
    CloseLoadingPage();
    SetShown(problemNetPage, true);
    Write(errorMessageText, errorMessage);
    SetShown(leaderboardScrollView, false);
}

void LeaderBoardHudManager::SetHudRankText(int rank) {
    Write(HudRank, RankText(rank));
}

void LeaderBoardHudManager::SetRankWindowRankText(int rank) {
    Write(RankWindowRankText, RankText(rank));
}

void LeaderBoardHudManager::SetYouRankItem(const std::string& totalCoin) {
    const int rank = RankManager::ins != nullptr ? RankManager::ins->playerRank : 0;
    SetShown(yourItem, true);
    Write(youRank, RankText(rank));
    Write(youPrice, totalCoin);
    if (youPic != nullptr && UserManager::ins != nullptr) youPic->sprite = UserManager::ins->profileImage;
    const bool medalled = rank >= 1 && rank <= 3;
    if (medal != nullptr) {
        medal->gameObject().setActive(medalled);
        // Rank 1 takes medals[0] and rank 3 takes medals[2].
        if (medalled) medal->sprite = medals[static_cast<std::size_t>(rank - 1)];
    }
    if (EventScene()) {
        // The rank itself is the index, so entry 0 belongs to no rank: four parts give prizes to
        // ranks 1 to 3, and rank 4 shows none.
        const std::vector<std::string> parts = SingleRankController::PrizeParts();
        const bool prized = rank >= 1 && rank < static_cast<int>(parts.size());
        if (Diamond_prize != nullptr) Diamond_prize->gameObject().setActive(prized);
        Write(prizeText, prized ? "X " + parts[static_cast<std::size_t>(rank)] : "");
    }
    if (LocalFlagChosen() && yourNationality != nullptr && CountryRepository::ins != nullptr)
        yourNationality->sprite = CountryRepository::ins->GetCountrySprite(LocalFlagCountry());
    if (ServerApi::ins == nullptr) return;
    auto self = handleAs<LeaderBoardHudManager>();
    ServerApi::ins->StartRoutine(
        ServerApi::ins->GetMyRankFromDatabase([self](std::map<std::string, std::string> reply) {
            if (LeaderBoardHudManager* board = self.get())
                board->OnRankAnswer(RankManager::ReadRank(reply));
        }));
}

// A failed request answers 0: the pinned row keeps what it showed.
void LeaderBoardHudManager::OnRankAnswer(int rank) {
    if (rank < 1) return;
    RankManager* ranks = RankManager::ins;
    // Read before the stored rank is overwritten below. A known rank within kTopRanks wins on the
    // pinned row, which keeps that row in step with the list: with 2 known and 5 answered the row
    // shows 2, while the HUD text and the stored rank become 5. With 0 known the row shows 5 too.
    const int known = ranks != nullptr ? ranks->playerRank : 0;
    Write(youRank, std::to_string(known >= 1 && known <= kTopRanks ? known : rank));
    HDebug::Log("LBHM", "tRank=" + std::to_string(rank));
    RankManager::StoreRank(rank);
    SetHudRankText(rank);
    if (ranks != nullptr) ranks->playerRank = rank;
}

void LeaderBoardHudManager::SetVisibleRankitem(bool isVisble, bool isUp) {
    if (yourItem == nullptr) return;
    if (isVisble) {
        engine::GameObject* marker = isUp ? upPlayerRankPos : downPlayerRankPos;
        // The position is copied in screen space, so the marker and the row need not share a
        // parent. It is set before the row is shown, so that the row does not appear at its old
        // place; without a marker the row stays where it was.
        auto* at = marker != nullptr ? marker->getComponent<engine::RectTransform>() : nullptr;
        auto* pinned = yourItem->getComponent<engine::RectTransform>();
        if (at != nullptr && pinned != nullptr) pinned->setScreenPosition(at->screenPosition());
    }
    yourItem->setActive(isVisble);
}

void LeaderBoardHudManager::SetDeactiveYourItem() {
    SetShown(yourItem, false);
}
