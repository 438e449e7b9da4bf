/*
 * Checks the mixer in two layers: the static functions that derive a pitch and samples from a clip
 * name, and the playing object with its ids and its record. The SDL_AUDIODRIVER variable chooses
 * the situation, with SDL's dummy driver standing for a working device and an unknown driver name
 * for a machine without sound. In both cases play hands out an id and notes the clip in the
 * record, which is what the tests read back.
 */
#include "app/sdl_audio_mixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <set>
#include <thread>

namespace {

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
  public:
    // The old value is copied into a string before setenv runs, because setenv may invalidate the
    // pointer that getenv returned.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // old_ stays empty when the variable was not set before, and then the variable is removed
        // again.
        if (old_.empty())
            unsetenv(name_);
        else
            setenv(name_, old_.c_str(), 1);
    }

  private:
    // The pointer is kept and not copied, so the name must outlive the object; the tests pass
    // literals.
    const char* name_;
    std::string old_;
};

// Polls every 10 milliseconds and gives up at the limit, so a sound that does not end fails the
// test instead of hanging it.
bool waitUntilSilent(const SdlAudioMixer& mixer, int id, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!mixer.isPlaying(id)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(SdlAudioMixerToneTest, EachClipHasItsOwnStablePitchInTwoOctaves) {
    std::set<double> pitches;
    for (const char* clip : {"coin", "merge", "levelUp", "click", "box_drop", "engine"}) {
        const double pitch = SdlAudioMixer::pitchOf(clip);
        EXPECT_EQ(pitch, SdlAudioMixer::pitchOf(clip));
        // Two octaves above 330 is 330 * 2 * 2 = 1320. The lower bound has slack for rounding, and
        // the upper one is excluded.
        EXPECT_GE(pitch, 330.0 - 1e-9);
        EXPECT_LT(pitch, 1320.0);
        pitches.insert(pitch);
    }
    // Different names may share a pitch, so four distinct values out of six are enough.
    EXPECT_GE(pitches.size(), 4u) << "clip names should not all sound alike";
}

TEST(SdlAudioMixerToneTest, ToneIsShortAndFadesInAndOutWithoutClicks) {
    const auto tone = SdlAudioMixer::toneOf("coin", false);
    ASSERT_EQ(tone.size(), static_cast<std::size_t>(0.15 * SdlAudioMixer::kSampleRate));
    // A tone that starts or ends away from zero makes an audible jump, hence the near-zero first
    // and last samples.
    EXPECT_NEAR(tone.front(), 0.0f, 1e-6);
    EXPECT_LT(std::abs(tone.back()), 0.01f);
    float loudest = 0;
    for (float s : tone) loudest = std::max(loudest, std::abs(s));
    EXPECT_GT(loudest, 0.2f);
    EXPECT_LE(loudest, 1.0f);

    // A looped clip's samples span the full loop period, rest included, so repeating the buffer
    // gives the rhythm.
    const auto looped = SdlAudioMixer::toneOf("music", true);
    EXPECT_EQ(looped.size(), static_cast<std::size_t>(SdlAudioMixer::kLoopPeriodSeconds *
                                                      SdlAudioMixer::kSampleRate));
    EXPECT_EQ(looped.back(), 0.0f) << "the loop rests between its tones";
    EXPECT_TRUE(SdlAudioMixer::toneOf("", false).empty());
}

TEST(SdlAudioMixerTest, PlaysOneShotsToTheirEndAndLoopsUntilStopped) {
    // Must come before the mixer, since SDL reads the variable when it opens audio. Being declared
    // first, it is also restored after the mixer is gone.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudioMixer mixer;
    ASSERT_TRUE(mixer.deviceOpen());
    const int shot = mixer.play("coin", 0.8f, false);
    const int loop = mixer.play("music", 0.5f, true);
    EXPECT_GT(shot, 0);
    EXPECT_NE(shot, loop);
    EXPECT_TRUE(mixer.isPlaying(loop));
    EXPECT_TRUE(waitUntilSilent(mixer, shot, std::chrono::seconds(3)));
    EXPECT_TRUE(mixer.isPlaying(loop));
    mixer.stop(loop);
    EXPECT_FALSE(mixer.isPlaying(loop));
    // Stopping an id that is over or unknown must do nothing, and the counts below show that the
    // plays stay on record.
    mixer.stop(loop);   // twice
    mixer.stop(12345);  // never handed out
    EXPECT_EQ(mixer.record().count("coin"), 1);
    EXPECT_EQ(mixer.record().count("music"), 1);
}

TEST(SdlAudioMixerTest, WithoutADeviceItOnlyRecordsAndNeverFails) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SdlAudioMixer mixer;
    ASSERT_FALSE(mixer.deviceOpen());
    const int shot = mixer.play("coin", 1, false);
    const int loop = mixer.play("music", 1, true);
    EXPECT_GT(shot, 0);
    EXPECT_FALSE(mixer.isPlaying(shot)) << "a one-shot is over at once when nothing plays it";
    EXPECT_TRUE(mixer.isPlaying(loop));
    mixer.stop(loop);
    EXPECT_FALSE(mixer.isPlaying(loop));
    ASSERT_EQ(mixer.record().played.size(), 2u);
    EXPECT_EQ(mixer.record().played[0].clip, "coin");
}

TEST(SdlAudioMixerTest, ClosingTheDeviceFallsBackToRecording) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudioMixer mixer;
    const int loop = mixer.play("music", 1, true);
    mixer.closeDevice();
    EXPECT_FALSE(mixer.deviceOpen());
    // The loop began on the open device, yet its state survives the closing. Ids also keep rising
    // across it, so a later sound cannot be mistaken for the loop.
    EXPECT_TRUE(mixer.isPlaying(loop)) << "the record still knows the loop runs";
    EXPECT_GT(mixer.play("coin", 1, false), loop);
}

TEST(SdlAudioMixerTest, VolumeIsClampedIntoRange) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SdlAudioMixer mixer;
    mixer.play("a", 7, false);
    mixer.play("b", -1, false);
    // NaN compares false with both bounds, so a plain clamp would let it through; it has to come
    // out as 0. Likewise 7 becomes 1 and -1 becomes 0.
    mixer.play("c", std::nanf(""), false);
    ASSERT_EQ(mixer.record().played.size(), 3u);
    EXPECT_EQ(mixer.record().played[0].volume, 1.0f);
    EXPECT_EQ(mixer.record().played[1].volume, 0.0f);
    EXPECT_EQ(mixer.record().played[2].volume, 0.0f);
}

}  // namespace
