/*
 * Checks when effects and music are heard, by reading what a recording audio output was asked to
 * play. The two switches are static members of `SoundManager`: they are loaded from the stored
 * preferences when the scene starts, on the first frame, and changed later through setters that
 * save only on request. Tests therefore write the store first, step a frame, and then trigger
 * sounds.
 */
#include "hud/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boosters/speed_booster_manager.h"
#include "core/enum_prefs_keys.h"
#include "engine/audio_output.h"
#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "gameplay/parked_car_controller.h"
#include "hud/click_sound_fx_controller.h"
#include "hud/effects_scene_builder.h"
#include "hud/level_up_sound_fx_controller.h"
#include "hud/merge_sound_fx_controller.h"
#include "hud/shoping_sound_fx_controller.h"
#include "tests/support/prefs_scene.h"

namespace {

// Leaves a key unwritten, which is not the same as storing 0: a missing key loads as on, a stored
// 0 as off.
constexpr int kAbsent = -1;

// The scene's sounds on a recording output, with a parked car that plays the merge clips and the
// speed booster that asks for its track. The switches are static: each test starts them as the
// program does.
class SoundTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        SoundManager::muteMusic = false;
        SoundManager::muteSoundFx = true;
        // The output is provided before the scene and the car are built, so their sounds go to the
        // recording from the start.
        tw.world.services().provide<engine::AudioOutput>(output);
        EffectsSceneBuilder::Build(tw.world, nullptr);
        engine::GameObject* car = tw.world.createObject("Car");
        car->addComponent<engine::AudioSource>();
        parked = car->addComponent<ParkedCarController>();
        booster = tw.spawn<SpeedBoosterManager>("SpeedBooster", nullptr);
    }
    void TearDown() override {
        // Static switches outlive the world, so they return to their starting values for whichever
        // test runs next in the process.
        SoundManager::muteMusic = false;
        SoundManager::muteSoundFx = true;
        PrefsSceneTest::TearDown();
    }
    void Store(int music, int sound) {
        if (music != kAbsent) UplayerPrefs::SetInt(ENUM_prefsKeys::MusicState, music);
        if (sound != kAbsent) UplayerPrefs::SetInt(ENUM_prefsKeys::SoundState, sound);
    }
    // Every effect the game has: the three players and the two merge clips of a car.
    int EffectsHeard() {
        // `played` only grows, so the difference in length counts what these five calls added,
        // without any music recorded earlier.
        const std::size_t before = output->played.size();
        ClickSoundFxController::ins->playSoundFx();
        ShopingSoundFxController::ins->playSoundFx();
        LevelUpSoundFxController::ins->playSoundFx();
        parked->PlayMergeSound();
        parked->PlayChangeSound();
        return static_cast<int>(output->played.size() - before);
    }
    // Stopped sounds stay in the record with a flag, so a track counts as playing only if a
    // looping entry for it has not been stopped.
    bool Playing(const std::string& track) {
        for (const auto& sound : output->played)
            if (sound.clip == track && sound.loop && !sound.stopped) return true;
        return false;
    }

    std::shared_ptr<engine::RecordingAudioOutput> output =
        std::make_shared<engine::RecordingAudioOutput>();
    ParkedCarController* parked = nullptr;
    SpeedBoosterManager* booster = nullptr;
};

struct SwitchCase {
    const char* name;
    int storedMusic, storedSound;
    bool music, sound;
};

class SoundSwitchTest : public SoundTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SoundSwitchTest, EffectsAreSilentUntilTheSwitchesAreLoadedAndThenFollowTheStore) {
    const SwitchCase& c = GetParam();
    Store(c.storedMusic, c.storedSound);
    EXPECT_EQ(EffectsHeard(), 0) << "no effect sounds before the switches are loaded";
    tw.stepFrames(1);  // the scene's start runs the overlay's sound step
    EXPECT_EQ(SoundManager::GetMusicState(), c.music);
    EXPECT_EQ(SoundManager::GetSoundState(), c.sound);
    // Five is one sound from each of the three players plus the car's two merge clips.
    EXPECT_EQ(EffectsHeard(), c.sound ? 5 : 0);
    EXPECT_EQ(Playing(EffectsSceneBuilder::kMusicTrack0), c.music)
        << "the music follows its own switch";
}

INSTANTIATE_TEST_SUITE_P(Stored, SoundSwitchTest,
                         ::testing::Values(SwitchCase{"FreshInstall", kAbsent, kAbsent, true, true},
                                           SwitchCase{"BothOff", 0, 0, false, false},
                                           SwitchCase{"SoundOff", 1, 0, true, false},
                                           SwitchCase{"MusicOff", 0, 1, false, true}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores, and it must be unique in the
                             // suite.
                             return info.param.name;
                         });

TEST_F(SoundTest, TheBoosterTrackWaitsForTheMusicSwitch) {
    Store(0, 1);
    tw.stepFrames(1);
    // The boost starts while music is off, so its track is requested but must not reach the
    // output.
    booster->BoostByLuckySpin();
    booster->PlayAnimaitionAndSoundAfterSpeedx2();
    EXPECT_EQ(output->count(EffectsSceneBuilder::kMusicTrack1), 0) << "music is off";

    // The settings' music switch: on, saved, and the track of the running boost.
    SoundManager::SetMusicState(true, true);
    SoundManager::ins->PlayMusicForBooster();
    EXPECT_TRUE(Playing(EffectsSceneBuilder::kMusicTrack1));
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::MusicState), 1);

    // Five seconds beyond the longest boost leaves time for it to end. The result is not checked
    // here; a boost still running would fail the next two expectations.
    tw.runUntil(SpeedBoosterManager::kMaxSeconds + 5, [&] { return !booster->isTimerRunning; });
    EXPECT_FALSE(Playing(EffectsSceneBuilder::kMusicTrack1));
    EXPECT_TRUE(Playing(EffectsSceneBuilder::kMusicTrack0)) << "the boost's end goes back";

    SoundManager::ins->MuteMusic();
    EXPECT_FALSE(Playing(EffectsSceneBuilder::kMusicTrack0));
}

TEST_F(SoundTest, TheSwitchesAreSavedOnlyWhenAsked) {
    // No frame is stepped in this test, so the scene's start has not loaded or written the
    // switches and the key can only come from the setters.
    SoundManager::SetSoundState(true, false);
    EXPECT_FALSE(UplayerPrefs::HasKey(ENUM_prefsKeys::SoundState));
    SoundManager::SetSoundState(false, true);
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::SoundState), 0);
    SoundManager::SetMusicState(false, true);
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::MusicState), 0);
    // Music is off here, so even an existing track must stay silent. Below, music is on but the
    // index has no track; the empty record at the end covers both calls.
    SoundManager::ins->PlayMusicByIndex(0);
    SoundManager::SetMusicState(true, false);
    SoundManager::ins->PlayMusicByIndex(7);  // a track the scene does not have
    EXPECT_TRUE(output->played.empty());
}

}  // namespace
