#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

// The feature-unlocked page (HudEvenetHandler::unlockTourItemWindow): the tour fills it for its
// feature steps, the level change and the start-up refresh the features a level has unlocked
// (code 111, without opening the page), and the event client turns it into the new-event page.
class UnlockedIemGuiController : public engine::Behaviour {
  public:
    static inline UnlockedIemGuiController* ins = nullptr;

    static constexpr int kLuckySpinStep = 19;
    static constexpr int kTournamentStep = 26;
    static constexpr int kQuestStep = 29;
    static constexpr int kTimeWarpStep = 39;
    static constexpr int kBoosterStep = 40;
    static constexpr int kLevelFeatures = 111;
    static constexpr const char* kNewEventTitle = "NEW EVENT";

    engine::Image* icon = nullptr;
    engine::Text* title = nullptr;
    engine::GameObject* eventButton = nullptr;
    std::string luckySpinSprite;
    std::string boosterSprite;
    std::string newEventSprite;
    std::string tournamentSprite;
    bool isEvent = false;  // the page shows the new-event variant

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "UnlockedIemGuiController"; }

    // Fills the page for a tour step, or with 111 reveals the features of the player level;
    // any other id changes nothing.
    void SetGuiItem(int id);
    // The new-event variant: its title, icon and event button.
    void SetEventGui();
    // The page's own button (flag false) during the tour ends the tour step; the event client
    // closes it with flag true. Either way the page closes and the board is unlocked.
    void CloseWindow(bool flag);

  private:
    void ShowFeature(const char* text, const std::string& sprite, int element, int flag);
    void RefreshLevelFeatures();
};
