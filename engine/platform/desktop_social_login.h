#pragma once

#include "engine/social_login.h"

namespace engine {

// The desktop stand-in: there is no social network app to sign in with, so nobody is ever
// signed in. It is ready at once, and a sign-in answers at once that nobody signed in.
class DesktopSocialLogin : public SocialLogin {
  public:
    static constexpr const char* kNoNetwork = "no social network on this device";

    void initialize(std::function<void()> done) override;
    bool isInitialized() const override { return initialized_; }
    void activateApp() override {}
    void logIn(const std::vector<std::string>& readPermissions,
               std::function<void(const Result&)> done) override;
    bool isLoggedIn() const override { return false; }

  private:
    bool initialized_ = false;
};

}  // namespace engine
