#pragma once

#include <array>
#include <string>

#include "engine/behaviour.h"
#include "engine/routine.h"
#include "hud/struct_tour_element_pos.h"

namespace engine {
class GameObject;
}

// The HUD elements the tour points at (the anchors, 0 to 19) and the HUD's bottom button row.
// When a scene starts it reveals the feature buttons that the tour and the player level have
// already unlocked, reports their game-service achievements, and gives a game that has levels
// but no tour progress the step of its level. Revealing switches an anchor's object on; nothing
// here switches one off.
class TutorialElementPosition : public engine::Behaviour {
  public:
    static inline TutorialElementPosition* ins = nullptr;

    static constexpr int kAnchors = 20;
    static constexpr float kVideoRowSpacing = -85;
    static constexpr double kRevealDelay = 1;  // seconds after the main scene starts

    std::array<STRUCT_tourElementPos, kAnchors> elementPosition{};
    engine::GameObject* BottomButtons = nullptr;  // carries a horizontal layout
    engine::GameObject* VideoButton = nullptr;

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    // Starts the reveal routine.
    void Start() override;
    void OnDestroy() override;
    std::string className() const override { return "TutorialElementPosition"; }

    // The reveal routine: at once in the event scene, after 1 s in the main scene.
    engine::Routine SetActiveIcon();
    // Only for a step id of 1 or less: the last matching row of the level table becomes the
    // current step, its anchors are revealed, and the step is saved.
    void CheckActiveIconByLevel();
    // Anchor 11 := the buy button of the first earning-increase row of the upgrade shop.
    void OtherShopItemGetComponents();

    // Switches anchor k's element on; an anchor without an element, or k outside 0..19, is
    // logged and changes nothing.
    void Reveal(int k);
    bool Revealed(int k) const;
    // The bottom row closes up and shows its video button.
    void ShowVideoButton();

  private:
    void RevealInMainScene();
    void RevealInEventScene();
};
