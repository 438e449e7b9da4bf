/*
 * Checks the names under which values are stored: the main catalogue, the event game's twin keys,
 * and the choice between the two by scene. The first two tests walk every enumeration value, turn
 * it into its name and read that name back, so a missing, repeated or one-way name shows up.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/enum_event_prefs_keys.h"
#include "core/enum_prefs_keys.h"
#include "core/game_manager.h"
#include "core/uplayer_prefs.h"

namespace {

TEST(PrefsKeys, CatalogueNamesAreUniqueAndReadBack) {
    std::set<std::string_view> names;
    for (int v = 0; v < kPrefsKeyValueCount; ++v) {
        const auto key = static_cast<ENUM_prefsKeys>(v);
        const auto name = PrefsKeyName(key);
        // The value 80 is a gap in the numbering and has no name, which is why 121 values give 120
        // names.
        if (v == 80) {
            EXPECT_TRUE(name.empty());
            continue;
        }
        ASSERT_FALSE(name.empty()) << v;
        // insert reports false in second when the name is already in the set, so a duplicate fails
        // here with its text.
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(PrefsKeyFromName(name), key);
    }
    EXPECT_EQ(names.size(), 120u);
    // Fixed points that stored data and the saved-game record depend on.
    EXPECT_EQ(PrefsKeyName(ENUM_prefsKeys::DeviceInfoRegistered), "DeviceInfoRegistered");
    // These numbers must not shift, so a new key cannot be inserted ahead of them.
    EXPECT_EQ(static_cast<int>(ENUM_prefsKeys::Token), 41);
    EXPECT_EQ(static_cast<int>(ENUM_prefsKeys::CarSaleTime), 81);
    EXPECT_EQ(PrefsKeyName(ENUM_prefsKeys::IsUserSetFlag), "IsUserSetFlag");
    EXPECT_TRUE(PrefsKeyName(static_cast<ENUM_prefsKeys>(121)).empty());
    EXPECT_FALSE(PrefsKeyFromName("").has_value());
    EXPECT_FALSE(PrefsKeyFromName("token").has_value());  // names are case-sensitive
}

// Every twin is its main key's name plus "_e", and the main key exists.
TEST(PrefsKeys, EveryEventKeyTwinsAMainKey) {
    std::set<std::string_view> names;
    for (int v = 0; v < kEventPrefsKeyCount; ++v) {
        const auto twin = static_cast<ENUM_eventPrefsKeys>(v);
        const std::string name(EventPrefsKeyName(twin));
        // Guarantees at least one character before the suffix and keeps the substr calls below
        // within the text.
        ASSERT_GE(name.size(), 3u);
        EXPECT_EQ(name.substr(name.size() - 2), "_e");
        EXPECT_TRUE(PrefsKeyFromName(name.substr(0, name.size() - 2)).has_value()) << name;
        EXPECT_EQ(EventPrefsKeyFromName(name), twin);
        // The set holds views, so it takes the catalogue's own text; a view of the local string
        // would dangle after this pass.
        names.insert(EventPrefsKeyName(twin));
    }
    EXPECT_EQ(names.size(), 28u);
    EXPECT_TRUE(EventPrefsKeyName(static_cast<ENUM_eventPrefsKeys>(28)).empty());
}

TEST(PrefsKeys, SceneKeyPicksTheTwinOutsideTheMainGame) {
    struct Case {
        ENUM_raceType scene;
        std::string_view expected;
    };
    const Case cases[] = {{ENUM_raceType::central, "coinQuantity"},
                          {ENUM_raceType::space, "coinQuantity_e"},
                          {ENUM_raceType::thunder, "coinQuantity_e"}};
    for (const auto& c : cases) {
        GameManager::enumRaceType = c.scene;
        EXPECT_EQ(UplayerPrefs::SceneKey(ENUM_prefsKeys::coinQuantity,
                                         ENUM_eventPrefsKeys::coinQuantity_e),
                  c.expected);
    }
    // The race type is static and this test has no fixture to put it back for the tests that
    // follow.
    GameManager::enumRaceType = ENUM_raceType::central;
}

}  // namespace
