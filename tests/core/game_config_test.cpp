// The server settings: the configuration request after a first login, applying and saving a
// reply, loading the saved copy, and the instance that outlives scene loads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/device_settings_manager.h"
#include "core/force_reward_queue.h"
#include "core/game_config.h"
#include "core/uplayer_prefs.h"
#include "engine/game_object.h"
#include "engine/screen.h"
#include "tests/support/fake_server_api.h"
#include "tests/support/prefs_scene.h"

namespace {

using K = ENUM_prefsKeys;

class GameConfigTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        // The flag is static and would carry over from one test to the next, so it is cleared both
        // before and after each test.
        GameConfig::GameConfigStartupHandled = false;
        // The fake counts configuration requests and keeps the arguments of the logins, which is
        // how the tests see what GameConfig asked for.
        server = tw.spawn<FakeServerApi>("Server", nullptr);
    }
    void TearDown() override {
        GameConfig::GameConfigStartupHandled = false;
        PrefsSceneTest::TearDown();
    }

    // The stepped frame lets the component's scene start run before the test acts on it.
    GameConfig* Spawn() {
        GameConfig* config = tw.spawn<GameConfig>("GameConfig", nullptr);
        tw.stepFrames(1);
        return config;
    }

    // A reply as the server client hands it over; `change` edits the values first.
    struct Reply {
        // Values such as 900 for bigSaleTime and the 50% message differ from the 300 and 20% that
        // a config holds with nothing saved, so a load that restored nothing would be noticed.
        int offlineEarningState = 2;
        bool memberShipWindow = true;
        bool bigOfferWindow = true;
        int bigSaleTime = 900;
        int videoInShopTime = 450;
        int notificationTime = 240;
        int bonusOffer = 3;
        int offlineBtnType = 2;
        std::string offlineBtnMessage = "+ Extra 50% Offline Earnings";
        bool configStatus = true;
        bool localNotification = true;
        std::vector<std::string> texts{"Come back", "Your cars wait"};
        std::vector<std::string> colors{"#FF0000", "#00FF00"};
        std::string image = "https://example.invalid/n.png";
        bool rewardBoxActive = false;
        bool rewardBoxRnd = true;
        int rewardBoxInterval = 600;
        int rewardBoxStartLevel = 9;
        int carButtonByGem = 1;
        int bigSaleByGem = 1;
        // Zero is told apart from both other outcomes for a banner: 1 at creation with the key
        // absent, and -1 after a load with nothing saved.
        int bannerMain = 0;
        int bannerSub = 0;
        int userHasBanner = 0;
        int interstitial = 0;
        // Zero queues no forced reward, so tests that are not about the queue leave it alone.
        int forceReward = 0;
    };
    // ConfigVariable takes its 25 values by position, and many neighbours share a type, so a
    // swapped pair would still compile. The order here has to follow its parameter list.
    static void Apply(GameConfig& config, const Reply& r) {
        config.ConfigVariable(r.offlineEarningState, r.memberShipWindow, r.bigOfferWindow,
                              r.bigSaleTime, r.videoInShopTime, r.notificationTime, r.bonusOffer,
                              r.offlineBtnType, r.offlineBtnMessage, r.configStatus,
                              r.localNotification, r.texts, r.colors, r.image, r.rewardBoxActive,
                              r.rewardBoxRnd, r.rewardBoxInterval, r.rewardBoxStartLevel,
                              r.carButtonByGem, r.bigSaleByGem, r.bannerMain, r.bannerSub,
                              r.userHasBanner, r.interstitial, r.forceReward);
    }

    FakeServerApi* server = nullptr;
};

TEST_F(GameConfigTest, WithATokenTheSettingsAreAskedAtOnce) {
    UplayerPrefs::SetString(K::Token, "token");
    GameConfig* config = Spawn();
    // The routine runs up to its first wait inside StartRoutine, so the request is already counted
    // without stepping a frame.
    config->StartRoutine(config->LoadConfigFromServer());
    EXPECT_EQ(server->configRequests, 1);
    EXPECT_TRUE(server->logins.empty());
    // Asking is not enough to count as handled: with a token the flag stays false until a reply is
    // applied or the saved copy is loaded.
    EXPECT_FALSE(GameConfig::GameConfigStartupHandled);
}

// Without a token: a login at once, the start-up counts as handled, and the settings are asked at
// the first 5 s look after a token is stored, for 60 s of game time.
TEST_F(GameConfigTest, AfterAFirstLoginTheSettingsWaitForTheToken) {
    struct Case {
        double tokenAt;    // game seconds after the start; negative: never
        double requestAt;  // the look that asks; negative: none
    };
    // Looks fall at 5, 10, 15 s and so on. A token stored at 12 s is seen at 15, one at 4 s at 5
    // and one at 54 s at 55. A token at 56 s has missed the look at 55, and no later one asks.
    for (const Case c : {Case{12, 15}, Case{4, 5}, Case{54, 55}, Case{56, -1}, Case{-1, -1}}) {
        SCOPED_TRACE(c.tokenAt);
        // Removes the token stored by the case before, which would otherwise send this case down
        // the path that asks at once.
        UplayerPrefs::DeleteAll();
        server->configRequests = 0;
        server->logins.clear();
        GameConfig* config = Spawn();
        // The world's clock runs on from case to case, so times are measured from the start of
        // this routine.
        const double start = tw.world.time().time;
        config->StartRoutine(config->LoadConfigFromServer());
        EXPECT_EQ(server->logins, std::vector<std::string>{"-1"});
        EXPECT_TRUE(GameConfig::GameConfigStartupHandled);

        double requestedAt = -1;
        // Running to 70 s goes past the 60 s limit, so a request made too late would be caught
        // too.
        while (tw.world.time().time - start < 70) {
            tw.stepFrames(1);
            const double elapsed = tw.world.time().time - start;
            // The HasKey check stores the token once, at the first frame that reaches tokenAt, and
            // not again in each later frame.
            if (c.tokenAt >= 0 && elapsed >= c.tokenAt && !UplayerPrefs::HasKey(K::Token))
                UplayerPrefs::SetString(K::Token, "token");
            // Keeps the time of the first frame after which a request is seen; later frames leave
            // it as it is.
            if (requestedAt < 0 && server->configRequests > 0) requestedAt = elapsed;
        }
        // The looks must end once the settings were asked: a routine that went on would ask again
        // 5 s later.
        EXPECT_LE(server->configRequests, 1);
        // A request is noticed only at the end of a frame, so its time is compared with a small
        // tolerance.
        if (c.requestAt < 0)
            EXPECT_EQ(requestedAt, -1);
        else
            EXPECT_NEAR(requestedAt, c.requestAt, 0.05);
        // A live instance makes a second GameConfig give way, so this one has to be gone before
        // the next case spawns its own. The frame lets the destruction take effect.
        tw.world.destroy(&config->gameObject());
        tw.stepFrames(1);
    }
}

TEST_F(GameConfigTest, EveryConfigurationWithAForcedRewardQueuesItAgain) {
    GameConfig* config = Spawn();
    Reply reply;
    reply.forceReward = 25;
    Apply(*config, reply);
    // The leading "-1" is the text an absent key reads as; the reward and a separator are appended
    // to it. Parse leaves that first entry out, as the two-reward check below shows.
    EXPECT_EQ(UplayerPrefs::GetString(K::ForceReward), "-1_sep_25_sep_");
    Apply(*config, reply);
    EXPECT_EQ(ForceRewardQueue::Parse(UplayerPrefs::GetString(K::ForceReward)),
              (std::vector<int>{25, 25}));
    // A configuration without a forced reward adds nothing, and it also keeps the rewards that are
    // already waiting.
    reply.forceReward = 0;
    Apply(*config, reply);
    EXPECT_EQ(ForceRewardQueue::Parse(UplayerPrefs::GetString(K::ForceReward)),
              (std::vector<int>{25, 25}));
}

TEST_F(GameConfigTest, NothingSavedSwitchesTheRewardBoxOffAndKeepsTheDefaults) {
    GameConfig* config = Spawn();
    config->LoadConfigGame();
    EXPECT_EQ(config->rewardBoxInterval, GameConfig::kNoRewardBox);
    EXPECT_EQ(config->rewardBoxStartLevel, GameConfig::kNoRewardBox);
    // The load overwrites the banner values set at creation: an absent key gave 1 there and gives
    // -1 here.
    EXPECT_EQ(config->bannerInMain, -1);
    EXPECT_EQ(config->bannerInSub, -1);
    EXPECT_EQ(config->bannerOfUser, -1);
    EXPECT_FALSE(config->rewardBoxIsActive);
    EXPECT_TRUE(config->interstitialBanner);
    EXPECT_EQ(config->bigSaleTime, 300);
    EXPECT_EQ(config->offlineEarningBtnMessage, "+ Extra 20% Offline Earnings");
    EXPECT_TRUE(config->localNotificationText.empty());
    // A load that finds nothing saved still counts as a handled start-up.
    EXPECT_TRUE(GameConfig::GameConfigStartupHandled);
}

TEST_F(GameConfigTest, OnlyAnAppliedReplySwitchesTheInterstitialOff) {
    GameConfig* config = Spawn();
    Apply(*config, Reply{});
    EXPECT_FALSE(config->interstitialBanner);
    EXPECT_EQ(UplayerPrefs::GetInt(K::Interstitial), 0);
    // The stored 0 does not come back: loading the saved copy switches the interstitial on
    // whatever the key holds. That is why the field list of the next test has no entry for it.
    config->LoadConfigGame();
    EXPECT_TRUE(config->interstitialBanner);
}

// A reply applied, then a new instance that loads the saved copy, gives every persisted value
// back.
TEST_F(GameConfigTest, TheSavedCopyGivesEachPersistedValueBack) {
    GameConfig* first = Spawn();
    const Reply reply;
    Apply(*first, reply);
    EXPECT_TRUE(GameConfig::GameConfigStartupHandled);
    // The first instance must be gone before the second is spawned, or the second would give way
    // to it and the load would not be tested on a fresh object.
    tw.world.destroy(&first->gameObject());
    tw.stepFrames(1);
    // Applying the reply has set the flag, so it is cleared here to let the last check prove that
    // the load sets it by itself.
    GameConfig::GameConfigStartupHandled = false;

    GameConfig* config = Spawn();
    config->LoadConfigGame();
    struct Field {
        const char* name;
        std::function<bool(const GameConfig&)> holdsReply;
    };
    // Members tested without a comparison are those for which the reply holds true or 1. The
    // reply's offlineEarningState, configStatus, interstitial and forceReward are not in this
    // list.
    const std::vector<Field> fields = {
        {"membershipBeforeOfflineEarning",
         [&](auto& c) { return c.membershipBeforeOfflineEarning; }},
        {"bigOffer", [&](auto& c) { return c.bigOffer; }},
        {"bigSaleTime", [&](auto& c) { return c.bigSaleTime == reply.bigSaleTime; }},
        {"videoInShopTime", [&](auto& c) { return c.videoInShopTime == reply.videoInShopTime; }},
        {"notificationFireTime",
         [&](auto& c) { return c.notificationFireTime == reply.notificationTime; }},
        {"bonusOffer", [&](auto& c) { return c.bonusOffer == reply.bonusOffer; }},
        {"offlineEarningBtnType",
         [&](auto& c) { return c.offlineEarningBtnType == reply.offlineBtnType; }},
        {"offlineEarningBtnMessage",
         [&](auto& c) { return c.offlineEarningBtnMessage == reply.offlineBtnMessage; }},
        {"localCustomNotification", [&](auto& c) { return c.localCustomNotification; }},
        {"localNotificationText", [&](auto& c) { return c.localNotificationText == reply.texts; }},
        {"localNotificationColor",
         [&](auto& c) { return c.localNotificationColor == reply.colors; }},
        {"localNotificationImage",
         [&](auto& c) { return c.localNotificationImage == reply.image; }},
        {"rewardBoxIsActive",
         [&](auto& c) { return c.rewardBoxIsActive == reply.rewardBoxActive; }},
        {"rewardBoxIsRnd", [&](auto& c) { return c.rewardBoxIsRnd == reply.rewardBoxRnd; }},
        {"rewardBoxInterval",
         [&](auto& c) { return c.rewardBoxInterval == reply.rewardBoxInterval; }},
        {"rewardBoxStartLevel",
         [&](auto& c) { return c.rewardBoxStartLevel == reply.rewardBoxStartLevel; }},
        {"isGetCarbuttonByGem", [&](auto& c) { return c.isGetCarbuttonByGem; }},
        {"isBigSaleByGem", [&](auto& c) { return c.isBigSaleByGem; }},
        {"bannerInMain", [&](auto& c) { return c.bannerInMain == reply.bannerMain; }},
        {"bannerInSub", [&](auto& c) { return c.bannerInSub == reply.bannerSub; }},
        {"bannerOfUser", [&](auto& c) { return c.bannerOfUser == reply.userHasBanner; }},
    };
    // The name in the message tells which field was lost, and the loop goes on to check the
    // others.
    for (const Field& f : fields) EXPECT_TRUE(f.holdsReply(*config)) << f.name;
    EXPECT_TRUE(GameConfig::GameConfigStartupHandled);
}

// The creation reads the banner keys (on when absent) and the scene start stores the
// interstitial as on; the instance survives a reload and a second one gives way.
TEST_F(GameConfigTest, TheInstanceSurvivesASceneLoadAndReadsTheBannerKeys) {
    // Only the sub banner's key is stored, so the main and user banners show the absent case and
    // this one shows that a stored 0 is respected.
    UplayerPrefs::SetInt(K::BannerSub, 0);
    UplayerPrefs::SetInt(K::Interstitial, 0);
    int builds = 0;
    // Each load of this scene creates a GameConfig of its own, so the second load produces the
    // duplicate that has to give way.
    tw.world.scenes().registerScene("configScene", 1, [&builds](engine::World& w) {
        ++builds;
        w.createObject("GameConfig")->addComponent<GameConfig>();
    });
    tw.world.scenes().loadScene("configScene");
    tw.stepFrames(1);
    GameConfig* config = GameConfig::Ins;
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->bannerInMain, 1);
    EXPECT_EQ(config->bannerInSub, 0);
    EXPECT_EQ(config->bannerOfUser, 1);
    EXPECT_EQ(UplayerPrefs::GetInt(K::Interstitial), 1);
    // This value is set on the object only and not saved, so finding it after the reload proves
    // that the same object lived on.
    config->bigSaleTime = 1234;  // as a configuration applied in the splash

    tw.world.scenes().loadScene("configScene");
    // The extra frame leaves time for the second copy to be removed before the roots are counted.
    tw.stepFrames(2);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(GameConfig::Ins, config);
    EXPECT_EQ(GameConfig::Ins->bigSaleTime, 1234);
    int copies = 0;
    // An object marked destroyed may still be listed among the roots, so it is left out of the
    // count.
    for (const auto& root : tw.world.roots())
        copies += root->getComponent<GameConfig>() != nullptr && !root->isDestroyed();
    EXPECT_EQ(copies, 1);
}

TEST(DeviceSettingsManagerTest, APhoneIsTallerThan1Point8) {
    struct Case {
        int width, height;
        ENUM_Device_Type type;
    };
    // The ratio is height / width: 2160 / 1080 = 2.0 is a phone, 1920 / 1080 is about 1.78 and a
    // tablet. 1800 / 1000 is exactly 1.8 and still a tablet, so the limit itself is excluded. A
    // width of 0 gives a tablet too.
    for (const Case c :
         {Case{1080, 1920, ENUM_Device_Type::Tablet}, Case{1080, 2160, ENUM_Device_Type::Phone},
          Case{1000, 1800, ENUM_Device_Type::Tablet}, Case{1536, 2048, ENUM_Device_Type::Tablet},
          Case{0, 1920, ENUM_Device_Type::Tablet}}) {
        EXPECT_EQ(DeviceSettingsManager::GetDeviceType(c.width, c.height), c.type)
            << c.width << " x " << c.height;
    }
    TestWorld tw;
    // The overload without arguments takes its size from the world's Screen. Only the height is
    // changed; the width keeps the value the screen starts with.
    engine::Screen::of(tw.world).height = 2160;
    EXPECT_EQ(DeviceSettingsManager::GetDeviceType(), ENUM_Device_Type::Phone);
}

}  // namespace
