/*
 * Completes both requests inside the call itself, so a callback runs before initialize or logIn
 * returns.
 */
#include "engine/platform/desktop_social_login.h"

#include "engine/log.h"

namespace engine {

void DesktopSocialLogin::initialize(std::function<void()> done) {
    // Set before the callback runs, so code inside it already sees isInitialized() as true.
    initialized_ = true;
    if (done) done();
}

void DesktopSocialLogin::logIn(const std::vector<std::string>& /*readPermissions*/,
                               std::function<void(const Result&)> done) {
    Log::write("DesktopSocialLogin", std::string("sign-in refused: ") + kNoNetwork);
    if (done) done(Result{false, kNoNetwork});
}

}  // namespace engine
