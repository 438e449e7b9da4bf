/*
 * Keeps the server's settings in fields and copies them to and from the preference store.
 * LoadConfigFromServer makes sure of a token and then has ServerApi request the configuration;
 * ConfigVariable puts a configuration's values into the fields and can hand them to
 * SaveConfigGame, while LoadConfigGame fills the fields from an earlier save.
 * GameConfigStartupHandled is set by applying, by loading and by the login path; with a token
 * already stored, LoadConfigFromServer itself leaves it alone.
 */
#include "core/game_config.h"

#include "core/h_debug.h"
#include "core/stored_text.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "engine/singleton.h"
#include "engine/world.h"
#include "online/server_api.h"

namespace {

constexpr const char* kClass = "GameConfig";
using K = ENUM_prefsKeys;

// A stored int, or `absent` when the key reads as absent.
int StoredOr(K key, int absent) {
    // A key that really holds kAbsentInt cannot be told from a missing one; both give `absent`.
    const int value = UplayerPrefs::GetInt(key);
    return value == UplayerPrefs::kAbsentInt ? absent : value;
}

// A stored JSON list of texts; none when the key is absent or does not hold one.
std::optional<std::vector<std::string>> StoredTexts(K key) {
    const std::string text = UplayerPrefs::GetString(key);
    if (text == UplayerPrefs::kAbsentText) return std::nullopt;
    const auto parsed = StoredText::ParseJson(PrefsKeyName(key), text, kClass);
    if (!parsed) return std::nullopt;
    // Valid JSON of another shape, such as an object or a number, is refused here, so the caller
    // keeps the list it had.
    if (!parsed->is_array()) {
        HDebug::Log(kClass, "stored " + std::string(PrefsKeyName(key)) + " (" +
                                StoredText::Preview(text) + ") is not a list; left as it is");
        return std::nullopt;
    }
    std::vector<std::string> texts;
    // Elements that are not texts are dropped without a log, so ["a", 3, "b"] gives two texts and
    // "b" moves up to position 1.
    for (const auto& item : *parsed)
        if (item.is_string()) texts.push_back(item.get<std::string>());
    return texts;
}

// Flags are stored as 1 or 0 and LoadConfigGame tests them for 1, so a missing key reads as off.
void SetFlag(K key, bool on) {
    UplayerPrefs::SetInt(key, on ? 1 : 0);
}

}  // namespace

void GameConfig::Awake() {
    // A copy that fails to claim the role stops here, before it marks its object persistent or
    // reads a key.
    if (!engine::claimSingleton(Ins, this)) return;
    if (gameObject().parent() == nullptr) world().dontDestroyOnLoad(&gameObject());
    // StoredOr makes a missing banner key count as 1 here, whereas LoadConfigGame reads the same
    // keys raw and takes over the absent value.
    bannerInMain = StoredOr(K::BannerMain, 1);
    bannerInSub = StoredOr(K::BannerSub, 1);
    bannerOfUser = StoredOr(K::BannerUser, 1);
    interstitialBanner = true;
}

void GameConfig::Start() {
    // This overwrites whatever SaveConfigGame stored, so a saved 0 does not outlast the next
    // Start.
    UplayerPrefs::SetInt(K::Interstitial, 1);
    // Start has to run before a configuration is applied or loaded, or the lists that came with it
    // would be emptied here.
    localNotificationText.clear();
    localNotificationColor.clear();
}

void GameConfig::OnDestroy() {
    engine::releaseSingleton(Ins, this);
}

// Tests presence only: any text other than the absent marker counts as a token, whatever it
// contains.
bool GameConfig::TokenStored() {
    return UplayerPrefs::GetString(K::Token) != UplayerPrefs::kAbsentText;
}

// The request runs as a routine of the ServerApi object, not of this one. Without a ServerApi it
// is only logged, and GameConfigStartupHandled stays as it was.
void GameConfig::StartConfigGame() {
    if (ServerApi* server = ServerApi::ins)
        server->StartRoutine(server->ConfigGame());
    else
        HDebug::Log(kClass, "ServerApi::ConfigGame: no ServerApi in the scene");
}

engine::Routine GameConfig::LoadConfigFromServer() {
    if (TokenStored()) {
        StartConfigGame();
        co_return;
    }
    if (ServerApi* server = ServerApi::ins)
        server->StartRoutine(server->Authenticate("-1"));
    else
        HDebug::Log(kClass, "ServerApi::Authenticate: no ServerApi in the scene");
    // Set without waiting for the login's outcome, and even when no ServerApi exists, so the
    // splash is not held up while the looks below go on.
    GameConfigStartupHandled = true;
    // The looks at 5, 10, ... 55 s; the one that would come at 60 s has no time left. Counted,
    // not measured, so that frame rounding cannot add or drop the last look.
    for (int look = 1; look * kTokenPollSeconds < kTokenWaitSeconds; ++look) {
        co_await engine::wait::seconds(kTokenPollSeconds);
        // The first look that finds a token ends the routine, so one run asks for the
        // configuration at most once. If none turns up, the routine ends after the last look
        // without a request or a log.
        if (TokenStored()) {
            StartConfigGame();
            co_return;
        }
    }
}

void GameConfig::ConfigVariable(
    int offlineEarningState, bool memberShipWindowState, bool bigOfferWindowStatus,
    int bigSaleTimeValue, int videoInShopTimeValue, int notificationTime, int bonusOfferValue,
    int offlineBtnType, const std::string& offlineBtnMessage, bool configStatus,
    bool localNotification, const std::vector<std::string>& notificationText,
    const std::vector<std::string>& notificationColor, const std::string& notificationImage,
    bool rewardBoxActive, bool rewardBoxRnd, int rewardBoxIntervalValue,
    int rewardBoxStartLevelValue, int carButtonByGem, int bigSaleByGem, int bannerMain,
    int bannerSub, int userHasBanner, int InterstitialAdState, int forceRewardValue) {
    membershipBeforeOfflineEarning = memberShipWindowState;
    offlineEarningCoinOrVideo = offlineEarningState;
    bigOffer = bigOfferWindowStatus;
    bigSaleTime = bigSaleTimeValue;
    videoInShopTime = videoInShopTimeValue;
    notificationFireTime = notificationTime;
    bonusOffer = bonusOfferValue;
    offlineEarningBtnType = offlineBtnType;
    offlineEarningBtnMessage = offlineBtnMessage;
    localCustomNotification = localNotification;
    localNotificationText = notificationText;
    localNotificationColor = notificationColor;
    localNotificationImage = notificationImage;
    rewardBoxIsActive = rewardBoxActive;
    rewardBoxIsRnd = rewardBoxRnd;
    rewardBoxInterval = rewardBoxIntervalValue;
    rewardBoxStartLevel = rewardBoxStartLevelValue;
    // Only exactly 1 turns the two gem switches on, while the interstitial switch takes any state
    // above 0: a 2 means off here and on there.
    isGetCarbuttonByGem = carButtonByGem == 1;
    bannerInMain = bannerMain;
    bannerInSub = bannerSub;
    bannerOfUser = userHasBanner;
    // When saved, 50 on an absent key becomes "-1_sep_50_sep_"; a further 20 makes it
    // "-1_sep_50_sep__sep_20_sep_". ForceRewardQueue::Parse skips the "-1" and the empty pieces
    // and returns 50 and 20.
    forceReward = forceRewardValue;
    interstitialBanner = InterstitialAdState > 0;
    isBigSaleByGem = bigSaleByGem == 1;
    GameConfigStartupHandled = true;
    // Saving comes last because SaveConfigGame writes the fields, not the arguments. Without
    // configStatus the values apply in memory only.
    if (configStatus) SaveConfigGame();
}

void GameConfig::SaveConfigGame() {
    // This key doubles as the mark of a saved configuration: LoadConfigGame restores the timings,
    // offers and notification settings only when it is above 0.
    UplayerPrefs::SetInt(K::BigSaleTime, bigSaleTime);
    UplayerPrefs::SetInt(K::VideoInShopTime, videoInShopTime);
    UplayerPrefs::SetInt(K::NotificationFireTime, notificationFireTime);
    SetFlag(K::MembershipPageStatus, membershipBeforeOfflineEarning);
    SetFlag(K::BigOfferStatus, bigOffer);
    SetFlag(K::LocalNotification, localCustomNotification);
    UplayerPrefs::SetInt(K::BonusOffer, bonusOffer);
    UplayerPrefs::SetInt(K::OfflineEarningBtnType, offlineEarningBtnType);
    UplayerPrefs::SetString(K::OfflineEarningBtnMessage, offlineEarningBtnMessage);
    SetFlag(K::RewardBoxIsActive, rewardBoxIsActive);
    SetFlag(K::RewardBoxIsRnd, rewardBoxIsRnd);
    UplayerPrefs::SetInt(K::RewardBoxInterval, rewardBoxInterval);
    UplayerPrefs::SetInt(K::RewardBoxStartLevel, rewardBoxStartLevel);
    SetFlag(K::IsGetCarbuttonByGem, isGetCarbuttonByGem);
    SetFlag(K::IsBigSaleByGem, isBigSaleByGem);
    UplayerPrefs::SetInt(K::BannerMain, bannerInMain);
    UplayerPrefs::SetInt(K::BannerSub, bannerInSub);
    UplayerPrefs::SetInt(K::BannerUser, bannerOfUser);
    SetFlag(K::Interstitial, interstitialBanner);
    // Every configuration that carries a forced reward queues it once more; the queue's reader
    // skips the "-1" an absent key leaves in front.
    if (forceReward > 0)
        UplayerPrefs::SetString(K::ForceReward, UplayerPrefs::GetString(K::ForceReward) + "_sep_" +
                                                    std::to_string(forceReward) + "_sep_");
    // Empty lists and an empty image are not written, so the stored ones from an earlier
    // configuration stay and come back with the next LoadConfigGame.
    if (!localNotificationText.empty())
        UplayerPrefs::SetString(K::LocalNotificationText,
                                nlohmann::ordered_json(localNotificationText).dump());
    if (!localNotificationColor.empty())
        UplayerPrefs::SetString(K::LocalNotificationColor,
                                nlohmann::ordered_json(localNotificationColor).dump());
    if (!localNotificationImage.empty())
        UplayerPrefs::SetString(K::LocalNotificationImageUrl, localNotificationImage);
}

void GameConfig::LoadConfigGame() {
    // An absent key does not equal 1, so with nothing saved the box is switched off even though
    // the field starts as true.
    rewardBoxIsActive = UplayerPrefs::GetInt(K::RewardBoxIsActive) == 1;
    rewardBoxIsRnd = UplayerPrefs::GetInt(K::RewardBoxIsRnd) == 1;
    isGetCarbuttonByGem = UplayerPrefs::GetInt(K::IsGetCarbuttonByGem) == 1;
    isBigSaleByGem = UplayerPrefs::GetInt(K::IsBigSaleByGem) == 1;
    rewardBoxInterval = StoredOr(K::RewardBoxInterval, kNoRewardBox);
    rewardBoxStartLevel = StoredOr(K::RewardBoxStartLevel, kNoRewardBox);
    bannerInMain = UplayerPrefs::GetInt(K::BannerMain);
    bannerInSub = UplayerPrefs::GetInt(K::BannerSub);
    bannerOfUser = UplayerPrefs::GetInt(K::BannerUser);
    interstitialBanner = true;
    // A saved configuration always holds a big-sale time above 0.
    if (UplayerPrefs::GetInt(K::BigSaleTime) > 0) {
        // These fields are touched only when a configuration was saved; otherwise they keep their
        // present values, such as the initial 300 s.
        bigSaleTime = UplayerPrefs::GetInt(K::BigSaleTime);
        videoInShopTime = UplayerPrefs::GetInt(K::VideoInShopTime);
        notificationFireTime = UplayerPrefs::GetInt(K::NotificationFireTime);
        bonusOffer = UplayerPrefs::GetInt(K::BonusOffer);
        offlineEarningBtnType = UplayerPrefs::GetInt(K::OfflineEarningBtnType);
        offlineEarningBtnMessage = UplayerPrefs::GetString(K::OfflineEarningBtnMessage);
        // A list that is absent or cannot be used leaves the field unchanged instead of emptying
        // it.
        if (auto texts = StoredTexts(K::LocalNotificationText)) localNotificationText = *texts;
        if (auto colors = StoredTexts(K::LocalNotificationColor)) localNotificationColor = *colors;
        const std::string image = UplayerPrefs::GetString(K::LocalNotificationImageUrl);
        if (image != UplayerPrefs::kAbsentText) localNotificationImage = image;
        // Only ever switched on here.
        if (UplayerPrefs::GetInt(K::MembershipPageStatus) == 1)
            membershipBeforeOfflineEarning = true;
        if (UplayerPrefs::GetInt(K::BigOfferStatus) == 1) bigOffer = true;
        if (UplayerPrefs::GetInt(K::LocalNotification) == 1) localCustomNotification = true;
    }
    // Set even when nothing was saved, so a start without a server can go on with the values now
    // in the fields.
    GameConfigStartupHandled = true;
}
