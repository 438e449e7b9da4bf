#pragma once

namespace engine {

// Whether the device can reach the internet at all (a network interface other than loopback is
// up). A cheap local check, not a probe of any server.
class Reachability {
  public:
    virtual ~Reachability() = default;
    virtual bool reachable() const = 0;
};

// A reachability a test or a setting switches by hand.
class FixedReachability : public Reachability {
  public:
    explicit FixedReachability(bool online = true) : online(online) {}
    bool reachable() const override { return online; }
    bool online;
};

}  // namespace engine
