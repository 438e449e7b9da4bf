#pragma once

#include <string>

#include "engine/graphic.h"

namespace engine {

// A sprite (by name) tinted by `color`. A Filled image shows only the fraction fillAmount of its
// width, from the left edge. Its material's effect amount ("_EffectAmount") greys it: 0 draws
// it in colour, 1 fully grey, values between mix the two.
class Image : public Graphic {
  public:
    enum class Type { Simple, Filled };

    std::string sprite;
    Type type = Type::Simple;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a NaN counts as 0.
    void setFillAmount(float amount);
    float effectAmount() const { return effectAmount_; }
    // Clamped to 0..1; a NaN counts as 0.
    void setEffectAmount(float amount);
    // The tint as drawn: `color` moved towards its own grey by the effect amount.
    Color drawnColor() const;

  private:
    float fillAmount_ = 1;
    float effectAmount_ = 0;
};

}  // namespace engine
