#pragma once

#include <string>

#include "core/enum_footer_nav_menu_items.h"
#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

// The three tabs of the quests window (quests, boosts, membership): one body and one highlight
// show at a time. Showing the window opens the quest tab, which builds its rows anew.
class QbvGuiManager : public engine::Behaviour {
  public:
    engine::GameObject* QuestWindow = nullptr;
    engine::GameObject* BoostsWindow = nullptr;
    engine::GameObject* VipWindow = nullptr;
    engine::GameObject* QuestNavBackground = nullptr;
    engine::GameObject* BoostsNavBackground = nullptr;
    engine::GameObject* VipNavBackground = nullptr;
    ENUM_footerNavMenuItems openTab = ENUM_footerNavMenuItems::Quest;

    void OnEnable() override;
    std::string className() const override { return "QbvGuiManager"; }

    // The quest and boosts tabs show the top statistics bar; the membership tab hides it.
    void OpenQuest();
    void OpenBoosts();
    void OpenVip();

  private:
    void Show(ENUM_footerNavMenuItems tab);
};
