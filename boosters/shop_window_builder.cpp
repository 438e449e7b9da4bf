/*
 * Puts the shop's interior into a window that the HUD already owns. Build first looks up the
 * window and its card, then holds back component wakes while it creates the body, the lists, the
 * tabs and the controllers and wires them together. Small helpers make one piece each and hand
 * back plain pointers, which Build copies into ShopGuiController, the object the tab clicks go to.
 * Finally the tour's anchors are pointed at finished elements and the wakes are released.
 */
#include "boosters/shop_window_builder.h"

#include <string>

#include "boosters/others_shop_manager.h"
#include "boosters/shop_gui_controller.h"
#include "boosters/shop_manager.h"
#include "boosters/tycoon_cards_builder.h"
#include "engine/button.h"
#include "engine/canvas_group.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/text.h"
#include "engine/vertical_layout_group.h"
#include "engine/world.h"
#include "hud/game_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/tutorial_element_position.h"
#include "hud/ui_builder.h"
#include "hud/window_scene_builder.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// The shop's body is laid out at twice the HUD's size (its rows are 940 units wide) and drawn
// at half scale inside the window's card.
constexpr float kBodyScale = 0.5f;
// The half-scale body takes 520 x 660 of this card; hung 75 below the top edge it ends at 735 of
// 760, so a larger body or offset needs a taller card.
constexpr Vec2 kCardSize{530, 760};
constexpr Vec2 kBodySize{1040, 1320};
constexpr Vec2 kTabSize{320, 110};
// The three tabs sit at x -340, 0 and 340; at 320 wide they leave gaps of 20 and span 1000 of the
// body's 1040.
constexpr float kTabRowY = -70;
constexpr float kListTop = -140;
// Starting 140 below the body's top, a list ends at 1300 of the 1320 available.
constexpr Vec2 kListSize{1000, 1160};  // four and a half rows: a page scrolls
constexpr float kRowSpacing = 20;
constexpr float kLockedTabFontSize = 40;
constexpr float kLockedTabAlpha = 0.5f;
constexpr engine::Color kTabColor{0.95f, 0.80f, 0.45f, 1};
constexpr engine::Color kListColor{0, 0, 0, 0.25f};

// Tour anchors: the upgrade tab (10), the window's close button (12), the boosters tab (17).
constexpr int kUpgradeTabAnchor = 10;
constexpr int kCloseAnchor = 12;
constexpr int kBoostTabAnchor = 17;

// Searches depth first: a child is tested before its own descendants, and a whole branch before
// the next sibling, so with duplicate names the first in that order wins. The node itself is not
// tested. The result stays owned by its parent.
GameObject* FindChild(GameObject& node, const std::string& name) {
    for (const auto& child : node.children()) {
        if (child->name == name) return child.get();
        if (GameObject* found = FindChild(*child, name)) return found;
    }
    return nullptr;
}

struct Tab {
    engine::Image* face;
    engine::Text* label;
};

// A tab button; locked ones are dimmed and refuse clicks until CheckFreeOtherShop unlocks them.
Tab TabButton(UiBuilder& ui, GameObject* body, const char* name, const char* label, float x,
              bool locked, void (ShopGuiController::*open)(), ShopGuiController* gui) {
    GameObject* object = ui.element(name, body, kTabSize, {0.5f, 1}, {x, kTabRowY});
    Tab tab{UiBuilder::image(object, kTabColor), nullptr};
    auto* button = object->addComponent<engine::Button>();
    // The member pointer picks which Open method this tab calls; gui is captured as a raw pointer
    // and sits on the window above the button.
    button->onClick.addListener([gui, open] { (gui->*open)(); });
    tab.label = UiBuilder::text(ui.cover("Label", object), label,
                                locked ? kLockedTabFontSize : kLockedTabFontSize * 1.5f,
                                ShopGuiController::deactiveColor);
    // Both the button and its canvas group are switched off, so unlocking has to turn both on
    // again and raise the alpha from 0.5. The label is 40 high here against 60 on an open tab,
    // which unlocking has to account for too.
    if (locked) {
        button->interactable = false;
        auto* group = object->addComponent<engine::CanvasGroup>();
        group->interactable = false;
        group->alpha = kLockedTabAlpha;
    }
    return tab;
}

struct List {
    GameObject* tab;      // the tab content switched on and off
    GameObject* content;  // the parent of the rows
    engine::ScrollRect* scroll;
};

// A tab content holding a vertical scroll view whose content grows with its rows.
List ScrollList(UiBuilder& ui, GameObject* body, const char* name, bool active) {
    List list{};
    list.tab = ui.element(name, body, kListSize, {0.5f, 1}, {0, kListTop}, {0.5f, 1}, active);
    GameObject* view = ui.cover("List", list.tab);
    UiBuilder::image(view, kListColor);
    list.scroll = view->addComponent<engine::ScrollRect>();
    // The content starts with height 0 and hangs from the top edge, so it grows downwards as the
    // layout group fits it to its rows.
    list.content = ui.element("Content", view, {kListSize.x, 0}, {0.5f, 1}, {0, 0}, {0.5f, 1});
    auto* layout = list.content->addComponent<engine::VerticalLayoutGroup>();
    layout->spacing = kRowSpacing;
    // The first value is (1000 - 940) / 2 = 30, which centres a 940-wide row in the list.
    layout->padding = {(kListSize.x - 940) / 2, 0, kRowSpacing, kRowSpacing};
    layout->fitContentSize = true;
    list.scroll->content = engine::handleOf(list.content->getComponent<engine::RectTransform>());
    return list;
}

// Points tour entry k at the element; k must be a valid index of elementPosition, as it is used
// unchecked. Without an anchor table or an element nothing is written and the entry keeps its
// former content.
void Anchor(engine::World& world, int k, GameObject* element) {
    auto* anchors = engine::FindInScene<TutorialElementPosition>(world);
    if (anchors == nullptr || element == nullptr) return;
    STRUCT_tourElementPos& entry = anchors->elementPosition[static_cast<std::size_t>(k)];
    entry.id = k;
    entry.pos = element->getComponent<engine::RectTransform>();
}

}  // namespace

// The checks come before the first change, so a scene that lacks a needed part is left untouched
// and no wake hold is left open.
void ShopWindowBuilder::Build(engine::World& world) {
    HudEvenetHandler* hud = engine::FindInScene<HudEvenetHandler>(world);
    if (hud == nullptr || hud->shopWindow == nullptr) return;
    GameObject* window = hud->shopWindow;
    GameObject* card = FindChild(*window, "Panel");
    if (card == nullptr) return;
    // From here to releaseWake there must be no early return: the hold has to be paired with its
    // release.
    world.holdWake();
    world.createObject("ShopManager")->addComponent<ShopManager>();
    card->getComponent<engine::RectTransform>()->sizeDelta = kCardSize;

    UiBuilder ui(world);
    GameObject* body = ui.element("ShopBody", card, kBodySize, {0.5f, 1}, {0, -75}, {0.5f, 1});
    body->transform.localScale = {kBodyScale, kBodyScale, 1};
    // The lists first: the tab row is drawn over them and takes its clicks first.
    const List cars = ScrollList(ui, body, kCarList, true);
    const List upgrades = ScrollList(ui, body, kUpgradeList, false);
    GameObject* boosts = ui.element(kBoostList, body, kListSize, {0.5f, 1}, {0, kListTop},
                                    {0.5f, 1}, false);
    TycoonCardsBuilder::Build(world, boosts);
    // The rows' parent is handed over while wakes are held, so the manager finds shopContent set
    // when it wakes.
    auto* others = upgrades.tab->addComponent<OthersShopManager>();
    others->shopContent = upgrades.content;

    auto* gui = window->addComponent<ShopGuiController>();
    gui->CarShop = cars.tab;
    gui->UpgradeShop = upgrades.tab;
    gui->BoostShop = boosts;
    gui->carShopScrollContent = cars.content;
    gui->_scrollbar = cars.scroll;
    const Tab carTab =
        TabButton(ui, body, kCarTab, "Cars", -340, false, &ShopGuiController::OpenCarShop, gui);
    const Tab upgradeTab = TabButton(ui, body, kUpgradeTab, "Lv.10", 0, true,
                                     &ShopGuiController::OpenUpgradeShop, gui);
    const Tab boostTab = TabButton(ui, body, kBoostTab, "Lv.16", 340, true,
                                   &ShopGuiController::OpenBoostShop, gui);
    gui->CarShopButton = carTab.face;
    gui->UpgradeShopButton = upgradeTab.face;
    gui->BoostShopButton = boostTab.face;
    gui->carShopText = carTab.label;
    gui->upgradeShopText = upgradeTab.label;
    gui->BoostShopText = boostTab.label;
    // The starting look has to agree with the list built active above: the car tab gets the first
    // sprite and the active colour, the other two the second sprite.
    carTab.face->sprite = gui->topButton[0];
    carTab.label->color = ShopGuiController::activeColor;
    upgradeTab.face->sprite = gui->topButton[1];
    boostTab.face->sprite = gui->topButton[1];
    if (auto* hudManager = engine::FindInScene<GameHudManager>(world))
        hudManager->shopGuiController = gui;

    Anchor(world, kUpgradeTabAnchor, &upgradeTab.face->gameObject());
    // The close button is not made here but looked up in the card; if it is absent the lookup
    // gives null and Anchor skips the entry.
    Anchor(world, kCloseAnchor, FindChild(*card, WindowSceneBuilder::kCloseButton));
    Anchor(world, kBoostTabAnchor, &boostTab.face->gameObject());
    // Released last, so the new components wake with their links already filled in.
    world.releaseWake();
}
