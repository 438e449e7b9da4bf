#pragma once

#include "engine/math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
class HudEvenetHandler;

// Builds the windows of the switchboard's table under its two layers, each hidden: the gold
// exchange window with its amount picker, the three notice windows with their texts, and, for
// the windows whose content comes with the boosters, the online services and the store, a
// titled panel with its close button (the boosters fill the double-speed window). Then
// every feature button of the HUD that the scene has opens its window. Run in the scene build
// after the HUD and the tour's buttons.
class WindowSceneBuilder {
  public:
    static constexpr const char* kCloseButton = "CloseButton";
    static constexpr const char* kExchangeWindow = "CurrencyExchangeWindow";
    static constexpr const char* kExchangeButton = "ExchangeButton";
    static constexpr const char* kPlusButton = "PlusButton";
    static constexpr const char* kMinusButton = "MinusButton";
    static constexpr const char* kBoostButton = "BoostByDiamondButton";
    static constexpr int kTapStep = 1;  // the plain tap of plus and minus

    static void Build(engine::World& world);
    // The card of a titled window built here, resized for the body another builder puts in it;
    // null when the scene has no such window.
    static engine::GameObject* Card(engine::World& world,
                                    engine::GameObject* HudEvenetHandler::*window,
                                    engine::Vec2 size);
    // The HUD's feature buttons (found by name anywhere in the scene) open their windows.
    static void WireHudButtons(engine::World& world);
};
