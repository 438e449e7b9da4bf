#pragma once

#include <functional>

#include "online/web_request.h"

// A transport whose reachability probe answers `reachable` after `answerAfter` real seconds, as
// the test scripts it; the start-up window runs as the real one does.
class FakeWebRequest : public WebRequest {
  public:
    bool reachable = true;
    double answerAfter = 0;
    int probes = 0;

    engine::Routine CheckInternetConnectivity(std::function<void(bool)> action) override;
};
