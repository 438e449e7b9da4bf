#pragma once

#include <optional>

#include "engine/reachability.h"

namespace engine {

class Settings;

// Reachable while a network interface other than loopback is up with an address, unless the
// setting "network.reachable" fixes the answer (true or false).
class InterfaceReachability : public Reachability {
  public:
    explicit InterfaceReachability(std::optional<bool> forced = std::nullopt) : forced_(forced) {}
    static InterfaceReachability FromSettings(const Settings& settings);

    bool reachable() const override;

  private:
    std::optional<bool> forced_;
};

}  // namespace engine
