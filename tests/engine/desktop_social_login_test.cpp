#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/platform/desktop_social_login.h"

// On the desktop nobody is signed in before or after a sign-in, and the sign-in still answers
// (a caller waiting on it is never left hanging) with the reason, once, logged.
TEST(DesktopSocialLogin, IsReadyAtOnceAndNobodyEverSignsIn) {
    engine::Log::clear();
    engine::DesktopSocialLogin login;
    EXPECT_FALSE(login.isInitialized());
    int ready = 0;
    login.initialize([&] { ++ready; });
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(login.isInitialized());
    login.activateApp();

    std::vector<engine::SocialLogin::Result> answers;
    login.logIn({"public_profile", "email"},
                [&](const engine::SocialLogin::Result& r) { answers.push_back(r); });
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].signedIn);
    EXPECT_EQ(answers[0].error, engine::DesktopSocialLogin::kNoNetwork);
    EXPECT_FALSE(login.isLoggedIn());
    EXPECT_TRUE(engine::Log::contains("sign-in refused"));
}
