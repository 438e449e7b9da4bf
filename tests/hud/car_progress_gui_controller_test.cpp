/*
 * Exercises the car progress widget: its percent text, its shine effect and its place on the
 * screen. The fixture pairs the widget with a progress manager, which supplies the stored progress
 * and the completion flag. Text and shine are driven by routines with delays, so a test starts a
 * routine and steps the clock to either side of the delay. The position needs no call, only a
 * frame.
 */
#include "hud/car_progress_gui_controller.h"

#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "gameplay/car_progress_manager.h"
#include "tests/support/test_world.h"

namespace {

class CarProgressGuiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::World& w = tw.world;
        // Holds waking back until the text and the shine object are assigned, so the widget does
        // not wake with null references.
        w.holdWake();
        manager = w.createObject("Progress")->addComponent<CarProgressManager>();
        auto* object = w.createObject("CarProgress");
        object->addComponent<engine::RectTransform>();
        widget = object->addComponent<CarProgressGuiController>();
        widget->progressText = w.createObject("Percent", object)->addComponent<engine::Text>();
        widget->shineParticle = w.createObject("Shine", object);
        widget->shineParticle->setActive(false);
        w.releaseWake();
    }

    TestWorld tw;
    CarProgressManager* manager = nullptr;
    CarProgressGuiController* widget = nullptr;
};

TEST_F(CarProgressGuiTest, PercentIsTruncatedCappedAndANegativeReadsTheStoredProgress) {
    // No other case gives 30%, so that text can come only from the stored value.
    manager->progressPercent = 0.3f;
    struct Case {
        float progress;
        const char* text;
    };
    // 0.456 gives 45.6 and shows 45%, 0.999 gives 99.9 and shows 99%, and 1.7 is capped at 100%.
    // Zero is a real progress and shows 0%; only a negative value falls back to the stored one.
    for (const Case c : {Case{0.456f, "45%"}, Case{1.7f, "100%"}, Case{1.0f, "100%"},
                         Case{0.999f, "99%"}, Case{0.0f, "0%"}, Case{-1.0f, "30%"}}) {
        SCOPED_TRACE(c.progress);
        widget->StartRoutine(widget->SetProgressBarText(0, c.progress));
        tw.stepFrames(1);
        EXPECT_EQ(widget->progressText->text, c.text);
    }
    EXPECT_FLOAT_EQ(CarProgressGuiController::CalculateProgressPercent(1.7f), 100);
    // The calculation keeps the fraction and only caps, so the truncation happens when the text is
    // made.
    EXPECT_NEAR(CarProgressGuiController::CalculateProgressPercent(0.456f), 45.6f, 1e-4);
}

TEST_F(CarProgressGuiTest, PercentTextWaitsForItsDelay) {
    widget->progressText->text = "before";
    widget->StartRoutine(widget->SetProgressBarText(0.5f, 0.25f));
    // Stops just before the half second; the next step goes to 0.55 seconds, just past it.
    tw.step(0.45);
    EXPECT_EQ(widget->progressText->text, "before");
    tw.step(0.1);
    EXPECT_EQ(widget->progressText->text, "25%");
}

TEST_F(CarProgressGuiTest, ShineFollowsACompleteProgressHalfASecondLater) {
    // The order matters: the second round starts with the shine left on by the first. Before the
    // delay the shine therefore shows the opposite of the flag in both rounds, and afterwards it
    // matches.
    for (bool complete : {true, false}) {
        SCOPED_TRACE(complete);
        manager->isProgressComplate = complete;
        widget->StartRoutine(widget->ParticleController());
        tw.step(0.45);
        EXPECT_NE(widget->shineParticle->activeSelf(), complete);
        tw.step(0.1);
        EXPECT_EQ(widget->shineParticle->activeSelf(), complete);
    }
}

TEST_F(CarProgressGuiTest, WidgetStandsOnTheScreenPointOfItsBoardAnchor) {
    auto* anchor = tw.world.createObject("Anchor");
    anchor->setWorldPosition({1.5f, -2, 0});
    widget->PositionInParking = anchor;
    tw.stepFrames(1);
    // The expected point comes from the same camera view, so the test does not depend on the
    // screen size.
    const engine::Vec3 expected = engine::Camera::mainView(tw.world).worldToScreen({1.5f, -2, 0});
    const engine::Vec2 at =
        widget->gameObject().getComponent<engine::RectTransform>()->screenPosition();
    EXPECT_NEAR(at.x, expected.x, 0.01);
    EXPECT_NEAR(at.y, expected.y, 0.01);

    // A second position shows that the widget keeps following its anchor and is not placed just
    // once.
    anchor->setWorldPosition({-3, 4, 0});
    tw.stepFrames(1);
    const engine::Vec3 moved = engine::Camera::mainView(tw.world).worldToScreen({-3, 4, 0});
    EXPECT_NEAR(widget->gameObject().getComponent<engine::RectTransform>()->screenPosition().x,
                moved.x, 0.01);
}

}  // namespace
