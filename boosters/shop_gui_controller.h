#pragma once

#include <array>
#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

// The shop window with its tabs (cars, upgrades, boosters) and the car list, built in pages of
// five rows as the list is scrolled. It sits on the window's own object: showing the window
// builds the rows, hiding it destroys them.
class ShopGuiController : public engine::Behaviour {
  public:
    enum class Tab { cars, upgrades, boosters };

    static inline ShopGuiController* ins = nullptr;

    static constexpr int kUpgradeShopLevel = 10;
    static constexpr int kBoostShopLevel = 16;
    static constexpr int kPageSize = 5;
    static constexpr float kNextPageBelow = 0.1f;  // scrollbar value: 1 top, 0 bottom
    static constexpr engine::Color activeColor{156 / 255.f, 77 / 255.f, 8 / 255.f, 1};
    static constexpr engine::Color deactiveColor{0, 97 / 255.f, 140 / 255.f, 1};

    Tab activeTab = Tab::cars;
    engine::GameObject* CarShop = nullptr;
    engine::GameObject* UpgradeShop = nullptr;
    engine::GameObject* BoostShop = nullptr;
    engine::Image* CarShopButton = nullptr;
    engine::Image* UpgradeShopButton = nullptr;
    engine::Image* BoostShopButton = nullptr;
    engine::Text* carShopText = nullptr;
    engine::Text* upgradeShopText = nullptr;
    engine::Text* BoostShopText = nullptr;
    std::array<std::string, 2> topButton{"tab_selected", "tab"};
    engine::GameObject* carShopScrollContent = nullptr;
    engine::ScrollRect* _scrollbar = nullptr;

    int loadedCar = 0;       // rows built in this opening
    int lastLoadedCar = 5;   // the end of the current page; kept across openings
    float lastScroll = 1;    // the list's position when the window last closed

    void Awake() override;
    void OnDestroy() override;
    // The window opens: back to the saved position, build the pages, refresh the buttons.
    void OnEnable() override;
    // The window closes: keep the position, destroy the rows.
    void OnDisable() override;

    void OpenCarShop();
    // In the event game, or from player level 10, shows the upgrade tab; below that nothing.
    void OpenUpgradeShop();
    // From player level 16 in the main game shows the boosters tab (and its tour text once);
    // below that, and in the event game, nothing.
    void OpenBoostShop();
    // Builds the rows from loadedCar + 1 to the page's end, never past the car table.
    void FillCarShopItems();
    void ClearShopList();
    void ToggleOpenStatus();
    // Gives the upgrade and booster tab buttons their unlocked look once their levels are reached.
    void CheckFreeOtherShop();

  private:
    void ShowTab(Tab tab);
    void OnScrolled(float position);
    engine::Routine RestoreScroll();

    int scrollListener_ = -1;
};
