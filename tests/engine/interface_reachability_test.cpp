#include "engine/platform/interface_reachability.h"

#include <gtest/gtest.h>

#include "engine/settings.h"

// The setting fixes the answer either way; without it the interfaces decide (whatever this
// machine has, the scan answers without failing).
TEST(InterfaceReachability, TheSettingFixesTheAnswerElseTheInterfacesDecide) {
    engine::Settings settings;
    settings.set("network.reachable", false);
    EXPECT_FALSE(engine::InterfaceReachability::FromSettings(settings).reachable());
    settings.set("network.reachable", true);
    EXPECT_TRUE(engine::InterfaceReachability::FromSettings(settings).reachable());
    const engine::InterfaceReachability scan = engine::InterfaceReachability::FromSettings({});
    EXPECT_EQ(scan.reachable(), engine::InterfaceReachability().reachable());
}
