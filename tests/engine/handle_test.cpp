/*
 * Checks when a handle to an object or behaviour stops giving out its pointer. A destroy request
 * empties the handles to the object, its children and their components at once, while the memory
 * goes only at the end of the frame, so a handle has to answer in both stages. The last test
 * relies on this in a callback that outlives its target.
 */
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace {

struct Marker : engine::Behaviour {};

TEST(HandleTest, ReadsAsGoneFromTheDestroyRequestOn) {
    TestWorld w;
    engine::GameObject* o = w.world.createObject("o");
    engine::GameObject* child = w.world.createObject("child", o);
    Marker* m = child->addComponent<Marker>();
    engine::Handle<engine::GameObject> objectHandle = o->handle();
    engine::Handle<engine::GameObject> childHandle = child->handle();
    engine::Handle<Marker> markerHandle = engine::handleOf(m);
    ASSERT_TRUE(objectHandle && childHandle && markerHandle);
    EXPECT_EQ(markerHandle.get(), m);
    EXPECT_EQ(childHandle->name, "child");

    w.world.destroy(o);
    // Gone at once for the whole subtree, although the memory lives to the end of the frame.
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(markerHandle);
    EXPECT_EQ(markerHandle.get(), nullptr);
    // After this step the objects are freed, and the handles must still answer.
    w.stepFrames(1);
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(markerHandle);
}

TEST(HandleTest, EmptyHandlesAndEquality) {
    TestWorld w;
    engine::Handle<engine::GameObject> empty;
    engine::Handle<engine::GameObject> null = nullptr;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.get(), nullptr);
    EXPECT_TRUE(empty == null);
    EXPECT_FALSE(engine::handleOf<Marker>(nullptr));

    engine::GameObject* a = w.world.createObject("a");
    EXPECT_TRUE(a->handle() == a->handle());
    EXPECT_FALSE(a->handle() == w.world.createObject("b")->handle());
}

TEST(HandleTest, LateCallbackChecksItsTarget) {
    TestWorld w;
    Marker* m = w.world.createObject("o")->addComponent<Marker>();
    int delivered = 0;
    // Holds a handle, not the raw m: the second run comes after m has been freed, and only the
    // handle can be asked then.
    auto reply = [h = engine::handleOf(m), &delivered] {
        if (h) ++delivered;
    };
    reply();
    w.world.destroy(&m->gameObject());
    w.stepFrames(1);
    w.world.mainThread().post(reply);
    w.stepFrames(1);
    EXPECT_EQ(delivered, 1);
}

}  // namespace
