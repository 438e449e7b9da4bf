#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// The social network's sign-in on the device: set up once, told when the app comes to the front,
// and asked to sign the player in with read permissions.
class SocialLogin {
  public:
    // How a sign-in ended: signed in, or not with the reason ("cancelled" when the player backed
    // out, another text for a failure).
    struct Result {
        bool signedIn = false;
        std::string error;
    };

    virtual ~SocialLogin() = default;
    // `done` runs on the main thread once the service is ready.
    virtual void initialize(std::function<void()> done) = 0;
    virtual bool isInitialized() const = 0;
    // The app came to the front (the network counts it as an app activation).
    virtual void activateApp() = 0;
    // `done` runs on the main thread once the sign-in has ended.
    virtual void logIn(const std::vector<std::string>& readPermissions,
                       std::function<void(const Result&)> done) = 0;
    // Whether a player is signed in now.
    virtual bool isLoggedIn() const = 0;
};

}  // namespace engine
