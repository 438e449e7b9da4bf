/*
 * Checks a trail controller and a confetti launcher through the emitter that sits on the same
 * object. The trail tests call the controller directly and read lifetime, gradient and sorting
 * offset back from the emitter. The confetti test fills in an inactive object, switches it on and
 * counts the particles.
 */
#include "hud/particle_controller.h"

#include <gtest/gtest.h>

#include "boosters/speed_booster_manager.h"
#include "engine/game_object.h"
#include "engine/particle_emitter.h"
#include "hud/particle_launcher.h"
#include "tests/support/test_world.h"

namespace {

class TrailTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::GameObject* object = tw.world.createObject("Turbo");
        emitter = object->addComponent<engine::ParticleEmitter>();
        trail = object->addComponent<ParticleController>();
    }
    TestWorld tw;
    engine::ParticleEmitter* emitter = nullptr;
    ParticleController* trail = nullptr;
};

TEST_F(TrailTest, TheLifetimeShortensWithSpeedByThreeSteps) {
    // The expected values are 4 / speed plus an offset: 0.02 at speeds 2, 50 and 99, 0.05 at 100
    // and 0.015 at 200. Speed 100 thus gives 0.04 + 0.05 = 0.09, and 99 and 100 lie on the two
    // sides of a step.
    const struct {
        float speed, lifetime;
    } cases[] = {{50, 0.1f}, {100, 0.09f}, {200, 0.035f}, {2, 2.02f}, {99, 4.0f / 99 + 0.02f}};
    for (const auto& c : cases) {
        trail->SetStartLifeTime(c.speed);
        EXPECT_NEAR(emitter->startLifetime, c.lifetime, 1e-5f) << "speed " << c.speed;
    }
    // Zero cannot go through 4 / speed, so the lifetime left by the last case, about 0.0604 from
    // speed 99, must stay as it is.
    const float before = emitter->startLifetime;
    trail->SetStartLifeTime(0);  // a car without a speed row
    EXPECT_EQ(emitter->startLifetime, before);
}

TEST_F(TrailTest, TheTrailHasTheCarsColourAtHalfOpacityAndEachSortsAboveTheLast) {
    auto* booster = tw.spawn<SpeedBoosterManager>("SpeedBooster", nullptr);
    trail->SetParticleColor("FF8000");
    EXPECT_TRUE(emitter->useGradient);
    for (float t : {0.0f, 1.0f}) {
        const engine::Color color = emitter->gradient.evaluate(t);
        EXPECT_FLOAT_EQ(color.r, 1);
        EXPECT_NEAR(color.g, 128.0f / 255, 1e-5f);
        EXPECT_FLOAT_EQ(color.b, 0);
        EXPECT_FLOAT_EQ(color.a, 0.5f);
    }
    EXPECT_EQ(emitter->sortingOffset, 1);
    // The first call gave 1, so call i gives i up to 200; the 201st gives 0 and the 202nd gives 1.
    for (int i = 2; i <= 200; ++i) trail->SetParticleColor("FF8000");
    EXPECT_EQ(emitter->sortingOffset, 200);
    trail->SetParticleColor("FF8000");
    EXPECT_EQ(emitter->sortingOffset, 0) << "after 200 the order starts again";
    trail->SetParticleColor("FF8000");
    EXPECT_EQ(emitter->sortingOffset, 1);
    (void)booster;
}

TEST(ConfettiTest, ABurstOf200OrOneEveryTenthOfASecondWhileLooping) {
    TestWorld tw;
    for (bool looping : {false, true}) {
        SCOPED_TRACE(looping ? "looping" : "burst");
        engine::GameObject* object = tw.world.createObject("Confetti", nullptr, false);
        auto* emitter = object->addComponent<engine::ParticleEmitter>();
        // This lifetime outlasts the whole pass, so the particle count equals the number emitted
        // since the switch-on.
        emitter->startLifetime = 10;
        emitter->playOnAwake = false;
        auto* confetti = object->addComponent<ParticleLauncher>();
        confetti->looping = looping;
        confetti->particleColorGradient = {{1, 0, 0, 1}, {0, 0, 1, 1}};
        object->setActive(true);
        // While looping, one particle comes at 0 s and one at each tenth up to 1.0 s, which makes
        // 11; the extra 0.01 s keeps the last one inside the step.
        tw.step(1.01);
        EXPECT_EQ(emitter->particleCount(), looping ? 11 : 200);
        for (const auto& particle : emitter->particles()) {
            EXPECT_FLOAT_EQ(particle.color.g, 0) << "a colour of the gradient";
            EXPECT_NEAR(particle.color.r + particle.color.b, 1, 1e-5f);
        }
        object->setActive(false);
        object->setActive(true);
        EXPECT_EQ(emitter->particleCount(), looping ? 1 : 200) << "each switch-on starts anew";
        tw.world.destroy(object);
    }
}

}  // namespace
