#pragma once

#include "engine/behaviour.h"
#include "online/enum_version_code.h"

namespace engine {
class GameObject;
}

// The version gate's state and the optional-update exit button. The login reply moves the state on;
// the loading overlay waits for normal_state.
class ForceUpdateController : public engine::Behaviour {
  public:
    static inline ENUM_versionCode versionState = ENUM_versionCode::not_intialize;

    // The button that lets the player past an optional update (an object of the splash manager).
    engine::GameObject* exitButton = nullptr;
};
