#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/social_login.h"

// A social sign-in that records what the game asks and answers as the test says: `loggedIn` is
// who is signed in now; a sign-in answers at once with `answer` (and signs the player in when it
// says so), or never while `silent` (`finish` answers the oldest one later).
class FakeSocialLogin : public engine::SocialLogin {
  public:
    bool loggedIn = false;
    bool silent = false;
    Result answer{true, ""};
    int initializeCalls = 0;
    int activations = 0;
    std::vector<std::vector<std::string>> logIns;  // the permissions of every sign-in

    void initialize(std::function<void()> done) override;
    bool isInitialized() const override { return initializeCalls > 0; }
    void activateApp() override { ++activations; }
    void logIn(const std::vector<std::string>& readPermissions,
               std::function<void(const Result&)> done) override;
    bool isLoggedIn() const override { return loggedIn; }
    // Answers the oldest sign-in left open; false when none is.
    bool finish(const Result& late);

  private:
    std::vector<std::function<void(const Result&)>> open_;
};
