#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// One row of the booster popup: its icon, what it gives and its level.
class PopupItemController : public engine::Behaviour {
  public:
    engine::Image* icon = nullptr;
    engine::Text* info = nullptr;
    engine::Text* level = nullptr;

    std::string className() const override { return "PopupItemController"; }

    // An empty icon or info leaves that part as it is; the level text is always written.
    void SetItemUi(const std::string& _level, const std::string& _info, const std::string& _icon);
};
