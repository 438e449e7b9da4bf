#pragma once

#include "engine/layout_group.h"

namespace engine {

// Children side by side from the left, `spacing` apart, tops aligned under the top padding.
class HorizontalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;

  protected:
    void layout(RectTransform& self, const std::vector<RectTransform*>& children) override;
};

}  // namespace engine
