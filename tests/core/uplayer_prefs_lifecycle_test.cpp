/*
 * Checks how the preferences layer receives its password and salt pair: from the shipped settings,
 * from settings with one half missing, and from a UplayerPrefs component when it is added to an
 * object. The layer is reached through static calls and shared by the whole process, while
 * component instances come and go with a world. Each test therefore starts and ends with the
 * configuration forgotten and hands a pair over itself, either through Configure or through
 * settings provided to the world before the component is added.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/encrypted_prefs_store.h"
#include "core/uplayer_prefs.h"
#include "engine/log.h"
#include "engine/memory_key_value_store.h"
#include "engine/settings.h"
#include "engine/world.h"

namespace {

class UplayerPrefsLifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world = std::make_unique<engine::World>();
        store = std::make_shared<engine::MemoryKeyValueStore>();
        world->services().provide<engine::KeyValueStore>(store);
        UplayerPrefs::Layer().ForgetConfiguration();
        // Log lines are kept statically, so they are cleared here to keep the contains checks from
        // matching a line of an earlier test.
        engine::Log::clear();
    }
    void TearDown() override { UplayerPrefs::Layer().ForgetConfiguration(); }

    std::unique_ptr<engine::World> world;
    std::shared_ptr<engine::MemoryKeyValueStore> store;
};

TEST_F(UplayerPrefsLifecycleTest, ShippedSettingsHoldAValidPair) {
    const auto settings = engine::Settings::load(
        std::filesystem::path(DROVALEN_CONFIG_DIR) / "settings.json", "/nonexistent/settings.json");
    // Only the lengths are compared: a replacement of another length fails here even if the round
    // trip below still works.
    EXPECT_EQ(settings.text("store.password").size(), 13u);
    EXPECT_EQ(settings.text("store.salt").size(), 12u);
    EXPECT_EQ(settings.text("store.defaultPassword").size(), 14u);
    EXPECT_EQ(settings.text("store.defaultSalt").size(), 10u);

    UplayerPrefs::Configure(settings);
    ASSERT_TRUE(UplayerPrefs::IsConfigured());
    UplayerPrefs::SetString("Token", "abc");
    EXPECT_EQ(UplayerPrefs::GetString("Token"), "abc");
    EXPECT_FALSE(engine::Log::contains("Exception"));
}

TEST_F(UplayerPrefsLifecycleTest, SettingsWithoutAPairLeaveTheLayerUnconfigured) {
    engine::Settings settings(nlohmann::json{{"store", {{"password", "only-password"}}}});
    UplayerPrefs::Configure(settings);
    EXPECT_FALSE(UplayerPrefs::IsConfigured());
    EXPECT_TRUE(engine::Log::contains("the store's pair is unusable: store.salt is missing"));
}

TEST_F(UplayerPrefsLifecycleTest, EveryInstanceHandsThePairOverAndTheFirstKeepsIns) {
    auto settings =
        std::make_shared<engine::Settings>(nlohmann::json{{"store",
                                                           {{"password", "TestPassw0rd!"},
                                                            {"salt", "SaltOf12Char"},
                                                            {"defaultPassword", "DefaultPass#14"},
                                                            {"defaultSalt", "DfltSalt10"}}}});
    world->services().provide<engine::Settings>(settings);

    auto* first = world->createObject("UplayerPrefs")->addComponent<UplayerPrefs>();
    EXPECT_EQ(UplayerPrefs::ins, first);
    EXPECT_TRUE(UplayerPrefs::IsConfigured());

    // Without this the flag would still be true from the first instance, and the copy's own
    // handover would go unseen.
    UplayerPrefs::Layer().ForgetConfiguration();
    world->createObject("UplayerPrefs copy")->addComponent<UplayerPrefs>();
    EXPECT_TRUE(UplayerPrefs::IsConfigured());  // handed over by the copy before it goes
    EXPECT_EQ(UplayerPrefs::ins, first);
    world->step(0.02);
    EXPECT_EQ(world->findByName("UplayerPrefs copy", true), nullptr);

    world->destroy(&first->gameObject());
    world->step(0.02);
    EXPECT_EQ(UplayerPrefs::ins, nullptr);
    EXPECT_TRUE(UplayerPrefs::IsConfigured());  // the layer outlives the instance
}

}  // namespace
