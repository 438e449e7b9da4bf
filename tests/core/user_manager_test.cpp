/*
 * Checks UserManager as the single holder of the player's name, picture and flag. The instance and
 * its ids live and die with a world, while the name is static and carries over to the next one.
 * Tests that set the name must therefore put kNoName back. Pictures come through a link that may
 * be unset, which gives an empty list and one log line.
 */
#include "core/user_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/support/test_world.h"

namespace {

// Counts the log lines containing the text, because Log::contains cannot tell one line from two.
long CountLines(const std::string& part) {
    const auto& lines = engine::Log::lines();
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST(UserManager, StartsWithNoNameNoRowAndNoPictures) {
    TestWorld t;
    // An earlier test may have left its own name in the static, so the start value is set first.
    UserManager::userName = UserManager::kNoName;
    auto* user = t.spawn<UserManager>("UserManager", nullptr);
    EXPECT_EQ(UserManager::ins, user);
    EXPECT_EQ(UserManager::userName, "-1");
    EXPECT_EQ(user->profileId, 0);
    EXPECT_EQ(user->flagId, 0);
    EXPECT_TRUE(user->profileImage.empty());
    EXPECT_TRUE(user->profileFlag.empty());
}

TEST(UserManager, SettersChangePictureAndIndexTogetherAndTheNameOutlivesTheInstance) {
    {
        // The block destroys this world and its manager before the next world is made.
        TestWorld t;
        auto* user = t.spawn<UserManager>("UserManager", nullptr);
        user->SetProfileInfo("profile_07", 7);
        user->SetFlagInfo("flag_280", 280);
        user->SetUsername("Driver_abc0123456");
        EXPECT_EQ(user->profileImage, "profile_07");
        EXPECT_EQ(user->profileId, 7);
        EXPECT_EQ(user->profileFlag, "flag_280");
        EXPECT_EQ(user->flagId, 280);
    }
    EXPECT_EQ(UserManager::ins, nullptr);
    // The name belongs to the process, not to a scene.
    TestWorld next;
    auto* user = next.spawn<UserManager>("UserManager", nullptr);
    EXPECT_EQ(UserManager::userName, "Driver_abc0123456");
    EXPECT_EQ(user->profileId, 0);
    UserManager::userName = UserManager::kNoName;
}

TEST(UserManager, ASecondCopyDestroysItsOwnObject) {
    TestWorld t;
    auto* first = t.spawn<UserManager>("UserManager", nullptr);
    t.spawn<UserManager>("UserManager copy", nullptr);
    t.stepFrames(1);
    EXPECT_EQ(UserManager::ins, first);
    EXPECT_EQ(t.findByName("UserManager copy", true), nullptr);
}

TEST(UserManager, PicturesComeThroughTheGalleryLinkAndItsAbsenceIsLoggedOnce) {
    TestWorld t;
    auto* user = t.spawn<UserManager>("UserManager", nullptr);
    // Lines logged while spawning must not enter the count below.
    engine::Log::clear();
    EXPECT_TRUE(user->ProfilePictures().empty());
    EXPECT_TRUE(user->ProfilePictures().empty());
    EXPECT_EQ(CountLines("no profile gallery in the scene"), 1);

    // The link is set after two empty answers, so this also shows that the empty list was not
    // remembered.
    user->links.profilePictures = [] { return std::vector<std::string>{"p1", "p2"}; };
    EXPECT_EQ(user->ProfilePictures(), (std::vector<std::string>{"p1", "p2"}));
}

}  // namespace
