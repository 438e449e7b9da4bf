/*
 * Checks how the world swaps one scene for another: which objects go and which stay, in what order
 * their hooks run, and when a swap asked for in the middle of a frame takes effect. The fixture
 * registers two scenes as builder functions, whose Probe objects write their hook calls to one
 * shared record. Tests call take() to drop what the setup wrote, and again to compare only what
 * the step under test added.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/test_world.h"

using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Holds a plain value that would be back at 0 if the object had been rebuilt instead of kept.
struct Counter : engine::Behaviour {
    int value = 0;
};

class SceneManagerTest : public ::testing::Test {
  protected:
    SceneManagerTest() {
        auto& scenes = w.world.scenes();
        // With recordFrames off the probe leaves Update and LateUpdate out of the record; Start is
        // still written.
        scenes.registerScene("menu", 0, [this](engine::World& world) {
            world.createObject("menuRoot")->addComponent<Probe>(record, "Menu")->recordFrames =
                false;
        });
        scenes.registerScene("game", 1, [this](engine::World& world) {
            GameObject* root = world.createObject("gameRoot");
            Probe* p = root->addComponent<Probe>(record, "Game");
            p->recordFrames = false;
            // Set after addComponent: a scene is complete before anything in it wakes.
            p->label = "GameBuilt";
        });
    }
    // Hands out the entries and leaves an empty vector in their place. The vector object itself
    // stays the same, so probes that share it go on writing to it.
    std::vector<std::string> take() { return std::exchange(*record, {}); }

    TestWorld w;
    Probe::Record record = std::make_shared<std::vector<std::string>>();
};

TEST_F(SceneManagerTest, LoadKeepsSurvivorsAndRebuildsTheRest) {
    w.world.scenes().loadScene("menu");
    GameObject* keeper = w.world.createObject("keeper");
    keeper->addComponent<Counter>()->value = 7;
    keeper->addComponent<Probe>(record, "Keep")->recordFrames = false;
    GameObject* keptChild = w.world.createObject("keptChild", keeper);
    w.world.dontDestroyOnLoad(keptChild);  // applies to its root
    w.stepFrames(1);
    take();

    w.world.scenes().loadScene("game");
    // The old scene is disabled and destroyed before the new one wakes. No "Keep" entry appears,
    // since the survivor is neither disabled nor woken again.
    EXPECT_THAT(take(), ElementsAre("Menu.OnDisable", "Menu.OnDestroy", "GameBuilt.Awake",
                                    "GameBuilt.OnEnable"));
    EXPECT_EQ(w.world.scenes().activeSceneName(), "game");
    EXPECT_EQ(w.world.scenes().activeSceneIndex(), 1);
    EXPECT_EQ(w.findByName("menuRoot"), nullptr);
    // Compares the pointer and not just the name, so a rebuilt object of the same name would fail.
    ASSERT_EQ(w.findByName("keeper"), keeper);
    EXPECT_EQ(keeper->getComponent<Counter>()->value, 7);
    EXPECT_TRUE(w.world.survivesLoad(keptChild));

    w.stepFrames(1);
    // Start belongs to the first frame after the load, not to the load itself.
    EXPECT_THAT(take(), ElementsAre("GameBuilt.Start"));
    w.world.scenes().loadScene(0);
    EXPECT_EQ(w.world.scenes().activeSceneName(), "menu");
    // The mark is not used up by one load: the keeper survives the second one too.
    EXPECT_NE(w.findByName("keeper"), nullptr);
}

TEST_F(SceneManagerTest, LoadFromInsideAFrameWaitsForItsEnd) {
    w.world.scenes().loadScene("menu");
    Probe* menu = w.findByName("menuRoot")->getComponent<Probe>();
    menu->recordFrames = true;
    menu->onHook = [this](Probe& self, const std::string& hook) {
        if (hook != "Update") return;
        self.onHook = nullptr;
        // Asked for while the old scene's objects are being updated, so the swap has to wait.
        w.world.scenes().loadScene("game");
    };
    take();
    w.stepFrames(1);
    // The old scene still gets its LateUpdate before it is torn down. The new one wakes within the
    // same call, but its Start is left for the next frame.
    EXPECT_THAT(take(),
                ElementsAre("Menu.Start", "Menu.Update", "Menu.LateUpdate", "Menu.OnDisable",
                            "Menu.OnDestroy", "GameBuilt.Awake", "GameBuilt.OnEnable"));
    EXPECT_EQ(w.world.scenes().activeSceneName(), "game");
}

TEST_F(SceneManagerTest, ClearingTheSceneFromUpdateWaitsForTheEndOfTheFrame) {
    w.world.scenes().loadScene("menu");
    Probe* menu = w.findByName("menuRoot")->getComponent<Probe>();
    w.world.createObject("other")->addComponent<Probe>(record, "Other");
    menu->recordFrames = true;
    menu->onHook = [this](Probe& self, const std::string& hook) {
        if (hook != "Update") return;
        self.onHook = nullptr;
        w.world.destroySceneObjects();
    };
    take();
    w.stepFrames(1);
    // Disabling takes effect at once, so neither Other.Update nor a LateUpdate follows
    // Menu.Update. OnDestroy comes later, after both objects have been disabled.
    EXPECT_THAT(take(), ElementsAre("Menu.Start", "Other.Start", "Menu.Update", "Menu.OnDisable",
                                    "Other.OnDisable", "Menu.OnDestroy", "Other.OnDestroy"));
    EXPECT_EQ(w.findByName("other", true), nullptr);
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedWithoutChange) {
    w.world.scenes().loadScene("menu");
    EXPECT_THROW(w.world.scenes().loadScene("nowhere"), std::invalid_argument);
    EXPECT_THROW(w.world.scenes().loadScene(9), std::invalid_argument);
    // The asynchronous form throws from the call itself too, rather than through the object it
    // returns.
    EXPECT_THROW(w.world.scenes().loadSceneAsync("nowhere"), std::invalid_argument);
    EXPECT_EQ(w.world.scenes().activeSceneName(), "menu");
    EXPECT_NE(w.findByName("menuRoot"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadCompletesOnALaterFrameWithProgress) {
    w.world.scenes().loadScene("menu");
    take();
    auto load = w.world.scenes().loadSceneAsync("game");
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(load->progress, 0);
    std::vector<float> progress;
    int frames = 0;
    // The limit of 10 frames lets a load that never finishes fail at the check below instead of
    // hanging the test.
    while (!load->isDone && frames < 10) {
        w.stepFrames(1);
        ++frames;
        progress.push_back(load->progress);
    }
    ASSERT_TRUE(load->isDone);
    EXPECT_GT(frames, 1);
    // After the first frame the progress must lie strictly between 0 and 1, so a load that
    // completes within one frame fails here.
    EXPECT_GT(progress.front(), 0);
    EXPECT_LT(progress.front(), 1);
    EXPECT_EQ(progress.back(), 1);
    EXPECT_EQ(w.world.scenes().activeSceneName(), "game");
    EXPECT_EQ(w.findByName("menuRoot"), nullptr);
    EXPECT_NE(w.findByName("gameRoot"), nullptr);
}

TEST_F(SceneManagerTest, InactiveSceneObjectsNeverWakeAndAreStillDestroyed) {
    w.world.scenes().registerScene("quiet", 2, [this](engine::World& world) {
        world.createObject("hidden", nullptr, false)->addComponent<Probe>(record, "Hidden");
    });
    w.world.scenes().loadScene("quiet");
    w.world.scenes().loadScene("menu");
    // The hidden probe wrote nothing at all, not even OnDisable or OnDestroy, because it had never
    // woken. The search below includes inactive objects, so it shows that the object is really
    // gone.
    EXPECT_THAT(take(), ElementsAre("Menu.Awake", "Menu.OnEnable"));
    EXPECT_EQ(w.findByName("hidden", true), nullptr);
}

}  // namespace
