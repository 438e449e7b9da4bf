#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Slider;
class Text;
}  // namespace engine
class HudEvenetHandler;

// The level-up page: the new level, icons for what it brings (diamonds, coins, parking slots, a
// race seat), and a track of the levels around it with a marker on every level that pays
// diamonds. The page pays when it closes: the diamonds at once, the coins 2.5 s of game time after
// diamonds (at once without). The controller sits on an object that stays active, so that the
// payment it starts as the page hides runs to its end; `page` is the window it switches.
class LevelUpHudController : public engine::Behaviour {
  public:
    static constexpr double kCoinDelay = 2.5;  // game seconds between the diamonds and the coins
    static constexpr engine::Color kCollected{0.6f, 0.6f, 0.6f, 1};
    static constexpr engine::Color kAhead{1, 1, 1, 1};

    engine::GameObject* page = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Text* levelText = nullptr;
    // The gain icons; the diamond and coin icons show their amount in their first child's text.
    engine::GameObject* raceLineIcon = nullptr;
    engine::GameObject* parkingIcon = nullptr;
    engine::GameObject* diamondIcon = nullptr;
    engine::GameObject* coinIcon = nullptr;
    engine::RectTransform* diamondPanel = nullptr;  // the level track
    // Markers of the diamond levels, used from the first; each has its level text as child 0
    // and its collected mark as child 1.
    std::vector<engine::RectTransform*> diamond;
    engine::Text* startPointText = nullptr;
    engine::Slider* levelSlider = nullptr;
    // Segment boundaries of the track, player levels in ascending order.
    std::vector<int> startSliderPoint;

    int diamaontCount = 0;  // diamonds to pay on close
    double coinCount = 0;   // coins to pay on close
    // The effects' star (ParticleManager::circleStarParticle) on the current level's marker.
    engine::Handle<engine::GameObject> _circleParticle;

    void Awake() override;
    // The star goes when the page is switched off, by whatever path.
    void Update() override;
    std::string className() const override { return "LevelUpHudController"; }

    // HudEvenetHandler::OpenLevelUpPage: the window marked open, the board locked, the top bar
    // hidden, the page shown and filled, the level achievement, the upload of turn 2 and the
    // event refresh.
    void Open(HudEvenetHandler& hud, int level);
    // HudEvenetHandler::CloseLevelUpPage: releases the window mark and the board (unless another
    // level-up page waits), starts the payment and hides the page.
    void Close(HudEvenetHandler& hud);
    void SetLevelUpPage(int level);
    // The track segment b(i) < level <= b(i+1) of startSliderPoint with a marker on each diamond
    // level of it (while markers last); no such segment hides the track.
    void SetNavigationSlider(int level);
    // The payment of the closed page (started on this controller).
    engine::Routine GetReward();

  private:
    void PlaceMarker(engine::RectTransform& marker, int markerLevel, int level, float x);
    void MakeStar(engine::GameObject& marker);
    void DestroyStar();
};
