#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class Text;
}

// The glory tab: how many of the ten badges are collected, and the badges themselves, the
// collected ones in colour and the rest grey. Refreshed each time the tab shows.
class GloryHudManager : public engine::Behaviour {
  public:
    static inline GloryHudManager* ins = nullptr;
    // The badge material's value: 0 draws the picture in colour, 1 grey.
    static constexpr float kInColour = 0;
    static constexpr float kGrey = 1;

    engine::Text* collectedText = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    std::string className() const override { return "GloryHudManager"; }

    // "Collected: c/10" from the current glory step; badges 0 to c - 1 in colour.
    void ShowCollected();
};
