/*
 * Steps small worlds by fixed amounts of time and checks what easing curves, tweens, particle
 * emitters, audio sources and skeleton figures have done by then. Components act on the object
 * they were added to and advance in World::step, so each expected value follows from the time
 * stepped so far. Most steps are binary fractions such as 0.25, which add up without rounding
 * error. Sound is observed through a recording output registered as a world service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio_output.h"
#include "engine/audio_source.h"
#include "engine/easing.h"
#include "engine/image.h"
#include "engine/particle_emitter.h"
#include "engine/rect_transform.h"
#include "engine/skeleton_figure.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"
#include "engine/world.h"

namespace {

using engine::Ease;
using engine::Vec3;

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class Easing : public ::testing::TestWithParam<EaseCase> {};

// The overshoot row worked out: OutBack at 0.7 is 1 + 2.70158 * (-0.3)^3 + 1.70158 * (-0.3)^2 =
// 1.0802, above the end value, before the curve settles at exactly 1.
TEST_P(Easing, CurvesHitTheirKnownValues) {
    EXPECT_NEAR(engine::ease(GetParam().ease, GetParam().t), GetParam().expected, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, Easing,
                         ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f},
                                           EaseCase{Ease::InQuad, 0.5f, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                                           EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                                           EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
                                           EaseCase{Ease::OutBack, 0.7f, 1.0802f},  // overshoot
                                           EaseCase{Ease::OutBack, 1, 1},
                                           EaseCase{Ease::InQuad, 2, 1}));  // clamped

class Tweens : public ::testing::Test {
  protected:
    engine::World world;
    // Initialised from world, so it has to be declared after it.
    engine::GameObject* object = world.createObject("coin");
};

TEST_F(Tweens, MoveRunsInGameTimeLandsExactlyAndCompletesOnce) {
    int completions = 0;
    engine::Tween::move(*object, {10, 0, 0}, 1).setEase(Ease::OutBack).onComplete([&] {
        ++completions;
    });
    world.step(0.5);
    EXPECT_GT(object->transform.localPosition.x, 5);
    // Time scale 0 must freeze the tween with half a second used up. After resuming, the first 0.6
    // step reaches 1.1 s and finishes it; the second shows that the completion does not fire again
    // and that OutBack leaves no overshoot behind.
    world.time().timeScale = 0;  // paused game: the tween waits
    world.step(0.5);
    const float paused = object->transform.localPosition.x;
    world.step(0.5);
    EXPECT_FLOAT_EQ(object->transform.localPosition.x, paused);
    world.time().timeScale = 1;
    world.step(0.6);
    world.step(0.6);
    EXPECT_EQ(object->transform.localPosition, (Vec3{10, 0, 0}));
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, IgnoreTimeScaleRunsOnRealTime) {
    float seen = 0;
    engine::Tween::value(*object, 0, 100, 2, [&](float v) { seen = v; }).setIgnoreTimeScale(true);
    world.time().timeScale = 0;
    world.step(1);
    // One real second of two is half-way from 0 to 100, although game time stood still.
    EXPECT_FLOAT_EQ(seen, 50);
}

TEST_F(Tweens, FinishedTweensAreReusedAndACompletionMayStartTheNext) {
    std::vector<std::string> steps;
    engine::Tween::scale(*object, {2, 2, 1}, 0.5f).onComplete([&] {
        steps.push_back("grown");
        // Starts a new tween from inside the completion of the old one, so the finished tween must
        // already be free for reuse at this point. The count of one Tween component at the end
        // depends on it.
        engine::Tween::scale(*object, {1, 1, 1}, 0.5f).onComplete([&] { steps.push_back("back"); });
    });
    // Steps 1.5 s for two tweens of 0.5 s each, which leaves slack for the second to start a frame
    // late.
    for (int i = 0; i < 6; ++i) world.step(0.25);
    EXPECT_EQ(steps, (std::vector<std::string>{"grown", "back"}));
    EXPECT_EQ(object->transform.localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(object->getComponents<engine::Tween>().size(), 1u);
}

TEST_F(Tweens, ColourTintsTheRendererAndRectTweensMoveTheAnchoredPosition) {
    auto* sprite = object->addComponent<engine::SpriteRenderer>();
    sprite->color = {1, 1, 1, 1};
    engine::Tween::color(*object, {1, 1, 1, 0}, 1);
    engine::GameObject* label = world.createObject("label");
    auto* rect = label->addComponent<engine::RectTransform>();
    // On an object with a RectTransform the move drives the anchored position and leaves
    // localPosition at zero.
    engine::Tween::move(*label, {0, 100, 0}, 1);
    world.step(0.5);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 50);
    EXPECT_EQ(label->transform.localPosition, (Vec3{}));
}

TEST_F(Tweens, KillStopsWithoutCompletionAndCompleteJumpsToTheEnd) {
    int completions = 0;
    engine::Tween& first = engine::Tween::move(*object, {4, 0, 0}, 1);
    first.onComplete([&] { ++completions; });
    world.step(0.25);
    // A quarter of the way to 4 is x = 1, and it stays there: kill keeps the current value and
    // drops the completion.
    first.kill();
    world.step(1);
    EXPECT_FLOAT_EQ(object->transform.localPosition.x, 1);
    EXPECT_EQ(completions, 0);
    engine::Tween& second = engine::Tween::move(*object, {8, 0, 0}, 1);
    second.onComplete([&] { ++completions; });
    // Takes effect at once, without a world step: the end value is set and the completion runs
    // inside this call.
    second.complete();
    EXPECT_FLOAT_EQ(object->transform.localPosition.x, 8);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, ATweenOnAnInactiveObjectWaitsForIt) {
    engine::Tween::move(*object, {4, 0, 0}, 1);
    // The half second spent inactive does not count, so after the next 0.5 s the tween is
    // half-way, at x = 2.
    object->setActive(false);
    world.step(0.5);
    object->setActive(true);
    world.step(0.5);
    EXPECT_FLOAT_EQ(object->transform.localPosition.x, 2);
}

class Particles : public ::testing::Test {
  protected:
    // Takes the world as an argument because some tests build several. The emitter lives in that
    // world and must not be used after it is gone. With playOnAwake off, particles appear only
    // when a test asks for them.
    engine::ParticleEmitter* emitterIn(engine::World& world) {
        engine::GameObject* object = world.createObject("fx");
        object->transform.localPosition = {1, 2, 0};
        auto* emitter = object->addComponent<engine::ParticleEmitter>();
        emitter->playOnAwake = false;
        emitter->startLifetime = 0.5f;
        emitter->startSpeed = 2;
        return emitter;
    }
};

TEST_F(Particles, EmittedParticlesMoveAgeAndDieAfterTheirLifetime) {
    engine::World world;
    engine::ParticleEmitter* emitter = emitterIn(world);
    emitter->startColor = {1, 0, 0, 1};
    emitter->emit(10);
    ASSERT_EQ(emitter->particleCount(), 10);
    EXPECT_EQ(emitter->particles()[0].color, (engine::Color{1, 0, 0, 1}));
    world.step(0.25);
    for (const auto& p : emitter->particles()) {
        // Speed 2 for 0.25 s is 0.5 units from the emitter, whatever direction the particle took.
        // The second step brings the age to the 0.5 s lifetime, which already counts as dead.
        EXPECT_NEAR(engine::distance(p.position, Vec3{1, 2, 0}), 0.5f, 1e-4);
        EXPECT_FLOAT_EQ(p.age, 0.25f);
    }
    world.step(0.25);
    EXPECT_EQ(emitter->particleCount(), 0);
    EXPECT_FALSE(emitter->isPlaying());
}

TEST_F(Particles, ASeededWorldRepeatsItsParticles) {
    // Each run builds its own world, so only the seed links two runs. The positions are copied out
    // before that world is destroyed.
    auto run = [this](std::uint64_t seed) {
        engine::World world;
        world.random().seed(seed);
        engine::ParticleEmitter* emitter = emitterIn(world);
        emitter->emit(5);
        world.step(0.1);
        std::vector<float> xs;
        for (const auto& p : emitter->particles()) xs.push_back(p.position.x);
        return xs;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST_F(Particles, PlayBurstsThenEmitsAtItsRateForItsDurationWithTheGradient) {
    engine::World world;
    engine::ParticleEmitter* emitter = emitterIn(world);
    // Longer than the whole test, so no particle dies and the counts show emission alone.
    emitter->startLifetime = 10;
    emitter->duration = 1;
    emitter->burstCount = 3;
    emitter->rateOverTime = 4;
    emitter->useGradient = true;
    emitter->gradient = {{0, 0, 0, 1}, {1, 1, 1, 1}};
    emitter->maxParticles = 100;
    emitter->play();
    EXPECT_EQ(emitter->particleCount(), 3);
    for (int i = 0; i < 8; ++i) world.step(0.125);
    // Three from the burst plus 4 per second for the 1 s duration. Emission has then ended, but
    // the emitter still counts as playing while particles are alive.
    EXPECT_EQ(emitter->particleCount(), 3 + 4);
    EXPECT_FALSE(emitter->isEmitting());
    EXPECT_TRUE(emitter->isPlaying());
    EXPECT_FLOAT_EQ(emitter->particles()[0].color.r, 0);
    // The gradient is read at the moment of emission: indices 0 to 2 are the burst at time 0,
    // index 3 comes at 0.25 s and index 4 at 0.5 s.
    EXPECT_NEAR(emitter->particles()[4].color.r, 0.5f, 1e-4);  // emitted half-way through
    // With 7 particles alive and a cap of 8, only one of the five requested fits.
    emitter->maxParticles = 8;
    emitter->emit(5, {0, 1, 0, 1});
    EXPECT_EQ(emitter->particleCount(), 8);
}

TEST_F(Particles, PlayWithChildrenStartsEveryEmitterBelow) {
    engine::World world;
    engine::ParticleEmitter* parent = emitterIn(world);
    engine::GameObject* child = world.createObject("spark", &parent->gameObject());
    auto* childEmitter = child->addComponent<engine::ParticleEmitter>();
    childEmitter->playOnAwake = false;
    childEmitter->burstCount = 2;
    parent->play(true);
    EXPECT_EQ(childEmitter->particleCount(), 2);
    parent->stop(true);
    EXPECT_FALSE(childEmitter->isEmitting());
}

TEST(AudioSourceTest, PlaysThroughTheOutputAndStopsWithItsObject) {
    engine::World world;
    auto output = std::make_shared<engine::RecordingAudioOutput>();
    // The test keeps its own shared pointer to the output so it can read the record. Entries stay
    // in the list after they stop, so the indices below follow the order of the calls: first loop,
    // one-shot, restarted loop.
    world.services().provide<engine::AudioOutput>(output);
    engine::GameObject* car = world.createObject("car");
    auto* source = car->addComponent<engine::AudioSource>();
    source->clip = "engine_loop";
    source->loop = true;
    source->volume = 3;  // clamped
    source->play();
    source->PlayOneShot("merge", 0.5f);
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(output->played.size(), 2u);
    EXPECT_FLOAT_EQ(output->played[0].volume, 1);
    EXPECT_FLOAT_EQ(output->played[1].volume, 0.5f);
    // The one-shot does not take over the source's loop flag.
    EXPECT_FALSE(output->played[1].loop);

    source->play();  // a restart stops the running sound first
    EXPECT_TRUE(output->played[0].stopped);
    car->setActive(false);
    EXPECT_TRUE(output->played[2].stopped);
    EXPECT_FALSE(source->isPlaying());
    source->play();  // inactive: nothing plays
    // Still 2, from the first play and the restart; the call on the inactive object added no
    // entry.
    EXPECT_EQ(output->count("engine_loop"), 2);
}

TEST(AudioSourceTest, WithoutAnOutputNothingPlaysAndNothingFails) {
    engine::World world;
    auto* source = world.createObject("car")->addComponent<engine::AudioSource>();
    source->clip = "horn";
    source->play();
    source->PlayOneShot("beep");
    EXPECT_FALSE(source->isPlaying());
}

TEST(SkeletonFigureTest, ReportsEachCompletedPassAndHoldsAOneShotAtItsEnd) {
    engine::World world;
    auto* guide = world.createObject("guide")->addComponent<engine::SkeletonFigure>();
    guide->addAnimation("talk", 0.5f);
    guide->addAnimation("wave", 1);
    std::vector<std::string> done;
    guide->onComplete = [&](const std::string& name) { done.push_back(name); };

    // An unknown name is refused and leaves no animation current.
    EXPECT_FALSE(guide->play("dance", true));
    EXPECT_TRUE(guide->currentAnimation().empty());
    ASSERT_TRUE(guide->play("talk", true));
    // 1.2 s over a 0.5 s loop is two full passes with 0.2 s left over, and each pass is reported
    // separately.
    world.step(1.2f);  // two loops in one frame
    EXPECT_EQ(done, (std::vector<std::string>{"talk", "talk"}));
    EXPECT_NEAR(guide->time(), 0.2f, 1e-5);

    guide->play("wave", false);
    // The 1 s one-shot ends during the second step. The third shows that it is not reported again
    // and that its time holds at 1.
    world.step(0.6);
    world.step(0.6);
    world.step(0.6);
    EXPECT_EQ(done.back(), "wave");
    EXPECT_EQ(done.size(), 3u);
    EXPECT_TRUE(guide->isComplete());
    EXPECT_FLOAT_EQ(guide->time(), 1);
}

}  // namespace
