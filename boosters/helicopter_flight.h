#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animator.h"

namespace engine {
class World;
}

// The helicopter's flights, read from the layout resource "Layouts/helicopter": one set of
// animator states for phone screens and one for tablet-like screens, each a path in world units
// of the board camera with its animation events. The regular crossing is "Fly"; the tour's first
// helicopter flies "FirstTime", which stops where the tour points at it.
class HelicopterFlight {
  public:
    static constexpr std::string_view kResourcePath = "Layouts/helicopter";
    static constexpr const char* kFly = "Fly";
    static constexpr const char* kFirstTime = "FirstTime";
    // The events a flight sends to the helicopter.
    static constexpr const char* kShowTutorial = "ShowHeliTut";
    static constexpr const char* kStartTutorial = "StartHeliTut";
    static constexpr const char* kPosition = "GetHeliPosition";
    static constexpr const char* kFlightEnd = "something";

    std::vector<engine::AnimatorState> phone;
    std::vector<engine::AnimatorState> tablet;

    // Reads and checks a flight text. Throws std::invalid_argument naming the first problem: not
    // JSON, a set without both states, a length outside 0 to 60 s, a path of fewer than two
    // points, an event outside its state or of an unknown name.
    static HelicopterFlight Parse(std::string_view text);
    // The flights of the world's resources; none, with the reason in the log, when the resource
    // is missing or does not pass Parse.
    static std::optional<HelicopterFlight> Load(engine::World& world);

    const engine::AnimatorState* state(bool onTablet, std::string_view name) const;
};
