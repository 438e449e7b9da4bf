/*
 * Answers the reachability probe as scripted, setting timeOutFlag before the callback runs.
 */
#include "tests/support/fake_web_request.h"

#include <utility>

engine::Routine FakeWebRequest::CheckInternetConnectivity(std::function<void(bool)> action) {
    ++probes;
    if (answerAfter > 0) co_await engine::wait::realSeconds(answerAfter);
    timeOutFlag = !reachable;
    if (action) action(reachable);
}
