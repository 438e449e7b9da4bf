/*
 * Exercises the controller that unlocks the board once no window is open, and the counter for free
 * delivery coins. The gate fixture builds window layers with hidden children and hands them to the
 * controller, so a test opens a window by activating a child. AllPagesDeactive is checked
 * directly, then through its timed effect on the activeMouse flag of the event manager. Both
 * singletons are also created twice, to show that the first instance stays in charge.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "gameplay/free_delivery_manager.h"
#include "gameplay/touch_controller.h"
#include "hud/event_handle_manager.h"
#include "tests/support/test_world.h"

namespace {

// The window layers of a HUD: two windows in each, the tour's page and hand, the speed banner.
class TouchGateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gate = tw.spawn<EventHandleManager>("EventHandleManager", nullptr);
        // Builds an active parent with two hidden children, for example Half0 and Half1 under
        // Half. The parent has to be active, as a window under a hidden layer does not count as
        // open.
        auto layer = [&](const char* name) {
            engine::GameObject* parent = tw.world.createObject(name);
            for (int i = 0; i < 2; ++i)
                tw.world.createObject(std::string(name) + std::to_string(i), parent, false);
            return parent;
        };
        touch = tw.spawn<TouchController>("TouchController", nullptr);
        touch->halfWindows = layer("Half");
        touch->completeWindows = layer("Complete");
        touch->tutorialCanvas = layer("Tour");
        // The hand shares the tour layer with the page at child 0, so the controller has to tell
        // it apart by this reference and not by its layer.
        touch->handObject = touch->tutorialCanvas->child(1);
        touch->speed2XAnimation = tw.world.createObject("Speed2X", nullptr, false);
    }

    TestWorld tw;
    EventHandleManager* gate = nullptr;
    TouchController* touch = nullptr;
};

TEST_F(TouchGateTest, AnyOpenWindowOrTourPageCountsButTheHandDoesNot) {
    struct Case {
        const char* name;
        engine::GameObject* shown;
        bool allDeactive;
    };
    const std::vector<Case> cases{
        {"nothing", nullptr, true},
        {"a half-screen window", touch->halfWindows->child(1), false},
        {"a full-screen window", touch->completeWindows->child(0), false},
        {"a tour page", touch->tutorialCanvas->child(0), false},
        {"the tour's hand", touch->handObject, true},
        {"the speed banner", touch->speed2XAnimation, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.shown != nullptr) c.shown->setActive(true);
        EXPECT_EQ(touch->AllPagesDeactive(), c.allDeactive);
        // Hidden again so that the next case starts with everything closed.
        if (c.shown != nullptr) c.shown->setActive(false);
    }
    // A window under a hidden layer is not open.
    touch->halfWindows->child(0)->setActive(true);
    // The child's own active flag stays true here; only the layer above it is off, and that is
    // enough for the page check to report nothing open.
    touch->halfWindows->setActive(false);
    EXPECT_TRUE(touch->AllPagesDeactive());
}

TEST_F(TouchGateTest, AnOpenWindowKeepsTheBoardLockedAndItOpensAtMostTwoSecondsAfter) {
    gate->InactiveMouse();
    engine::GameObject* window = touch->halfWindows->child(0);
    window->setActive(true);
    // Longer than three waits of two seconds, so the lock has to outlast repeated checks and not
    // just the first one.
    tw.step(6.1);
    EXPECT_FALSE(gate->activeMouse);

    window->setActive(false);
    const double closed = tw.world.time().time;
    // The 2.05 seconds only limit the run; the measured bound is the next line, two seconds plus a
    // rounding tolerance.
    ASSERT_TRUE(tw.runUntil(2.05, [&] { return gate->activeMouse; }));
    EXPECT_LE(tw.world.time().time - closed, 2.0 + 1e-6);

    // The gate keeps running: a lock with no window is undone again.
    gate->InactiveMouse();
    EXPECT_TRUE(tw.runUntil(2.05, [&] { return gate->activeMouse; }));
}

// The second controller sits on an object of its own. Only the component is switched off: the
// object survives, and ins still points to the first controller.
TEST_F(TouchGateTest, ASecondGateSwitchesOnlyItselfOff) {
    engine::GameObject* holder = tw.world.createObject("Hud");
    auto* other = holder->addComponent<TouchController>();
    EXPECT_EQ(TouchController::ins, touch);
    EXPECT_FALSE(other->enabled());
    EXPECT_FALSE(holder->isDestroyed());
}

// The credits add up to 3000000000120.5, so the half coin must survive beside a sum in the
// trillions. GetFreeDelivery leaves that sum in place and getCoin at 0.
TEST(FreeDelivery, SumsEveryCreditAndPaysNothing) {
    TestWorld tw;
    auto* delivery = tw.spawn<FreeDeliveryManager>("FreeDeliveryManager", nullptr);
    for (double coin : {120.0, 0.5, 3e12}) delivery->AddToCoin(coin);
    EXPECT_DOUBLE_EQ(delivery->deliveryCoin, 120.5 + 3e12);
    delivery->GetFreeDelivery();
    EXPECT_DOUBLE_EQ(delivery->getCoin, 0);
    EXPECT_DOUBLE_EQ(delivery->deliveryCoin, 120.5 + 3e12);

    // A second manager must not take over ins, or later credits would go to a different sum.
    auto* second = tw.world.createObject("Other")->addComponent<FreeDeliveryManager>();
    EXPECT_EQ(FreeDeliveryManager::ins, delivery);
    EXPECT_FALSE(second->enabled());
}

}  // namespace
