/*
 * Answers sign-ins at once, or holds their callbacks for finish while silent is set.
 */
#include "tests/support/fake_social_login.h"

void FakeSocialLogin::initialize(std::function<void()> done) {
    ++initializeCalls;
    if (done) done();
}

void FakeSocialLogin::logIn(const std::vector<std::string>& readPermissions,
                            std::function<void(const Result&)> done) {
    logIns.push_back(readPermissions);
    if (silent) {
        open_.push_back(std::move(done));
        return;
    }
    // Set before the callback, which may ask isLoggedIn. A refused sign-in leaves an earlier one
    // in place.
    if (answer.signedIn) loggedIn = true;
    if (done) done(answer);
}

bool FakeSocialLogin::finish(const Result& late) {
    if (open_.empty()) return false;
    auto done = std::move(open_.front());
    open_.erase(open_.begin());
    if (late.signedIn) loggedIn = true;
    if (done) done(late);
    return true;
}
