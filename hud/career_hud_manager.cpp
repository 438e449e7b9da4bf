/*
 * Fills the career page from the global managers and passes the player's choices back to them.
 * UpdateStatsInfo is the main refresh: it runs on each enable and when the stats tab opens, and
 * calls the profile setters, FillUpgrades and, in the main game, FillSignIn. Picture and flag
 * choices go the other way: first the screen, then UserManager, then the server. Widgets and
 * manager instances may be absent, so the small helpers skip null targets and callers need not
 * test them.
 */
#include "hud/career_hud_manager.h"

#include <cctype>

#include "core/car_discount_repository.h"
#include "core/coin_manager.h"
#include "core/common_functions.h"
#include "core/country_repository.h"
#include "core/game_manager.h"
#include "core/h_debug.h"
#include "core/player_level.h"
#include "core/race_earning_increase_repository.h"
#include "core/user_manager.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/singleton.h"
#include "engine/social_login.h"
#include "engine/text.h"
#include "engine/world.h"
#include "gameplay/race_path_manager.h"
#include "hud/click_sound_fx_controller.h"
#include "hud/hud_evenet_handler.h"
#include "hud/leader_board_hud_manager.h"
#include "hud/rank_manager.h"
#include "hud/sound_manager.h"
#include "online/google_play_service_manager.h"
#include "online/server_api.h"

namespace {

constexpr const char* kClass = "CareerHudManager";

void Write(engine::Text* text, const std::string& content) {
    if (text != nullptr) text->text = content;
}

void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr) object->setActive(shown);
}

void Paint(engine::Image* image, engine::Color color) {
    if (image != nullptr) image->color = color;
}

// A state the animator does not have is skipped, so the slider keeps its look while the setting
// behind it still changes.
void Switch(engine::Animator* animator, const char* state) {
    if (animator != nullptr && animator->hasState(state)) animator->Play(state);
}

// The picture of step `index` on the object's image, when the scene gave one.
void ShowStep(engine::GameObject* back, const std::vector<std::string>& pictures, int index) {
    if (back == nullptr) return;
    back->setActive(true);
    auto* image = back->getComponent<engine::Image>();
    // An index outside the list keeps the sprite the image had, though the object is already
    // shown: with 3 pictures, index 3 changes nothing.
    if (image != nullptr && index >= 0 && index < static_cast<int>(pictures.size()))
        image->sprite = pictures[static_cast<std::size_t>(index)];
}

bool MainGame() {
    return GameManager::enumRaceType == ENUM_raceType::central;
}

}  // namespace

void CareerHudManager::Awake() {
    engine::claimSingleton(ins, this);
}

void CareerHudManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void CareerHudManager::OnEnable() {
    UpdateStatsInfo();
}

void CareerHudManager::Start() {
    // The login service is optional; when none is registered the text reads as not logged in.
    const auto* login = world().services().find<engine::SocialLogin>();
    Write(socialLoginText, login != nullptr && login->isLoggedIn() ? kLoggedIn : kTapToLogin);
    SetProfileImage();
    SetProfileFlag();
    SetCountryName();
}

void CareerHudManager::UpdateStatsInfo() {
    // The name "-1" is shown as empty, and the ID line is then just its "UserID: " prefix.
    const std::string name = UserManager::userName == "-1" ? "" : UserManager::userName;
    Write(userName, name);
    // In the event scene the name's whole section goes: the name text's third parent.
    if (!MainGame() && userName != nullptr) {
        engine::GameObject* section = &userName->gameObject();
        // The climb stops early when there are fewer than three parents; section is then null and
        // Show leaves everything visible.
        for (int up = 0; up < 3 && section != nullptr; ++up) section = section->parent();
        Show(section, false);
    }
    Write(userId, "UserID: " + name);
    Write(level, std::to_string(PlayerLevel::Index()));
    const double income = RacePathManager::ins != nullptr ? RacePathManager::ins->incomePerSec : 0;
    Write(earningPerSec, CommonFunctions::GetShowableCoinWithUnit(income));
    Write(totalEarning, CommonFunctions::GetShowableCoinWithUnit(CoinManager::totalCoinEarned));
    // PlayerRank gives 0 without a RankManager. A rank of 0 or less is not written, so the text
    // keeps what it showed before.
    if (const int playerRank = PlayerRank(); playerRank > 0)
        Write(rank, std::to_string(playerRank));
    SetProfileImage();
    SetProfileFlag();
    SetCountryName();
    FillUpgrades();
    // The event scene leaves both sign-in buttons as they are.
    if (MainGame()) FillSignIn();
}

// Both halves work alike: take the current row, or an empty one without its repository, then show
// or hide the step picture and its text together. Hiding matters on a refresh, because an earlier
// one may have shown them.
void CareerHudManager::FillUpgrades() {
    // A step is bought when the current row has its colour; with none the row is all zeros.
    const STRUCT_shopItemProps discount = CarDiscountRepository::ins != nullptr
                                              ? CarDiscountRepository::ins->GetCurrenItem()
                                              : STRUCT_shopItemProps{};
    // The empty row has no colour, so true here also proves that the repository exists; the branch
    // relies on that when it reads discountSprite. The earnings half below depends on the same
    // rule.
    const bool discounted = !discount.hexColor.empty();
    if (discounted) {
        ShowStep(discountBack, CarDiscountRepository::ins->discountSprite, discount.index);
        const std::string off = std::to_string(discount.percentage) + "%  off";
        Write(lastDiscountText, off);
        Write(discountInfoText, "All " + Type + "\r\n" + off);
    } else {
        Show(discountBack, false);
    }
    if (discountInfoText != nullptr) Show(&discountInfoText->gameObject(), discounted);

    const STRUCT_shopItemProps earning = RaceEarningIncreaseRepository::ins != nullptr
                                             ? RaceEarningIncreaseRepository::ins->GetCurrenItem()
                                             : STRUCT_shopItemProps{};
    const bool increased = !earning.hexColor.empty();
    if (increased) {
        ShowStep(earningsBack, RaceEarningIncreaseRepository::ins->earningSprite, earning.index);
        Write(earningInfoText,
              "Race line earning\r\nincrease " + std::to_string(earning.percentage) + "%");
    } else {
        Show(earningsBack, false);
    }
    if (earningInfoText != nullptr) Show(&earningInfoText->gameObject(), increased);
}

void CareerHudManager::FillSignIn() {
    Show(GooglePlaySignIn, true);
    Show(GameCenterSignIn, false);
    const GooglePlayServiceManager* account = GooglePlayServiceManager::ins;
    // The button doubles as the account display: the e-mail address while connected, otherwise the
    // prompt to log in.
    Write(googleButtonText, account != nullptr && account->GetConnectionState()
                                ? account->GetEmailAddress()
                                : kTapToLogin);
}

void CareerHudManager::SetProfileImage() {
    if (profile != nullptr && UserManager::ins != nullptr)
        profile->sprite = UserManager::ins->profileImage;
}

void CareerHudManager::SetProfileFlag() {
    // The sprite lookup needs a CountryRepository instance, while SetCountryName uses only the
    // static lookup, so the name can appear where the flag cannot.
    if (flag == nullptr || UserManager::ins == nullptr || CountryRepository::ins == nullptr) return;
    const STRUCT_Counrty country = CountryRepository::GetCountryByIndex(UserManager::ins->flagId);
    flag->sprite = CountryRepository::ins->GetCountrySprite(country.countryName);
}

void CareerHudManager::SetCountryName() {
    if (UserManager::ins == nullptr) return;
    Write(countryName,
          CountryText(CountryRepository::GetCountryByIndex(UserManager::ins->flagId).countryName));
}

// Replaces a name that contains "abroad", in whatever letter case, by kCountryWord: "Living
// Abroad" is replaced, "France" comes back unchanged. The lowered copy serves the search only.
std::string CareerHudManager::CountryText(const std::string& name) {
    std::string lower = name;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which non-ASCII bytes become where char is signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("abroad") != std::string::npos ? kCountryWord : name;
}

// Switches all three panels on every call, so exactly one is meant to show whatever was open
// before, and plays the click sound even if the tab was already selected.
void CareerHudManager::ShowTab(Tab tab) {
    Show(stats, tab == Tab::stats);
    Show(glory, tab == Tab::glory);
    Show(setting, tab == Tab::setting);
    // The selected tab has one colour for its navigation and title backgrounds; an unselected one
    // has two different colours. The title text is the same in both cases.
    const auto colour = [](Tab own, Tab shown, engine::Image* nav, engine::Image* back,
                           engine::Text* title) {
        Paint(nav, own == shown ? kSelectedTab : kOtherTab);
        Paint(back, own == shown ? kSelectedTab : kOtherTitleBack);
        if (title != nullptr) title->color = kTitleText;
    };
    colour(Tab::stats, tab, StatsNavBackground, statsBackTitle, stateTitle);
    colour(Tab::glory, tab, GloryNavBackground, gloryBackTitle, gloryTitle);
    colour(Tab::setting, tab, SettingNavBackgorund, settingBackTitle, settingTitle);
    if (ClickSoundFxController::ins != nullptr) ClickSoundFxController::ins->playSoundFx();
}

void CareerHudManager::OpenStats() {
    ShowTab(Tab::stats);
    // Changing tabs does not by itself run OnEnable, so without this call income, earnings and
    // rank would stay as they were when the page was enabled.
    UpdateStatsInfo();
}

void CareerHudManager::OpenGlory() {
    ShowTab(Tab::glory);
}

void CareerHudManager::OpenSetting() {
    ShowTab(Tab::setting);
    // An off switch shows as off; an on switch keeps the state it was built in.
    if (!SoundManager::GetMusicState()) Switch(musicSlider, "Off");
    if (!SoundManager::GetSoundState()) Switch(soundSlider, "Off");
}

void CareerHudManager::ChangeMusicState() {
    // The setting goes through static calls, so it changes even without a SoundManager in the
    // scene; then only the muting or playing is left out, and that is logged.
    if (SoundManager::GetMusicState()) {
        Switch(musicSlider, "OnToOff");
        SoundManager::SetMusicState(false, true);
        if (SoundManager::ins != nullptr) SoundManager::ins->MuteMusic();
    } else {
        Switch(musicSlider, "OffToOn");
        SoundManager::SetMusicState(true, true);
        if (SoundManager::ins != nullptr) SoundManager::ins->PlayMusicForBooster();
    }
    if (SoundManager::ins == nullptr) HDebug::Log(kClass, "no SoundManager in the scene");
}

void CareerHudManager::ChangeSoundState() {
    // Read once before the change, since both the animation and the new value derive from the old
    // state.
    const bool on = SoundManager::GetSoundState();
    Switch(soundSlider, on ? "OnToOff" : "OffToOn");
    SoundManager::SetSoundState(!on, true);
    // Sent after the state is set, so a receiver that asks GetSoundState gets the new value.
    world().broadcastMessage(kSoundMessage);
}

void CareerHudManager::ChangeUsername() {
    Write(userName, UserManager::userName);
}

void CareerHudManager::ChangeProfilePicture(const std::string& picture, int id) {
    if (profile != nullptr) profile->sprite = picture;
    if (UserManager::ins != nullptr) UserManager::ins->SetProfileInfo(picture, id);
    // UserManager gets the id as it is, but the server gets one more: picture 0 is sent as avatar
    // 1.
    if (ServerApi* server = ServerApi::ins)
        server->StartRoutine(server->SetAvatar(id + 1));
    else
        HDebug::Log(kClass, "no ServerApi to send the picture");
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseProfileGallery();
}

void CareerHudManager::ChangeProfileFlag(const std::string& picture, int id) {
    // Unlike the picture's id, the raised number is used throughout: id 4 becomes 5 for the
    // country lookup, UserManager and the server alike. SetProfileFlag and SetCountryName look up
    // UserManager's flagId without adding anything.
    const int flagId = id + 1;
    if (flag != nullptr) flag->sprite = picture;
    Write(countryName, CountryText(CountryRepository::GetCountryByIndex(flagId).countryName));
    if (UserManager::ins != nullptr) UserManager::ins->SetFlagInfo(picture, flagId);
    if (ServerApi* server = ServerApi::ins)
        server->StartRoutine(server->SetFlag(flagId));
    else
        HDebug::Log(kClass, "no ServerApi to send the flag");
    ShowNationalityOnLeaderboard(picture);
    if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseFlagGallery();
}

void CareerHudManager::ShowNationalityOnLeaderboard(const std::string& picture) {
    LeaderBoardHudManager* board = LeaderBoardHudManager::ins;
    // The leaderboard has its own image of the player's flag, which the change on this page does
    // not reach.
    if (board != nullptr && board->yourNationality != nullptr)
        board->yourNationality->sprite = picture;
    else
        HDebug::Log(kClass, "no leaderboard in the scene for the player's flag");
}

int CareerHudManager::PlayerRank() {
    return RankManager::ins != nullptr ? RankManager::ins->playerRank : 0;
}
