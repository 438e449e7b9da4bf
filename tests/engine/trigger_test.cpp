/*
 * Checks when two overlapping colliders count as a trigger contact, and whether a frame reports it
 * as an entry or as a stay. The fixture has a trigger box and a car with a small circle; frameAt
 * moves the car and steps the world once, and a probe notes the frame with each call. The expected
 * strings thus fix the frame of each report, and a silent frame shows as a gap in the numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/box_collider.h"
#include "engine/circle_collider.h"
#include "engine/collider.h"
#include "engine/trigger_handler.h"
#include "engine/world.h"

namespace {

using engine::Vec2;

// Records "<frame>:enter:<other>" and "<frame>:stay:<other>".
class TriggerProbe : public engine::Behaviour, public engine::TriggerHandler {
  public:
    void OnTriggerEnter(engine::Collider& other) override { record("enter", other); }
    void OnTriggerStay(engine::Collider& other) override { record("stay", other); }
    std::vector<std::string> calls;

  private:
    void record(const char* what, engine::Collider& other) {
        // The first step reports as frame 1, so the number equals the count of frameAt calls so
        // far.
        calls.push_back(std::to_string(world().time().frameCount) + ":" + what + ":" +
                        other.gameObject().name);
    }
};

class Triggers : public ::testing::Test {
  protected:
    Triggers() {
        finish = world.createObject("finish");
        // One trigger in the pair is enough for a contact: the car's circle stays solid.
        finish->addComponent<engine::BoxCollider>(Vec2{1, 1})->isTrigger = true;
        car = world.createObject("car");
        // At x -5 the circle is clear of the box, so no contact exists before a test moves the
        // car.
        car->transform.localPosition = {-5, 0, 0};
        car->addComponent<engine::CircleCollider>(0.25f);
        probe = car->addComponent<TriggerProbe>();
    }
    void frameAt(float x) {
        car->transform.localPosition.x = x;
        world.step(1.0 / 60);
    }

    engine::World world;
    engine::GameObject* finish;
    engine::GameObject* car;
    TriggerProbe* probe;
};

TEST_F(Triggers, EnterFiresOnceStayEachFrameAndReEnteringEntersAgain) {
    // Positions 0, 0.1 and 0.2 overlap in frames 2 to 4. Frame 5 at 3.0 breaks the contact without
    // a call to the probe, so frame 6 is an entry again.
    for (float x : {-2.0f, 0.0f, 0.1f, 0.2f, 3.0f, 0.0f}) frameAt(x);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"2:enter:finish", "3:stay:finish",
                                                      "4:stay:finish", "6:enter:finish"}));
}

TEST_F(Triggers, BothObjectsHearTheContactWithTheOthersCollider) {
    auto* finishProbe = finish->addComponent<TriggerProbe>();
    frameAt(0);
    frameAt(0);
    EXPECT_EQ(finishProbe->calls, (std::vector<std::string>{"1:enter:car", "2:stay:car"}));
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"1:enter:finish", "2:stay:finish"}));
}

TEST_F(Triggers, TwoSolidCollidersMakeNoContact) {
    finish->getComponent<engine::BoxCollider>()->isTrigger = false;
    frameAt(0);
    frameAt(0);
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(Triggers, EdgesThatOnlyTouchAreNoContact) {
    frameAt(0.75f);  // circle of 0.25 at 0.75 touches the box's edge at 0.5
    EXPECT_TRUE(probe->calls.empty());
    // 0.74 - 0.25 = 0.49 lies just inside the edge at 0.5.
    frameAt(0.74f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"2:enter:finish"}));
}

TEST_F(Triggers, AContactBrokenByDeactivationEntersAgainWhenTheObjectReturns) {
    frameAt(0);
    // The car does not move, yet its inactive frame 2 ends the contact, so frame 3 enters instead
    // of staying.
    car->setActive(false);
    frameAt(0);
    car->setActive(true);
    frameAt(0);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"1:enter:finish", "3:enter:finish"}));
}

TEST_F(Triggers, ADisabledColliderLeavesTheContact) {
    frameAt(0);
    // The same rule for a single collider: one frame without it is enough to forget the contact.
    finish->getComponent<engine::BoxCollider>()->setEnabled(false);
    frameAt(0);
    finish->getComponent<engine::BoxCollider>()->setEnabled(true);
    frameAt(0);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"1:enter:finish", "3:enter:finish"}));
}

TEST_F(Triggers, ADestroyedAndReplacedColliderIsANewContact) {
    frameAt(0);
    world.destroy(finish);
    frameAt(0);
    engine::GameObject* replacement = world.createObject("finish2");
    // The new box has the size and place of the old one, but contacts belong to the collider, not
    // to the spot.
    replacement->addComponent<engine::BoxCollider>(Vec2{1, 1})->isTrigger = true;
    frameAt(0);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"1:enter:finish", "3:enter:finish2"}));
}

TEST_F(Triggers, ScaleGrowsTheShape) {
    finish->transform.localScale = {4, 1, 1};
    // Half of 4 is 2, so a centre at 1.9 is inside. Unscaled, the circle's left edge at 1.65 would
    // be far from the box's edge at 0.5.
    frameAt(1.9f);  // inside the box once it is 4 wide
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"1:enter:finish"}));
}

}  // namespace
