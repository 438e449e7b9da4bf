/*
 * Counts the effects and sounds that merging, swapping, binning and starting a race set off.
 * Effects are counted as children of their parent objects, so one has ended when it is gone from
 * there; sounds are counted per clip on the recording output.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/car_repository.h"
#include "core/parents_repository.h"
#include "engine/audio_output.h"
#include "engine/game_object.h"
#include "hud/effects_scene_builder.h"
#include "hud/hud_scene_builder.h"
#include "hud/merge_sound_fx_controller.h"
#include "hud/sound_manager.h"
#include "tests/gameplay/drag_scene.h"

namespace {

// The drag scene with the main scene's effects and sounds on a recording output.
class BoardEffectsTest : public DragSceneTest {
  protected:
    // The output is provided before the scene is built, and the mute flag is set last so that
    // nothing in the building can override it.
    void BuildWithEffects(const std::string& levels, bool soundOn = true) {
        tw.world.services().provide<engine::AudioOutput>(output);
        Build(levels);
        EffectsSceneBuilder::Build(tw.world, tw.findByName(HudSceneBuilder::kCanvas));
        tw.stepFrames(1);
        SoundManager::muteSoundFx = !soundOn;
    }
    // The mute flags are static and outlive a test, so they are put back to music on and effects
    // muted.
    void TearDown() override {
        SoundManager::muteMusic = false;
        SoundManager::muteSoundFx = true;
        DragSceneTest::TearDown();
    }
    static int Under(engine::GameObject* parent) { return parent->childCount(); }

    std::shared_ptr<engine::RecordingAudioOutput> output =
        std::make_shared<engine::RecordingAudioOutput>();
};

// The parameter is whether sound is on; the visual effects are expected either way, and only the
// sound counts depend on it.
class MergeEffectsTest : public BoardEffectsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MergeEffectsTest, AMergePlaysItsThreeEffectsAndItsSoundOnlyWhileSoundIsOn) {
    const bool soundOn = GetParam();
    BuildWithEffects(R"({"1":1,"2":1,"3":3})", soundOn);
    CarRepository::SetLastFreeCar(5);  // no unlocked-car page comes to lock the board
    engine::GameObject* fx = ParentsRepository::ins->FX;
    DragSlotTo(1, Placement(2));
    ASSERT_TRUE(tw.runUntil(1, [&] { return Under(fx) == 3; }))
        << "the ring behind the new car, the flight to the badge and the stars";
    EXPECT_EQ(output->count(MergeSoundFxController::ins->mergeSameFx), soundOn ? 1 : 0);
    ASSERT_TRUE(tw.runUntil(5, [&] { return Under(fx) == 0; })) << "every effect goes";

    // Slot 2 now holds a level-2 car and slot 3 a level-3 car; unequal levels swap places and play
    // the other sound.
    DragSlotTo(3, Placement(2));  // a swap
    tw.step(1);
    EXPECT_EQ(output->count(MergeSoundFxController::ins->mergeOtherFx), soundOn ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sound, MergeEffectsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

TEST_F(BoardEffectsTest, TheBinAndTheRaceStartPlayTheirEffects) {
    BuildWithEffects(R"({"1":1,"2":2})");
    engine::GameObject* particles = ParentsRepository::ins->particles;
    // Children already there before the first effect; the counts below are relative to this
    // number.
    const int pooled = Under(particles);
    DragSlotTo(1, TrashMarker());
    EXPECT_EQ(Under(particles), pooled + 1) << "the first trash effect";
    tw.step(0.2);
    EXPECT_EQ(Under(particles), pooled + 2) << "the second 0.2 s later";
    ASSERT_TRUE(tw.runUntil(2, [&] { return Under(particles) == pooled; }));

    DragSlotTo(2, StartMarker());
    EXPECT_EQ(Under(particles), pooled + 1) << "the race start's effect";
    tw.step(1.25);
    EXPECT_EQ(Under(particles), pooled) << "gone after 1.2 s";
}

}  // namespace
