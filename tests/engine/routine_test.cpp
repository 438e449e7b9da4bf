/*
 * Drives coroutines through the engine's frame loop and checks when they resume, what ends them
 * early and when their frames are freed. StartRoutine runs a body up to its first wait; after that
 * the TestWorld moves it on frame by frame. The routines write to shared records and counters that
 * outlive the coroutine frame, so a test can still read them when the routine is gone. A Sentinel
 * inside a coroutine frame turns the freeing of that frame into a number.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/log.h"
#include "tests/support/test_world.h"

using engine::GameObject;
using engine::Routine;
using engine::RoutineHandle;
using ::testing::ElementsAre;

namespace {

using Record = std::shared_ptr<std::vector<std::string>>;

// Empty, as a routine only needs some behaviour to own it. Its type name opens the log texts the
// tests look for, as in "Host --- at once".
struct Host : engine::Behaviour {};

// Counts how many times the frame holding it was destroyed.
struct Sentinel {
    // Shared with the test, so the count can be read after the frame is gone. A copy of a Sentinel
    // would count its own end as well, so the routines build it in place.
    std::shared_ptr<int> destroyed;
    ~Sentinel() { ++*destroyed; }
};

// Writes one entry before the wait and one after it, so a record of size 2 means the routine has
// ended. Both parameters are taken by value and so live in the coroutine frame; a reference could
// dangle once the caller has returned.
template <class Wait>
Routine waitOnce(Record record, Wait wait) {
    record->push_back("begin");
    co_await std::move(wait);
    record->push_back("end");
}

// Takes one step on the start and one more in each frame, so two frames after the start the count
// is 3. The loop has no end, so the sentinel goes only when the coroutine frame is destroyed from
// outside.
Routine forever(std::shared_ptr<int> destroyed, std::shared_ptr<int> steps) {
    Sentinel sentinel{std::move(destroyed)};
    while (true) {
        ++*steps;
        co_await engine::wait::nextFrame();
    }
}

class RoutineTest : public ::testing::Test {
  protected:
    Host* host(const std::string& name = "host", GameObject* parent = nullptr) {
        return w.world.createObject(name, parent)->addComponent<Host>();
    }
    TestWorld w;
    Record record = std::make_shared<std::vector<std::string>>();
};

// "begin" is there before any frame has run, because StartRoutine gives control back at the first
// co_await. One frame later the body is through, and the owner no longer counts it.
TEST_F(RoutineTest, StartRunsSynchronouslyUpToTheFirstWait) {
    Host* h = host();
    RoutineHandle handle = h->StartRoutine(waitOnce(record, engine::wait::nextFrame()));
    EXPECT_THAT(*record, ElementsAre("begin"));
    EXPECT_TRUE(handle.running());
    w.stepFrames(1);
    EXPECT_THAT(*record, ElementsAre("begin", "end"));
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(h->runningRoutineCount(), 0);
}

struct WaitCase {
    const char* name;
    // A maker rather than a finished Routine: the test parameters exist before the fixture does,
    // and the record comes from the fixture.
    std::function<Routine(Record)> make;
    double timeScale;
    int dueFrame;  // first frame (at 40 fps) after which the routine has ended; 0: never
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, EndsOnTheDueFrame) {
    const WaitCase& c = GetParam();
    w.world.time().timeScale = c.timeScale;
    host()->StartRoutine(c.make(record));
    // A case that must never end is watched for 200 frames, ten times what its 0.5 s would take at
    // normal speed.
    const int frames = c.dueFrame == 0 ? 200 : c.dueFrame;
    for (int frame = 1; frame <= frames; ++frame) {
        w.stepFrames(1);
        const bool ended = record->size() == 2;
        // Checked after each frame, so ending too early fails just as ending too late does. With
        // dueFrame 0 the right side stays false, since frames are counted from 1.
        ASSERT_EQ(ended, frame == c.dueFrame) << "after frame " << frame;
    }
}

// At 40 frames a second a frame lasts 0.025 s, so 0.5 s are due after 20 frames. At half speed
// each frame adds only 0.0125 game seconds, which makes it 40; at scale 0 game time stands still,
// while real seconds still need 20 frames. A wait that is already fulfilled, such as zero seconds
// or a true condition, still costs one frame.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(
        WaitCase{"game_seconds", [](Record r) { return waitOnce(r, engine::wait::seconds(0.5)); },
                 1.0, 20},
        WaitCase{"game_seconds_half_speed",
                 [](Record r) { return waitOnce(r, engine::wait::seconds(0.5)); }, 0.5, 40},
        WaitCase{"game_seconds_stand_still_when_paused",
                 [](Record r) { return waitOnce(r, engine::wait::seconds(0.5)); }, 0.0, 0},
        WaitCase{"zero_seconds_wait_a_frame",
                 [](Record r) { return waitOnce(r, engine::wait::seconds(0)); }, 1.0, 1},
        WaitCase{"real_seconds_go_on_when_paused",
                 [](Record r) { return waitOnce(r, engine::wait::realSeconds(0.5)); }, 0.0, 20},
        WaitCase{"real_seconds_ignore_fast_time",
                 [](Record r) { return waitOnce(r, engine::wait::realSeconds(0.5)); }, 4.0, 20},
        WaitCase{"next_frame", [](Record r) { return waitOnce(r, engine::wait::nextFrame()); }, 0.0,
                 1},
        WaitCase{"end_of_frame", [](Record r) { return waitOnce(r, engine::wait::endOfFrame()); },
                 0.0, 1},
        WaitCase{"until_already_true",
                 [](Record r) { return waitOnce(r, engine::wait::until([] { return true; })); },
                 1.0, 1},
        WaitCase{"until_after_a_count",
                 [](Record r) {
                     // Held through a pointer because a lambda that is not mutable cannot change
                     // what it captured by value. The condition turns true on its fifth check, and
                     // the due frame is 5 as well, so it is checked once a frame and not already
                     // on the start.
                     auto n = std::make_shared<int>(0);
                     return waitOnce(r, engine::wait::until([n] { return ++*n == 5; }));
                 },
                 1.0, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    Probe* p = w.world.createObject("p")->addComponent<Probe>(record, "P");
    p->onHook = [&](Probe& self, const std::string& hook) {
        if (hook != "Update") return;
        // Acts on the first Update only; otherwise the second frame would start two more routines.
        self.onHook = nullptr;
        self.StartRoutine(waitOnce(record, engine::wait::endOfFrame()));
        self.StartRoutine(waitOnce(record, engine::wait::nextFrame()));
    };
    // Drops what the probe wrote while waking, so the list below begins with the first frame.
    record->clear();
    w.stepFrames(2);
    // Both routines begin inside Update. The end-of-frame wait is over after LateUpdate of the
    // same frame, the next-frame wait between Update and LateUpdate of the second one.
    EXPECT_THAT(*record, ElementsAre("P.Start", "P.Update", "begin", "begin", "P.LateUpdate", "end",
                                     "P.Update", "end", "P.LateUpdate"));
}

Routine child(Record record, std::shared_ptr<int> destroyed) {
    Sentinel sentinel{std::move(destroyed)};
    record->push_back("child begin");
    co_await engine::wait::nextFrame();
    co_await engine::wait::nextFrame();
    record->push_back("child end");
}

// Awaits the child as one of its own steps. It holds no sentinel itself, so the destroyed count
// speaks of the child's frame alone.
Routine parent(Record record, std::shared_ptr<int> destroyed) {
    record->push_back("parent begin");
    co_await child(record, destroyed);
    record->push_back("parent after child");
    co_await engine::wait::nextFrame();
    record->push_back("parent end");
}

TEST_F(RoutineTest, AwaitedChildRunsAtOnceAndResumesItsParent) {
    auto destroyed = std::make_shared<int>(0);
    host()->StartRoutine(parent(record, destroyed));
    EXPECT_THAT(*record, ElementsAre("parent begin", "child begin"));
    // The child waits twice, so the first frame adds nothing to the record. In the second one the
    // child ends and the parent goes on at once, up to its own wait.
    w.stepFrames(1);
    EXPECT_EQ(record->size(), 2u);
    w.stepFrames(1);
    EXPECT_THAT(*record,
                ElementsAre("parent begin", "child begin", "child end", "parent after child"));
    // The child's frame is freed as soon as the child is through, while the parent is still
    // waiting.
    EXPECT_EQ(*destroyed, 1);
    w.stepFrames(1);
    EXPECT_EQ(record->back(), "parent end");
}

TEST_F(RoutineTest, StopsWithItsOwnerAndFreesTheFrame) {
    struct StopCase {
        const char* name;
        std::function<void(TestWorld&, Host&, RoutineHandle&)> stop;
    };
    // Each way of ending a routine from outside must have the same effect, so all of them go
    // through the same checks below.
    const StopCase cases[] = {
        {"owner destroyed",
         [](TestWorld& w, Host& h, RoutineHandle&) { w.world.destroy(&h.gameObject()); }},
        {"object inactive",
         [](TestWorld&, Host& h, RoutineHandle&) { h.gameObject().setActive(false); }},
        {"parent inactive",
         [](TestWorld&, Host& h, RoutineHandle&) { h.gameObject().parent()->setActive(false); }},
        {"behaviour disabled", [](TestWorld&, Host& h, RoutineHandle&) { h.setEnabled(false); }},
        {"StopAllRoutines", [](TestWorld&, Host& h, RoutineHandle&) { h.StopAllRoutines(); }},
        {"handle", [](TestWorld&, Host&, RoutineHandle& r) { r.stop(); }},
        {"StopRoutine", [](TestWorld&, Host& h, RoutineHandle& r) { h.StopRoutine(r); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto destroyed = std::make_shared<int>(0);
        auto steps = std::make_shared<int>(0);
        // The host sits below a root so that the "parent inactive" case has a parent to switch
        // off.
        GameObject* root = w.world.createObject("root");
        Host* h = host("host", root);
        RoutineHandle r = h->StartRoutine(forever(destroyed, steps));
        w.stepFrames(2);
        ASSERT_EQ(*steps, 3);
        c.stop(w, *h, r);
        // The frame must be freed by the stop itself, before another frame runs. That holds for a
        // destroyed owner too, whose routine must not linger until the end of a frame.
        EXPECT_EQ(*destroyed, 1);
        EXPECT_FALSE(r.running());
        w.stepFrames(3);
        EXPECT_EQ(*steps, 3);
        r.stop();  // stopping a stopped routine is harmless
        w.world.destroy(root);
        w.stepFrames(1);
        // Removing the owner after the stop must not free the same coroutine frame again, so the
        // count stays at 1.
        EXPECT_EQ(*destroyed, 1);
    }
}

TEST_F(RoutineTest, PageControllerRoutineOutlivesTheHiddenPage) {
    GameObject* controller = w.world.createObject("controller");
    Host* h = controller->addComponent<Host>();
    GameObject* page = w.world.createObject("page", controller);
    h->StartRoutine(waitOnce(record, engine::wait::seconds(2)));
    // Switches off only the child object. The host sits on the controller above it, which stays
    // active, so its routine runs on and ends after the two seconds.
    page->setActive(false);
    w.step(2);
    EXPECT_THAT(*record, ElementsAre("begin", "end"));
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefused) {
    auto destroyed = std::make_shared<int>(0);
    auto steps = std::make_shared<int>(0);
    Host* h = host();
    h->gameObject().setActive(false);
    RoutineHandle r = h->StartRoutine(forever(destroyed, steps));
    EXPECT_FALSE(r.running());
    EXPECT_EQ(*steps, 0);
    // The destroyed count cannot help here: the body never ran, so no Sentinel was built. The
    // frame does hold copies of both pointers from the call to forever(), and a use count of 1
    // means that only the test's own pointer is left.
    EXPECT_EQ(steps.use_count(), 1) << "the refused frame still holds its arguments";
    EXPECT_TRUE(engine::Log::contains("Host --- routine not started"));
}

Routine failing(Record record) {
    record->push_back("before");
    co_await engine::wait::nextFrame();
    throw std::runtime_error("CUSTOM ERROR! routine broke");
}

// Two routines share one owner; the first throws on the next frame, and the second must not
// notice.
TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    auto destroyed = std::make_shared<int>(0);
    auto steps = std::make_shared<int>(0);
    Host* h = host();
    RoutineHandle bad = h->StartRoutine(failing(record));
    RoutineHandle good = h->StartRoutine(forever(destroyed, steps));
    w.stepFrames(3);
    EXPECT_TRUE(engine::Log::contains("Host --- CUSTOM ERROR! routine broke"));
    EXPECT_FALSE(bad.running());
    EXPECT_TRUE(good.running());
    // One step on the start plus three frames: the throw cost the other routine no step.
    EXPECT_EQ(*steps, 4);
    // Thrown before the first wait: logged, and StartRoutine still returns normally.
    engine::Log::clear();
    // The co_return is never reached, but it is what makes this lambda a coroutine. Without it the
    // exception would come out of the call that makes the Routine, before StartRoutine is entered.
    auto throwsAtOnce = []() -> Routine {
        throw std::runtime_error("at once");
        co_return;
    };
    EXPECT_FALSE(h->StartRoutine(throwsAtOnce()).running());
    EXPECT_TRUE(engine::Log::contains("Host --- at once"));
}

// Stops itself along with its owner's other routines. A running body cannot be cut off in the
// middle, so it goes on to its next co_await and is not resumed from there.
Routine stopsEverything(Record record, Host* owner) {
    co_await engine::wait::nextFrame();
    record->push_back("stopping");
    owner->StopAllRoutines();
    record->push_back("still runs to the next wait");
    co_await engine::wait::nextFrame();
    record->push_back("never");
}

TEST_F(RoutineTest, StoppingDuringTheRoutinePassIsSafe) {
    auto destroyed = std::make_shared<int>(0);
    auto steps = std::make_shared<int>(0);
    Host* h = host();
    h->StartRoutine(stopsEverything(record, h));
    h->StartRoutine(forever(destroyed, steps));  // due in the same pass, after the stopper
    Host* other = host("other");
    // Another owner destroyed from inside a routine of the first: its routine must not resume.
    auto otherSteps = std::make_shared<int>(0);
    auto otherDestroyed = std::make_shared<int>(0);
    other->StartRoutine(forever(otherDestroyed, otherSteps));
    // Captures nothing and takes its data as parameters, because these are copied into the
    // coroutine frame. Captures would stay in the lambda object, which has to be alive each time
    // the body resumes.
    auto killer = [](TestWorld* w, GameObject* victim) -> Routine {
        co_await engine::wait::nextFrame();
        w->world.destroy(victim);
    };
    host("killer")->StartRoutine(killer(&w, &other->gameObject()));
    w.stepFrames(3);
    EXPECT_THAT(*record, ElementsAre("stopping", "still runs to the next wait"));
    // Only the step made on the start: the stopper was started first, so it runs first in the
    // pass, and this routine is stopped before its turn comes.
    EXPECT_EQ(*steps, 1);
    EXPECT_EQ(*destroyed, 1);
    EXPECT_EQ(h->runningRoutineCount(), 0);
    EXPECT_EQ(*otherDestroyed, 1);
}

// The condition of a wait ends the very routine that is waiting on it, while the engine is still
// in the middle of asking it.
TEST_F(RoutineTest, ConditionThatEndsItsOwnRoutineIsSafe) {
    const std::function<void(TestWorld&, Host*)> actions[] = {
        [](TestWorld&, Host* h) { h->StopAllRoutines(); },
        [](TestWorld& w, Host* h) { w.world.destroy(&h->gameObject()); },
        [](TestWorld&, Host* h) { h->gameObject().setActive(false); },
    };
    for (const auto& act : actions) {
        record->clear();
        Host* h = host();
        // One of the actions destroys the host, so after the frames h may dangle. The handle is
        // tested before it is used.
        engine::Handle<Host> alive = engine::handleOf(h);
        auto checks = std::make_shared<int>(0);
        // Returns true although it has just stopped its own routine: the wait counts as fulfilled,
        // and still the body must not go on to "end".
        h->StartRoutine(waitOnce(record, engine::wait::until([&w = w, h, act, checks] {
                                     ++*checks;
                                     act(w, h);
                                     return true;
                                 })));
        w.stepFrames(3);
        EXPECT_EQ(*checks, 1);
        EXPECT_THAT(*record, ElementsAre("begin"));
        if (alive) {
            EXPECT_EQ(alive->runningRoutineCount(), 0);
        }
        // The condition inside the coroutine frame holds the other reference to the counter, so a
        // count of 1 shows that the frame is gone.
        EXPECT_EQ(checks.use_count(), 1) << "the frame holding the condition was not freed";
    }
}

// Starts its successor as its last act, so for a moment both belong to the owner. The count is
// passed along, so all the runs add to the same number.
Routine repeating(std::shared_ptr<int> count, Host* owner) {
    co_await engine::wait::seconds(1);
    ++*count;
    owner->StartRoutine(repeating(count, owner));
}

TEST_F(RoutineTest, RepeatingJobRestartsItselfFromItsStep) {
    auto count = std::make_shared<int>(0);
    Host* h = host();
    h->StartRoutine(repeating(count, h));
    w.step(5);
    // One run ends each second, which makes five in five seconds. The sixth has been started and
    // is waiting, hence the one running routine below.
    EXPECT_EQ(*count, 5);
    EXPECT_EQ(h->runningRoutineCount(), 1);
}

TEST_F(RoutineTest, RoutineStartedFromARoutineRunsAtOnce) {
    Host* h = host();
    Host* other = host("other");
    // Again without captures, so everything the body needs after its wait lies in the coroutine
    // frame.
    auto starter = [](Record record, Host* self, Host* other) -> Routine {
        co_await engine::wait::nextFrame();
        record->push_back("starter");
        self->StartRoutine(waitOnce(record, engine::wait::nextFrame()));
        other->StartRoutine(waitOnce(record, engine::wait::endOfFrame()));
        record->push_back("starter done");
    };
    h->StartRoutine(starter(record, h, other));
    w.stepFrames(1);
    // Both started during the pass run up to their wait at once; the end-of-frame wait is due
    // this frame, the next-frame wait only in the next one.
    EXPECT_THAT(*record, ElementsAre("starter", "begin", "begin", "starter done", "end"));
    w.stepFrames(1);
    EXPECT_THAT(*record, ElementsAre("starter", "begin", "begin", "starter done", "end", "end"));
}

TEST_F(RoutineTest, UnfinishedRoutinesAreFreedWithTheWorld) {
    auto destroyed = std::make_shared<int>(0);
    auto steps = std::make_shared<int>(0);
    {
        TestWorld local;
        auto* h = local.world.createObject("h")->addComponent<Host>();
        h->StartRoutine(forever(destroyed, steps));
        h->StartRoutine(parent(record, destroyed));
        local.stepFrames(1);
    }
    // One sentinel belongs to forever(), the other to the child that parent() awaits. After a
    // single frame the child is still in its second wait, so freeing the parent must free the
    // child's frame with it.
    EXPECT_EQ(*destroyed, 2);
}

}  // namespace
