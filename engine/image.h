#pragma once

#include <string>

#include "engine/graphic.h"

namespace engine {

// A sprite (by name) tinted by `color`. A Filled image shows only the fraction fillAmount of its
// width, from the left edge.
class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };

    std::string sprite;
    Type type = Type::Simple;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a NaN counts as 0.
    void setFillAmount(float amount);

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
