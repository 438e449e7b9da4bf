/*
 * Exercises the career page inside the whole main scene: flag and country, statistics, tabs, the
 * music and sound switches, and the change of username. Fakes for the server, the social login and
 * the audio output are in place before the scene loads, so its start-up already talks to them. A
 * test calls Load, then OpenPage, and only then uses Page. The fake server records requests, and a
 * test plays the answer by calling the recorded callback, which lets it choose when the answer
 * arrives. Choices are checked on the page as well as in the stored preferences.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boosters/speed_booster_manager.h"
#include "core/car_discount_repository.h"
#include "core/country_repository.h"
#include "core/main_scene.h"
#include "core/race_earning_increase_repository.h"
#include "core/uplayer_prefs.h"
#include "core/user_manager.h"
#include "engine/animator.h"
#include "engine/audio_output.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/input_field.h"
#include "engine/log.h"
#include "engine/text.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/career_hud_manager.h"
#include "hud/career_page_builder.h"
#include "hud/effects_scene_builder.h"
#include "hud/flag_controller.h"
#include "hud/flag_gallery_gui_controller.h"
#include "hud/game_hud_controller.h"
#include "hud/hud_evenet_handler.h"
#include "hud/glory_hud_manager.h"
#include "hud/profile_flag_manager.h"
#include "hud/rank_manager.h"
#include "hud/restore_page_builder.h"
#include "hud/sound_manager.h"
#include "hud/username_hud_manager.h"
#include "online/web_request.h"
#include "tests/support/fake_server_api.h"
#include "tests/support/fake_social_login.h"
#include "tests/support/prefs_scene.h"

namespace {

// The whole main scene of a first start with a recording server in front of it and the sounds
// on a recording output.
class CareerPageTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        // Sounds have to be unmuted for tracks to reach the recording output.
        SoundManager::muteMusic = false;
        SoundManager::muteSoundFx = false;
        // The fakes are provided before the scene is loaded, so scene objects that look for a
        // service at start-up find these.
        tw.world.services().provide<engine::AudioOutput>(output);
        tw.world.services().provide<engine::SocialLogin>(social);
        server = tw.spawn<FakeServerApi>("Server", nullptr);
    }
    // These statics outlive the test, so they are put back by hand; otherwise a name or a sound
    // setting would leak into the next one.
    void TearDown() override {
        SoundManager::muteMusic = false;
        SoundManager::muteSoundFx = true;
        UserManager::userName = UserManager::kNoName;
        PrefsSceneTest::TearDown();
    }
    void Load() {
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        // The loaded lot marks the end of start-up; before that, managers the tests use might not
        // be ready.
        ASSERT_TRUE(tw.runUntil(1, [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar;
        }));
    }
    void OpenPage() {
        HudEvenetHandler::ins->OpenUserInfoWindow();
        tw.stepFrames(1);
        // Page dereferences this instance unchecked, so OpenPage has to come before any use of
        // Page.
        ASSERT_NE(CareerHudManager::ins, nullptr);
    }
    static CareerHudManager& Page() { return *CareerHudManager::ins; }
    // The flag item at gallery position `position`, scrolling the open gallery down to it.
    FlagController* FlagItem(int position) {
        auto* view = HudEvenetHandler::ins->flagGallery->getComponent<FlagGalleryGuiController>();
        // The gallery adds its items as it is scrolled, so each pass searches what is there and
        // then scrolls to the bottom for more. Ten passes bound the search, and a position not
        // found gives null.
        for (int page = 0; page < 10; ++page) {
            for (const auto& child : ProfileFlagManager::ins->content->children()) {
                auto* item = child->getComponent<FlagController>();
                // Destroyed children can still be listed, for instance after the gallery was
                // opened before, and picking one would act on a dead item.
                if (!child->isDestroyed() && item && item->id == position) return item;
            }
            view->ScrollbarCallBack(0);
        }
        return nullptr;
    }
    bool Playing(const std::string& track) const {
        // Only a looping sound that has not been stopped counts, so one-shot effects and earlier
        // runs of a track are ignored.
        for (const auto& sound : output->played)
            if (sound.clip == track && sound.loop && !sound.stopped) return true;
        return false;
    }

    std::shared_ptr<engine::RecordingAudioOutput> output =
        std::make_shared<engine::RecordingAudioOutput>();
    std::shared_ptr<FakeSocialLogin> social = std::make_shared<FakeSocialLogin>();
    FakeServerApi* server = nullptr;
};

TEST_F(CareerPageTest, AFirstStartTakesTheNeutralFlagThenTheServersLocationByRow) {
    Load();
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::FlagId), "280");
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::IsUserSetFlag), "FALSE");
    // Start-up sends one rank request, and its answer is held back. The neutral flag 280 is
    // therefore in place before the server has said anything.
    ASSERT_EQ(server->rankRequests.size(), 1u);
    EXPECT_EQ(UserManager::ins->flagId, 280);

    // The row is looked up by name, so the test does not depend on the order of the country table.
    const int france = CountryRepository::GetRowNumberByName("France");
    ASSERT_GT(france, 0);
    // The location comes in capitals, yet it has to match the row named France.
    server->rankRequests[0]({{"rank", "4"}, {"location", "FRANCE"}});
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::FlagId), france);
    EXPECT_EQ(UserManager::ins->flagId, france);
    EXPECT_EQ(UserManager::ins->profileFlag, "Flags/fr");
    OpenPage();
    EXPECT_EQ(Page().flag->sprite, "Flags/fr");
    EXPECT_EQ(Page().countryName->text, "France");
}

TEST_F(CareerPageTest, ANeutralStartShowsCountryAndAnUnknownLocationChangesNothing) {
    // Set before loading, so the scene starts with the player already logged in.
    social->loggedIn = true;
    Load();
    // The same recorded callback is answered twice, once with a placeholder and once with a name
    // that is in no row. Neither may replace the neutral flag.
    for (const char* location : {"N/A", "Atlantis"})
        server->rankRequests[0]({{"rank", "0"}, {"location", location}});
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::FlagId), "280");
    OpenPage();
    EXPECT_EQ(Page().countryName->text, "Country");
    EXPECT_EQ(Page().flag->sprite, "Flags/abr");
    EXPECT_EQ(Page().socialLoginText->text, "Logged In");
    EXPECT_EQ(Page().googleButtonText->text, "Tap to Login");
}

// Position 12 is row 13; a position past the unknown flag still shows its own row's flag; from
// the first pick on the server's location no longer moves the flag.
TEST_F(CareerPageTest, APickedFlagIsTheRowOfItsPositionAndOutlastsTheServer) {
    Load();
    OpenPage();
    HudEvenetHandler::ins->OpenFlagGallery();
    tw.stepFrames(2);
    // Positions count from 0 and rows from 1, so position 12 stands for row 13, 200 for 201 and
    // 283 for 284.
    FlagController* twelve = FlagItem(12);
    ASSERT_NE(twelve, nullptr);
    twelve->ChangeFlagPicture();
    EXPECT_EQ(UserManager::ins->flagId, 13);
    ASSERT_EQ(server->locations.size(), 1u);
    EXPECT_EQ(server->locations[0], CountryRepository::GetCountryByIndex(13).countryName);
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::IsUserSetFlag), "TRUE");
    EXPECT_FALSE(HudEvenetHandler::ins->flagGallery->activeSelf());

    // The start-up request is answered only now, after the pick. Since the flag is marked as set
    // by the user, the location France must not overwrite row 13.
    server->rankRequests[0]({{"rank", "4"}, {"location", "France"}});
    EXPECT_EQ(UserManager::ins->flagId, 13);

    HudEvenetHandler::ins->OpenFlagGallery();
    tw.stepFrames(2);
    FlagController* late = FlagItem(200);
    ASSERT_NE(late, nullptr);
    late->ChangeFlagPicture();
    const STRUCT_Counrty row = CountryRepository::GetCountryByIndex(201);
    EXPECT_EQ(UserManager::ins->flagId, 201);
    // The picture is found through the row's countryIndex, which is separate from the row number
    // kept in flagId.
    EXPECT_EQ(Page().flag->sprite, CountryRepository::sprites[row.countryIndex]);
    EXPECT_EQ(Page().countryName->text, row.countryName);
    // The last row survives a save and the next scene's load.
    HudEvenetHandler::ins->OpenFlagGallery();
    tw.stepFrames(2);
    FlagController* last = FlagItem(283);
    ASSERT_NE(last, nullptr);
    last->ChangeFlagPicture();
    EXPECT_EQ(UserManager::ins->flagId, 284);
    UserManager::ins->SaveUserNameAndProfileId();
    tw.world.scenes().loadScene(MainScene::kName);
    // The new scene has its own UserManager, so the instance is looked up on each check and may be
    // null for a while.
    ASSERT_TRUE(tw.runUntil(5, [] {
        return UserManager::ins != nullptr && UserManager::ins->flagId == 284;
    }));
}

// The statistics of one table: a bought step shows its line, none hides it; a rank of 0 leaves
// the rank text.
TEST_F(CareerPageTest, TheStatisticsShowTheBoughtStepsAndOnlyAKnownRank) {
    Load();
    // The scene's own ladders (the upgrade tab reads them too).
    auto* discounts = CarDiscountRepository::ins;
    auto* earnings = RaceEarningIncreaseRepository::ins;
    ASSERT_NE(discounts, nullptr);
    ASSERT_NE(earnings, nullptr);
    OpenPage();
    const std::string rankBefore = Page().rank->text;
    EXPECT_FALSE(Page().discountBack->activeSelf());
    EXPECT_FALSE(Page().discountInfoText->gameObject().activeSelf());
    EXPECT_FALSE(Page().earningsBack->activeSelf());
    EXPECT_FALSE(Page().earningInfoText->gameObject().activeSelf());
    EXPECT_EQ(Page().rank->text, rankBefore);

    // The steps 5, 15 and 25 are bought in turn, and the page shows 25%, not their sum of 45%. The
    // earnings likewise show 40%, not 75%.
    for (auto step : {ENUM_carDiscount::i_5, ENUM_carDiscount::i_15, ENUM_carDiscount::i_25})
        discounts->OwnItem(step);
    for (auto step : {ENUM_raceEarningPercentages::i_5, ENUM_raceEarningPercentages::i_10,
                      ENUM_raceEarningPercentages::i_20, ENUM_raceEarningPercentages::i_40})
        earnings->OwnItem(step);
    ASSERT_NE(RankManager::ins, nullptr);
    RankManager::ins->playerRank = 0;
    // The page was opened before the steps were bought, so the statistics have to be opened again
    // to show them.
    Page().OpenStats();
    EXPECT_EQ(Page().rank->text, rankBefore) << "no rank known: the text stays";
    RankManager::ins->playerRank = 7;
    Page().OpenStats();
    EXPECT_EQ(Page().rank->text, "7");
    EXPECT_TRUE(Page().discountBack->activeSelf());
    EXPECT_EQ(Page().lastDiscountText->text, "25%  off");
    // The comparison is exact, including the carriage return and the two spaces before "off".
    EXPECT_EQ(Page().discountInfoText->text, "All Cars\r\n25%  off");
    EXPECT_TRUE(Page().earningsBack->activeSelf());
    EXPECT_EQ(Page().earningInfoText->text, "Race line earning\r\nincrease 40%");
    EXPECT_EQ(Page().level->text, "1");
}

// The word counts in any case and also inside a longer text, as xABROADx shows. Other names come
// back unchanged, and an empty name stays empty. The function is static, so no scene is needed.
TEST(CareerCountryText, AbroadInAnyCaseReadsCountry) {
    const std::pair<const char*, const char*> cases[] = {
        {"Abroad", "Country"}, {"xABROADx", "Country"}, {"France", "France"}, {"", ""}};
    for (const auto& [name, shown] : cases) EXPECT_EQ(CareerHudManager::CountryText(name), shown);
}

TEST_F(CareerPageTest, EachTabShowsItsBodyInTheSelectedColours) {
    Load();
    OpenPage();
    const auto selected = [](const engine::Image* nav, const engine::Image* back) {
        return nav->color == CareerHudManager::kSelectedTab &&
               back->color == CareerHudManager::kSelectedTab;
    };
    // A selected tab uses one colour for both images, while an unselected one has separate colours
    // for its navigation button and its title background.
    const auto other = [](const engine::Image* nav, const engine::Image* back) {
        return nav->color == CareerHudManager::kOtherTab &&
               back->color == CareerHudManager::kOtherTitleBack;
    };
    Page().OpenGlory();
    EXPECT_TRUE(Page().glory->activeSelf());
    EXPECT_NE(Page().glory->getComponentInChildren<GloryHudManager>(), nullptr);
    EXPECT_FALSE(Page().stats->activeSelf());
    EXPECT_FALSE(Page().setting->activeSelf());
    EXPECT_TRUE(selected(Page().GloryNavBackground, Page().gloryBackTitle));
    EXPECT_TRUE(other(Page().StatsNavBackground, Page().statsBackTitle));
    EXPECT_TRUE(other(Page().SettingNavBackgorund, Page().settingBackTitle));
    // Opened after Glory, so the test also sees Glory's colours fall back to the unselected ones.
    Page().OpenSetting();
    EXPECT_TRUE(Page().setting->activeSelf());
    EXPECT_TRUE(selected(Page().SettingNavBackgorund, Page().settingBackTitle));
    EXPECT_TRUE(other(Page().GloryNavBackground, Page().gloryBackTitle));
    EXPECT_NE(tw.findByName(RestorePageBuilder::kRestoreButton), nullptr) << "restore sits in settings";
}

// Music off and on again while the speed booster runs plays its track; on to off stops the
// music and stores 0. The sound switch stores its state and tells every object, children too.
TEST_F(CareerPageTest, TheSwitchesStoreTheirStateAndTellTheScene) {
    Load();
    OpenPage();
    Page().OpenSetting();
    // Music is on after a first start, so this first call switches it off.
    Page().ChangeMusicState();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::MusicState), 0);
    EXPECT_FALSE(Playing(EffectsSceneBuilder::kMusicTrack0));
    EXPECT_TRUE(Page().musicSlider->isInState("OnToOff"));
    ASSERT_NE(SpeedBoosterManager::ins, nullptr);
    // The remaining booster time decides which track starts, so it has to be set before the music
    // is switched on again.
    SpeedBoosterManager::ins->remainingTime = 100;
    Page().ChangeMusicState();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::MusicState), 1);
    EXPECT_TRUE(Playing(EffectsSceneBuilder::kMusicTrack1));

    auto record = std::make_shared<std::vector<std::string>>();
    engine::GameObject* parent = tw.world.createObject("Parent");
    // The probe sits on a child, so it hears the message only if the call reaches below the
    // top-level objects. Frame recording is off to keep the record down to messages.
    tw.world.createObject("Child", parent)->addComponent<Probe>(record, "child")->recordFrames =
        false;
    Page().ChangeSoundState();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::SoundState), 0);
    // Searched for instead of compared whole, because the probe may also have recorded other
    // calls.
    EXPECT_NE(std::find(record->begin(), record->end(), "child.OnChangeSoundState"),
              record->end());
}

// An empty name is not sent; only letters and digits, 15 of them, can be typed; with the gate
// closed the player is told at once and the loading mark goes.
TEST_F(CareerPageTest, TheNameWindowSendsOnlyATypedNameThroughAnOpenGate) {
    // The request gate has to be there before the name window is used; with its timer status set
    // and no timeout it lets requests through.
    auto* gate = tw.spawn<WebRequest>("WebRequest", nullptr);
    gate->timerStatus = true;
    Load();
    OpenPage();
    HudEvenetHandler::ins->OpenChangeUsernameWindow();
    tw.stepFrames(1);
    UsernameHudManager& names = *UsernameHudManager::ins;
    EXPECT_FALSE(names.continueBtn->interactable);
    names.username->setText("");
    // Called directly although the continue button is disabled, so the check for an empty name has
    // to be in the handler as well.
    names.ChangeUsernameButton();
    EXPECT_TRUE(server->nameChanges.empty());

    // Typed text goes to the focused field, so without this the typing would not reach the name.
    names.username->focus();
    engine::Input::of(tw.world).typeText("a-b");
    EXPECT_EQ(names.username->text(), "ab");
    EXPECT_TRUE(names.continueBtn->interactable);
    // Two letters are already in the field and 17 more are typed; of these 19 only the first 15, a
    // to o, are kept.
    engine::Input::of(tw.world).typeText("cdefghijklmnopqrs");
    EXPECT_EQ(names.username->text(), "abcdefghijklmno");
    names.ChangeUsernameButton();
    ASSERT_EQ(server->nameChanges, (std::vector<std::string>{"abcdefghijklmno"}));
    EXPECT_TRUE(names.loading->activeSelf());

    // The timeout closes the gate. The name is still valid, so the count staying at 1 shows that
    // the gate alone stopped the second request.
    gate->timeOutFlag = true;
    names.ChangeUsernameButton();
    EXPECT_EQ(server->nameChanges.size(), 1u);
    EXPECT_FALSE(names.loading->activeSelf());
    EXPECT_EQ(GameHudController::ins->messageText->text, "Check your connection!");
}

TEST_F(CareerPageTest, AStartLogsNoGapInTheIdentityOrTheCareerPage) {
    Load();
    // Gives routines that start late time to write their lines too.
    tw.step(3);
    for (const std::string& line : engine::Log::lines()) {
        const std::size_t gap = line.find(" not built yet");
        if (gap == std::string::npos) continue;
        // "Caller --- Callee not built yet": the callee is what is missing.
        const std::size_t from = line.rfind(" --- ", gap);
        // Skips the five characters of the separator. From "Caller --- UserManager not built yet"
        // this keeps "UserManager not built yet", so a listed name fails the test only as the
        // callee; a line without a separator is searched whole.
        const std::string callee = line.substr(from == std::string::npos ? 0 : from + 5);
        for (const char* name : {"UserManager", "UsernameHudManager", "CareerHudManager"})
            EXPECT_EQ(callee.find(name), std::string::npos) << line;
    }
}

}  // namespace
