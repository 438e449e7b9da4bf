#pragma once

#include "engine/layout_group.h"

namespace engine {

// Children one below the other from the top, `spacing` apart, left edges aligned.
class VerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;

  protected:
    void layout(RectTransform& self, const std::vector<RectTransform*>& children) override;
};

}  // namespace engine
