/*
 * Follows a player's name, picture and flag from the stored preferences into a UserManager and
 * back. Spawn links the manager to made-up galleries, and Load starts the two routines that read
 * the stored ids and fit them to those lists. Picture ids count from 0 and flag ids from 1, which
 * is why the expected flag text is always one lower than its id. The user name is static and
 * survives a destroyed manager, so tests that change it depend on it being put back.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/uplayer_prefs.h"
#include "core/user_manager.h"
#include "engine/random.h"
#include "online/server_api.h"
#include "tests/support/prefs_scene.h"

namespace {

// Numbers from 0, so Named("pic", 20) runs from "pic0" to "pic19".
std::vector<std::string> Named(const char* prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// A UserManager whose galleries hold `pictures` and `flags` entries once `ready` is set.
class UserIdentityTest : public PrefsSceneTest {
  protected:
    void Spawn(int pictures = 20, int flags = 284) {
        user = tw.spawn<UserManager>("UserManager", nullptr);
        // The flag is read at each call and not when the link is made, so a test can let the
        // galleries appear later by changing `ready`.
        user->links.profilePictures = [this, pictures] {
            return ready ? Named("pic", pictures) : std::vector<std::string>{};
        };
        user->links.flagPictures = [this, flags] {
            return ready ? Named("flag", flags) : std::vector<std::string>{};
        };
    }
    void Load() {
        user->StartRoutine(user->LoadPofileId());
        user->StartRoutine(user->LoadFlagId());
    }
    void TearDown() override {
        UserManager::userName = UserManager::kNoName;
        PrefsSceneTest::TearDown();
    }

    UserManager* user = nullptr;
    bool ready = true;
};

TEST_F(UserIdentityTest, AGeneratedNameIsTenOfTheThirtySixCharacters) {
    engine::Random random(7);
    const std::string allowed = UserManager::kNameCharacters;
    std::set<char> seen;
    // 200 names of ten characters make 2000 draws over 36 characters, enough for each to turn up;
    // the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 200; ++i) {
        const std::string name = UserManager::GenerateNewUserName(random);
        ASSERT_EQ(name.size(), 10u);
        for (char c : name) {
            EXPECT_NE(allowed.find(c), std::string::npos) << c;
            seen.insert(c);
        }
    }
    EXPECT_EQ(seen.size(), 36u) << "every character turns up";
}

// Stored ids against a gallery of 20 pictures and 284 flags.
TEST_F(UserIdentityTest, StoredIdsAreClampedIntoTheirLists) {
    struct Case {
        const char* profile;  // nullptr: absent
        const char* flag;
        int profileId;
        int flagId;
    };
    // With 20 pictures "57" becomes 19, the last index, and "-5" becomes 0. With 284 flags "999"
    // becomes 284 and "0" becomes 1. "abc" reads as 0, giving picture 0 and flag 1, and an absent
    // id reads as -1 and ends at picture 0.
    const Case cases[] = {
        {"57", "280", 19, 280}, {"-5", "0", 0, 1},    {nullptr, "999", 0, 284},
        {"3", "284", 3, 284},   {"abc", "abc", 0, 1}, {"19", "1", 19, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile ? c.profile : "absent") + " / " + c.flag);
        // Removes the id of the previous case, which would otherwise be read where this case wants
        // none.
        UplayerPrefs::DeleteByKey(PrefsKeyName(ENUM_prefsKeys::ProfileId));
        if (c.profile) UplayerPrefs::SetString(ENUM_prefsKeys::ProfileId, c.profile);
        UplayerPrefs::SetString(ENUM_prefsKeys::FlagId, c.flag);
        Spawn();
        Load();
        EXPECT_EQ(user->profileId, c.profileId);
        EXPECT_EQ(user->profileImage, "pic" + std::to_string(c.profileId));
        EXPECT_EQ(user->flagId, c.flagId);
        EXPECT_EQ(user->profileFlag, "flag" + std::to_string(c.flagId - 1));
        tw.world.destroy(&user->gameObject());
        // Lets the destroyed manager go before the next Spawn, since a second manager beside a
        // living one destroys its own object.
        tw.stepFrames(1);
    }
}

// A list that is not ready at start is taken at the first 2 s poll that finds it, and a save
// before that keeps the stored ids.
TEST_F(UserIdentityTest, AListNotReadyAtStartIsTakenAtTheNextPoll) {
    UplayerPrefs::SetInt(ENUM_prefsKeys::ProfileId, 7);
    UplayerPrefs::SetString(ENUM_prefsKeys::FlagId, "284");
    ready = false;
    Spawn();
    Load();
    tw.step(1);
    ready = true;
    user->SaveUserNameAndProfileId();
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::ProfileId), 7);
    EXPECT_EQ(UplayerPrefs::GetInt(ENUM_prefsKeys::FlagId), 284);
    EXPECT_FALSE(UplayerPrefs::HasKey(ENUM_prefsKeys::userName)) << "no name known yet";
    EXPECT_TRUE(user->profileImage.empty());
    // The lists are ready after the first step, but the picture must wait for the poll. The time
    // check shows that it did not come early, with 0.01 s left for rounding.
    ASSERT_TRUE(tw.runUntil(1.5, [this] { return user->profileImage == "pic7"; }));
    EXPECT_GE(tw.world.time().time, 1.99);
    EXPECT_EQ(user->flagId, 284);
}

TEST_F(UserIdentityTest, TheLastFlagSurvivesASaveAndARestart) {
    UplayerPrefs::SetString(ENUM_prefsKeys::FlagId, "280");
    Spawn();
    Load();
    EXPECT_EQ(user->flagId, 280);
    // 284 is the highest id and belongs to the entry with index 283. Treating the id as an index
    // from 0 would cut it to 283 on loading.
    user->SetFlagInfo("flag283", 284);
    user->SetProfileInfo("pic12", 12);
    UserManager::userName = "Driver_abc";
    user->SaveUserNameAndProfileId();
    tw.world.destroy(&user->gameObject());
    tw.stepFrames(1);
    UserManager::userName = UserManager::kNoName;
    Spawn();
    Load();
    EXPECT_EQ(user->flagId, 284);
    EXPECT_EQ(user->profileId, 12);
    EXPECT_EQ(UplayerPrefs::GetString(ENUM_prefsKeys::userName), "Driver_abc");
}

// No stored name and no server: the bootstrap names the player "Driver_" and ten characters.
TEST_F(UserIdentityTest, WithoutANameOrAServerTheBootstrapMakesOne) {
    Spawn();
    auto* server = tw.spawn<ServerApi>("Server", nullptr);
    // The checks follow without a frame in between, so the name must be set by the time
    // StartRoutine returns.
    server->StartRoutine(server->LoadUserName(nullptr));
    const std::string& name = UserManager::userName;
    // "Driver_" has 7 characters and the generated part 10, which makes 17.
    ASSERT_EQ(name.size(), 17u) << name;
    EXPECT_EQ(name.substr(0, 7), "Driver_");
    // A stored name is kept.
    UplayerPrefs::SetString(ENUM_prefsKeys::userName, "Speedy");
    server->StartRoutine(server->LoadUserName(nullptr));
    EXPECT_EQ(UserManager::userName, "Speedy");
}

}  // namespace
