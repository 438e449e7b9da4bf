#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine {
class GameObject;
}

// The label that announces a started booster, with the booster's icon.
class BoosterAnimLableController : public engine::Behaviour {
  public:
    // Icon templates by index (scene data) and the parent the icon is made under.
    std::vector<std::string> iconTemplates;
    engine::GameObject* iconParent = nullptr;

    // Makes a copy of icon iconIndex under the icon parent. An index outside the icons throws
    // std::out_of_range.
    void SetIcon(int iconIndex);
    // The icon goes with the label.
    void OnDisable() override;

  private:
    engine::Handle<engine::GameObject> icon_;
};
