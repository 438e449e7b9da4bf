#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log.h"
#include "tests/support/test_world.h"

using engine::GameObject;
using ::testing::ElementsAre;

namespace {

// A behaviour with no use for messages: it must be skipped without complaint.
class Deaf : public engine::Behaviour {};

class BroadcastMessageTest : public ::testing::Test {
  protected:
    Probe* probe(GameObject* object, const std::string& label) {
        Probe* p = object->addComponent<Probe>(record, label);
        p->recordFrames = false;
        return p;
    }
    std::vector<std::string> messages() {
        std::vector<std::string> heard;
        for (const auto& entry : *record)
            if (entry.find(".Ping") != std::string::npos) heard.push_back(entry);
        record->clear();
        return heard;
    }

    TestWorld w;
    Probe::Record record = std::make_shared<std::vector<std::string>>();
};

// Roots R (child A with grandchild B, inactive child C) and S (a disabled probe and a deaf
// behaviour): the message reaches every active, enabled receiver, depth first in root order.
TEST_F(BroadcastMessageTest, EveryActiveReceiverOfEveryRootHearsItOnce) {
    GameObject* r = w.world.createObject("R");
    probe(r, "R");
    GameObject* a = w.world.createObject("A", r);
    probe(a, "A");
    probe(w.world.createObject("B", a), "B");
    probe(w.world.createObject("C", r, false), "C");
    GameObject* s = w.world.createObject("S");
    s->addComponent<Deaf>();
    probe(s, "S1");
    probe(s, "S2")->setEnabled(false);
    w.stepFrames(1);
    record->clear();

    w.world.broadcastMessage("Ping");
    EXPECT_THAT(messages(), ElementsAre("R.Ping", "A.Ping", "B.Ping", "S1.Ping"));

    // From one object down only its own subtree hears it.
    a->broadcastMessage("Ping");
    EXPECT_THAT(messages(), ElementsAre("A.Ping", "B.Ping"));
    r->setActive(false);
    r->broadcastMessage("Ping");
    EXPECT_THAT(messages(), ElementsAre());
}

// A receiver that throws is logged under its class and the others still hear the message; a
// receiver that destroys a later one keeps it from hearing it.
TEST_F(BroadcastMessageTest, AThrowingOrDestroyingReceiverDoesNotStopTheRest) {
    GameObject* first = w.world.createObject("First");
    GameObject* second = w.world.createObject("Second");
    GameObject* third = w.world.createObject("Third");
    probe(first, "First")->onHook = [](Probe&, const std::string& hook) {
        if (hook == "Ping") throw std::runtime_error("the first receiver failed");
    };
    probe(second, "Second")->onHook = [&](Probe&, const std::string& hook) {
        if (hook == "Ping") w.world.destroy(third);
    };
    probe(third, "Third");
    w.stepFrames(1);
    record->clear();
    engine::Log::clear();

    w.world.broadcastMessage("Ping");
    EXPECT_THAT(messages(), ElementsAre("First.Ping", "Second.Ping"));
    EXPECT_TRUE(engine::Log::contains("the first receiver failed"));
}

}  // namespace
