/*
 * Pins down the order in which a world calls the hooks of its behaviours, from Awake to OnDestroy,
 * and what changes when objects are spawned, disabled, moved or destroyed in the middle of it.
 * Probes write "label.Hook" to a shared list; a test acts, calls take() and compares the whole
 * list, so a missing, extra or misplaced hook fails. Activation hooks appear at once, Start,
 * Update and LateUpdate need a frame, and OnDestroy waits for the frame's end or the world's
 * teardown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log.h"
#include "tests/support/test_world.h"

using engine::GameObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class LifecycleTest : public ::testing::Test {
  protected:
    Probe* probe(GameObject* object, const std::string& label) {
        return object->addComponent<Probe>(record, label);
    }
    // What was recorded since the last call.
    std::vector<std::string> take() { return std::exchange(*record, {}); }

    TestWorld w;
    // Probes write to this same vector, so take() empties it in place; a new vector here would cut
    // off the probes already made.
    Probe::Record record = std::make_shared<std::vector<std::string>>();
};

// Root R with children A (with grandchild B) and C; C is built inactive.
TEST_F(LifecycleTest, TreeFollowsTheWrittenOrder) {
    w.world.registerTemplate("tree", [this](engine::World& world, GameObject* parent) {
        GameObject* r = world.createObject("R", parent);
        probe(r, "R");
        GameObject* a = world.createObject("A", r);
        probe(a, "A");
        probe(world.createObject("B", a), "B");
        probe(world.createObject("C", r, false), "C");
        return r;
    });
    GameObject* r = w.world.instantiate("tree");
    // The whole tree is built before the first Awake; C is inactive and stays asleep.
    EXPECT_THAT(take(), ElementsAre("R.Awake", "R.OnEnable", "A.Awake", "A.OnEnable", "B.Awake",
                                    "B.OnEnable"));

    w.stepFrames(1);
    // Each phase walks the whole tree before the next begins, parents first. C is inactive and
    // gets none of the three.
    EXPECT_THAT(take(), ElementsAre("R.Start", "A.Start", "B.Start", "R.Update", "A.Update",
                                    "B.Update", "R.LateUpdate", "A.LateUpdate", "B.LateUpdate"));

    r->find("C")->setActive(true);
    EXPECT_THAT(take(), ElementsAre("C.Awake", "C.OnEnable"));
    for (auto* p : r->getComponentsInChildren<Probe>()) p->recordFrames = false;
    w.stepFrames(1);
    EXPECT_THAT(take(), ElementsAre("C.Start"));

    r->setActive(false);
    EXPECT_THAT(take(), ElementsAre("R.OnDisable", "A.OnDisable", "B.OnDisable", "C.OnDisable"));
    r->setActive(true);
    EXPECT_THAT(take(), ElementsAre("R.OnEnable", "A.OnEnable", "B.OnEnable", "C.OnEnable"));

    w.world.destroy(r);
    EXPECT_THAT(take(), ElementsAre("R.OnDisable", "A.OnDisable", "B.OnDisable", "C.OnDisable"));
    w.stepFrames(1);
    // OnDestroy goes children first, unlike OnDisable: B before A, then C, and R last.
    EXPECT_THAT(take(), ElementsAre("B.OnDestroy", "A.OnDestroy", "C.OnDestroy", "R.OnDestroy"));
    EXPECT_EQ(w.findByName("R", true), nullptr);
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivation) {
    struct Case {
        const char* name;
        bool selfActive;
        bool parentActive;
    };
    for (const Case c :
         {Case{"created inactive", false, true}, Case{"parent inactive", true, false},
          Case{"both inactive", false, false}}) {
        SCOPED_TRACE(c.name);
        GameObject* parent = w.world.createObject("parent", nullptr, c.parentActive);
        GameObject* child = w.world.createObject("child", parent, c.selfActive);
        probe(child, "P");
        w.stepFrames(2);
        EXPECT_THAT(take(), IsEmpty());

        // Awake needs the object and its parent both active. In "parent inactive" the first call
        // wakes the child and the second changes nothing; in the other two cases only the second
        // wakes it, so each case yields one Awake.
        parent->setActive(true);
        child->setActive(true);
        EXPECT_THAT(take(), ElementsAre("P.Awake", "P.OnEnable"));
        w.world.destroy(parent);
        w.stepFrames(1);
        take();
    }
}

TEST_F(LifecycleTest, DisabledBehaviourWakesButWaitsForEnableBeforeStart) {
    GameObject* o = w.world.createObject("o", nullptr, false);
    Probe* p = probe(o, "P");
    p->setEnabled(false);
    // Awake depends on the object being active, OnEnable and Start also on the behaviour being
    // enabled, so p wakes here but stays idle through two frames.
    o->setActive(true);
    EXPECT_THAT(take(), ElementsAre("P.Awake"));
    w.stepFrames(2);
    EXPECT_THAT(take(), IsEmpty());

    p->setEnabled(true);
    w.stepFrames(1);
    EXPECT_THAT(take(), ElementsAre("P.OnEnable", "P.Start", "P.Update", "P.LateUpdate"));
    // Start has already run, so switching off and on again brings OnDisable and OnEnable but no
    // second Start.
    p->setEnabled(false);
    p->setEnabled(true);
    w.stepFrames(1);
    EXPECT_THAT(take(), ElementsAre("P.OnDisable", "P.OnEnable", "P.Update", "P.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* victim = w.world.createObject("victim");
    probe(victim, "V");
    // Update follows creation order, so the killer's Update falls after the victim's and before
    // the late one's.
    Probe* killer = probe(w.world.createObject("killer"), "K");
    probe(w.world.createObject("late"), "L");
    w.stepFrames(1);
    take();

    engine::Handle<GameObject> handle = victim->handle();
    engine::Handle<Probe> component = handleOf(victim->getComponent<Probe>());
    bool seenGoneAtOnce = false;
    killer->onHook = [&](Probe&, const std::string& hook) {
        if (hook != "Update") return;
        w.world.destroy(victim);
        // victim may still be read through its raw pointer here, as its memory lasts until the end
        // of the frame; after stepFrames only the handles may be asked.
        seenGoneAtOnce = !handle && !component && !victim->activeInHierarchy();
    };
    w.stepFrames(1);
    EXPECT_TRUE(seenGoneAtOnce);
    // The victim got its Update before the killer's, is disabled at once, and only at the end
    // of the frame, after every LateUpdate, receives OnDestroy.
    EXPECT_THAT(take(), ElementsAre("V.Update", "K.Update", "V.OnDisable", "L.Update",
                                    "K.LateUpdate", "L.LateUpdate", "V.OnDestroy"));
    EXPECT_EQ(w.findByName("victim", true), nullptr);
}

TEST_F(LifecycleTest, SpawnFromUpdateGetsItsFirstUpdateNextFrame) {
    Probe* spawner = probe(w.world.createObject("spawner"), "S");
    probe(w.world.createObject("after"), "A")->recordFrames = false;
    spawner->onHook = [&](Probe& self, const std::string& hook) {
        if (hook != "Update") return;
        self.onHook = nullptr;
        probe(w.world.createObject("new"), "N");
    };
    take();
    w.stepFrames(1);
    // N wakes inside S.Update, but the LateUpdate of the same frame already passes it over: it
    // joins the frame walks only after its Start, which comes first in the next frame. A is muted,
    // so only its Start shows.
    EXPECT_THAT(take(), ElementsAre("S.Start", "A.Start", "S.Update", "N.Awake", "N.OnEnable",
                                    "S.LateUpdate"));
    w.stepFrames(1);
    EXPECT_THAT(take(),
                ElementsAre("N.Start", "S.Update", "N.Update", "S.LateUpdate", "N.LateUpdate"));
}

TEST_F(LifecycleTest, SpawnAndDestroyFromOnEnable) {
    GameObject* doomed = w.world.createObject("doomed");
    probe(doomed, "D")->recordFrames = false;
    GameObject* host = w.world.createObject("host", nullptr, false);
    Probe* p = probe(host, "H");
    p->recordFrames = false;
    p->onHook = [&](Probe& self, const std::string& hook) {
        if (hook != "OnEnable") return;
        self.onHook = nullptr;
        // host is still inside its own OnEnable when the child arrives; the child must wake
        // exactly once, neither skipped nor repeated by the activation that is under way.
        probe(w.world.createObject("child", host), "C")->recordFrames = false;
        w.world.destroy(doomed);
    };
    take();
    host->setActive(true);
    EXPECT_THAT(take(),
                ElementsAre("H.Awake", "H.OnEnable", "C.Awake", "C.OnEnable", "D.OnDisable"));
    w.stepFrames(1);
    // D was destroyed before its first frame, so it never gets Start, but having woken it still
    // gets OnDestroy.
    EXPECT_THAT(take(), ElementsAre("H.Start", "C.Start", "D.OnDestroy"));
    EXPECT_NE(host->find("child"), nullptr);
}

// Many behaviours that, inside Update, spawn new ones and destroy others (some not yet updated
// this frame): the walk must neither break nor update a destroyed or brand-new behaviour.
TEST_F(LifecycleTest, ChurnDuringUpdateKeepsTheWalkSound) {
    struct Churner : engine::Behaviour {
        // These point at locals of the test body, which end before the fixture's world does; only
        // Update may use them, never a teardown hook.
        std::vector<GameObject*>* pool;
        int* updates;
        int* updatedAfterDestroy;
        explicit Churner(std::vector<GameObject*>* pool, int* updates, int* bad)
            : pool(pool), updates(updates), updatedAfterDestroy(bad) {}
        void Update() override {
            ++*updates;
            if (isDestroyed()) ++*updatedAfterDestroy;
            auto& r = world().random();
            GameObject* victim = (*pool)[static_cast<std::size_t>(r.range(0, int(pool->size())))];
            // The victim may be this object or one already destroyed in this frame, since the pool
            // is pruned only between frames, so destroy() must accept a repeated request.
            world().destroy(victim);
            GameObject* fresh = world().createObject("fresh");
            fresh->addComponent<Churner>(pool, updates, updatedAfterDestroy);
            pool->push_back(fresh);
        }
    };
    std::vector<GameObject*> pool;
    int updates = 0, bad = 0;
    for (int i = 0; i < 20; ++i) {
        pool.push_back(w.world.createObject("o"));
        pool.back()->addComponent<Churner>(&pool, &updates, &bad);
    }
    for (int frame = 0; frame < 6; ++frame) {
        const auto before = w.world.roots().size();
        updates = 0;
        w.stepFrames(1);
        // Each Churner sits on its own root, so more updates than roots counted before the frame
        // would mean that a fresh one ran in the frame of its birth.
        EXPECT_LE(updates, static_cast<int>(before));
        // Drop the freed objects from the pool: only what is still a root is alive.
        std::vector<GameObject*> alive;
        for (auto& root : w.world.roots()) alive.push_back(root.get());
        pool = alive;
    }
    EXPECT_EQ(bad, 0);
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheNextHookRuns) {
    for (const std::string hook : {"Awake", "OnEnable", "Start", "Update", "LateUpdate"}) {
        SCOPED_TRACE(hook);
        engine::Log::clear();
        GameObject* o = w.world.createObject("thrower", nullptr, false);
        Probe* p = probe(o, "T");
        p->onHook = [hook](Probe&, const std::string& h) {
            if (h == hook) throw std::runtime_error("CUSTOM ERROR! " + hook + " failed");
        };
        // other is created second but woken first, as o is still inactive: O leads in Awake and
        // OnEnable, while T leads in Start, Update and LateUpdate, which follow creation order.
        Probe* other = probe(w.world.createObject("other"), "O");
        o->setActive(true);
        w.stepFrames(1);
        EXPECT_TRUE(engine::Log::contains("Probe --- CUSTOM ERROR! " + hook + " failed"));
        // Every hook of the thrower and of its neighbour still ran.
        EXPECT_THAT(take(),
                    ElementsAre("O.Awake", "O.OnEnable", "T.Awake", "T.OnEnable", "T.Start",
                                "O.Start", "T.Update", "O.Update", "T.LateUpdate", "O.LateUpdate"));
        w.world.destroy(o);
        w.world.destroy(&other->gameObject());
        w.stepFrames(1);
        take();
    }
}

TEST_F(LifecycleTest, ApplicationEventsReachEveryBehaviourThatWoke) {
    probe(w.world.createObject("a"), "A");
    GameObject* hidden = w.world.createObject("b");
    probe(hidden, "B");
    hidden->setActive(false);
    // Z never woke, so it hears no event; B woke before it was hidden and still hears them all.
    probe(w.world.createObject("asleep", nullptr, false), "Z");
    take();
    w.world.pause(true);
    w.world.pause(false);
    w.world.quit();
    // A repeated quit() must not send Quit twice.
    w.world.quit();
    EXPECT_THAT(take(),
                ElementsAre("A.Pause", "B.Pause", "A.Resume", "B.Resume", "A.Quit", "B.Quit"));
    EXPECT_TRUE(w.world.quitRequested());
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject* off = w.world.createObject("off", nullptr, false);
    GameObject* o = w.world.createObject("o");
    probe(o, "P")->recordFrames = false;
    take();
    // Moving an object changes whether its ancestors are active, so the hooks fire inside
    // setParent, with no frame in between.
    o->setParent(off);
    EXPECT_THAT(take(), ElementsAre("P.OnDisable"));
    o->setParent(nullptr);
    EXPECT_THAT(take(), ElementsAre("P.OnEnable"));
    // A parent cannot move under its own child.
    GameObject* kid = w.world.createObject("kid", o);
    // The request is ignored and both links stay as they were; accepting it would close a loop
    // between o and kid.
    o->setParent(kid);
    EXPECT_EQ(o->parent(), nullptr);
    EXPECT_EQ(kid->parent(), o);
}

TEST_F(LifecycleTest, WorldTeardownDeliversOnDestroy) {
    auto teardown = std::make_shared<std::vector<std::string>>();
    {
        TestWorld local;
        local.world.createObject("x")->addComponent<Probe>(teardown, "X")->recordFrames = false;
        // Y is never activated, so it gets no OnDestroy either: that hook goes only to a behaviour
        // that has woken.
        local.world.createObject("y", nullptr, false)->addComponent<Probe>(teardown, "Y");
        local.stepFrames(1);
    }
    EXPECT_THAT(*teardown,
                ElementsAre("X.Awake", "X.OnEnable", "X.Start", "X.OnDisable", "X.OnDestroy"));
}

TEST_F(LifecycleTest, CurrentWorldIsTheLastLiveOne) {
    engine::World* outer = &w.world;
    EXPECT_EQ(engine::World::current(), outer);
    auto first = std::make_unique<engine::World>();
    auto second = std::make_unique<engine::World>();
    EXPECT_EQ(engine::World::current(), second.get());
    first.reset();  // out of order: the current one stays
    EXPECT_EQ(engine::World::current(), second.get());
    // first is already gone, so the fallback must skip it and land on outer.
    second.reset();
    EXPECT_EQ(engine::World::current(), outer);
}

}  // namespace
