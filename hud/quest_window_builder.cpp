/*
 * Assembles the quests window inside a card: three tab bodies, a footer that switches between
 * them, and the template for quest rows. Build makes the managers' object first, because the quest
 * tab writes its list containers into the QuestGuiController placed there. The tab bodies and
 * highlights then go to QbvGuiManager, whose methods the footer buttons call. Build registers the
 * row template but makes no rows. The boosts and VIP tabs lead on to other windows through
 * HudEvenetHandler.
 */
#include "hud/quest_window_builder.h"

#include <string>

#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/slider.h"
#include "engine/text.h"
#include "engine/vertical_layout_group.h"
#include "engine/world.h"
#include "hud/achievements_quest_maneger.h"
#include "hud/daily_quest_manager.h"
#include "hud/glory_quest_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/qbv_gui_manager.h"
#include "hud/quest_gui_controller.h"
#include "hud/quest_item_controller.h"
#include "hud/ui_builder.h"
#include "hud/window_scene_builder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kCardSize{500, 780};
// A row leaves 40 of the card's 500 units of width free. With kRowGap between them, three rows
// take 3 * 96 + 2 * 8 = 304 units of height.
constexpr Vec2 kRowSize{460, 96};
constexpr float kRowGap = 8;
constexpr Color kRowColor{0.16f, 0.18f, 0.26f, 1};
constexpr Color kHeading{1.00f, 0.82f, 0.25f, 1};
constexpr Color kClaimColor{0.20f, 0.70f, 0.32f, 1};
constexpr Color kTabColor{0.22f, 0.26f, 0.38f, 1};
constexpr Color kTabLit{0.95f, 0.62f, 0.18f, 1};
constexpr Color kDiamond{0.45f, 0.85f, 1.00f, 1};
constexpr const char* kDiamondPicture = "Icons/Diamond";

// The label covers the whole button, so its raycastTarget is cleared to leave clicks to the
// button's own image. The caller adds the listener through the returned component.
engine::Button* Button(UiBuilder& ui, GameObject* parent, const char* name, const char* label,
                       Vec2 size, Vec2 anchor, Vec2 offset, Color color) {
    GameObject* object = ui.element(name, parent, size, anchor, offset);
    UiBuilder::image(object, color);
    UiBuilder::text(ui.cover("Label", object), label, 20, UiBuilder::kWhite)->raycastTarget = false;
    return object->addComponent<engine::Button>();
}

// A list that grows with its rows, anchored at the top of its parent.
GameObject* List(engine::World& world, const char* name, GameObject* parent) {
    GameObject* list = world.createObject(name, parent);
    auto* rect = list->addComponent<engine::RectTransform>();
    // Both anchors and the pivot sit at the top left corner, so the top edge stays in place and
    // added height goes downwards.
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    // Width is fixed here, while height starts at 0 and is left to the layout's fitContentSize.
    rect->sizeDelta = {kRowSize.x, 0};
    auto* layout = list->addComponent<engine::VerticalLayoutGroup>();
    layout->spacing = kRowGap;
    layout->fitContentSize = true;
    return list;
}

// Makes one blank row each time the template is used. The quest's own values come later through
// the Set methods of QuestItemController, which work on the widgets assigned here.
GameObject* BuildRow(engine::World& world, GameObject* parent) {
    UiBuilder ui(world);
    GameObject* row = world.createObject("QuestItem", parent);
    auto* rect = row->addComponent<engine::RectTransform>();
    rect->sizeDelta = kRowSize;
    UiBuilder::image(row, kRowColor);
    auto* item = row->addComponent<QuestItemController>();

    GameObject* title = ui.element("Title", row, {300, 34}, {0, 1}, {160, -22});
    item->questTitle =
        UiBuilder::text(title, "", 17, UiBuilder::kWhite, engine::TextAlignment::MiddleLeft);
    GameObject* bar = ui.element("ProgressBar", row, {220, 20}, {0, 0}, {122, 28});
    item->progressBarSlider = bar->addComponent<engine::Slider>();
    // The bar only displays progress; the player must not be able to drag it.
    item->progressBarSlider->interactable = false;
    GameObject* barText = ui.element("ProgressText", row, {80, 24}, {0, 0}, {280, 28});
    item->progressBarText = UiBuilder::text(barText, "(0/0)", 16, UiBuilder::kMutedText);

    GameObject* prize = ui.element("PrizeImage", row, {36, 36}, {1, 1}, {-110, -30});
    item->prizeImage = UiBuilder::image(prize, kDiamond);
    item->prizeImage->raycastTarget = false;
    GameObject* amount = ui.element("PrizeText", row, {60, 30}, {1, 1}, {-50, -30});
    item->prizeText =
        UiBuilder::text(amount, "", 20, kHeading, engine::TextAlignment::MiddleLeft);

    auto* claim = Button(ui, row, QuestWindowBuilder::kClaimButton, "CLAIM", {110, 40}, {1, 0},
                         {-70, 28}, kClaimColor);
    // The controller sits on the same row as this button, so the captured pointer refers to the
    // button's own row.
    claim->onClick.addListener([item] { item->ClaimQuest(); });
    item->claimButton = &claim->gameObject();
    // A new row has no progress yet, so it must start with nothing to claim.
    item->claimButton->setActive(false);
    // It has no image and only marks a place for the completion effect, in the claim button's
    // column (both at x -70).
    item->particlePos = ui.element("ParticlePos", row, {10, 10}, {1, 0.5f}, {-70, 0});
    return row;
}

struct Tabs {
    GameObject* quest;
    GameObject* boosts;
    GameObject* vip;
};

// The quest tab: a scroll view over the achievement list, the daily heading and the daily list.
GameObject* BuildQuestTab(engine::World& world, UiBuilder& ui, GameObject* card,
                          QuestGuiController& gui) {
    GameObject* tab = ui.element(QuestWindowBuilder::kQuestTab, card, {kRowSize.x, 600},
                                 {0.5f, 1}, {0, -385});
    auto* scroll = tab->addComponent<engine::ScrollRect>();
    GameObject* content = List(world, "Content", tab);
    // Replaces the 8 units set by List between the two lists and the heading; rows inside the
    // nested lists keep their 8.
    content->getComponent<engine::VerticalLayoutGroup>()->spacing = 12;
    scroll->content = content->getComponent<engine::RectTransform>()->handleAs<engine::RectTransform>();
    // The vertical layout stacks children in the order they are made, so the achievements, the
    // heading and the daily list must be created in this order. Six achievement rows alone need 6
    // * 96 + 5 * 8 = 616 units, more than the tab's 600, which is why the content scrolls.
    gui.achievementsQuestContent = List(world, "AchievementsQuestContent", content);
    GameObject* daily = ui.element("DailyTitle", content, {kRowSize.x, 36}, {0, 1}, {0, 0});
    UiBuilder::text(daily, "Daily quests", 24, kHeading);
    gui.dailyTitle = daily;
    gui.dailyQuestContent = List(world, "DailyQuestContent", content);
    return tab;
}

// A tab whose content is its own window: a line and the button that opens that window.
GameObject* BuildLinkTab(UiBuilder& ui, GameObject* card, const char* name, const char* line,
                         void (*open)(HudEvenetHandler&)) {
    // `open` is a plain function pointer, so callers can pass only lambdas without captures. It
    // gets the handler as its argument instead.
    GameObject* tab = ui.element(name, card, {kRowSize.x, 600}, {0.5f, 1}, {0, -385}, {0.5f, 0.5f},
                                 false);
    UiBuilder::text(ui.centred("Line", tab, {kRowSize.x, 60}, {0, 60}), line, 22,
                    UiBuilder::kMutedText);
    Button(ui, tab, "OpenButton", "OPEN", {180, 56}, {0.5f, 0.5f}, {0, -20}, kClaimColor)
        ->onClick.addListener([open] {
            // Looked up on each click, so the tab can be built before a handler exists; a click
            // without one does nothing.
            HudEvenetHandler* hud = HudEvenetHandler::ins;
            if (hud == nullptr) return;
            // The quests window is closed before the other one is asked for, so the new window is
            // opened last.
            hud->CloseQuestWindow();
            open(*hud);
        });
    return tab;
}

// The footer: three tab buttons, each over its highlight.
void BuildFooter(UiBuilder& ui, GameObject* card, QbvGuiManager& tabs) {
    // Member pointers let one loop serve the three buttons: `highlight` names the QbvGuiManager
    // field to fill, `open` the method to call.
    struct Entry {
        const char* name;
        const char* label;
        float x;
        GameObject* QbvGuiManager::*highlight;
        void (QbvGuiManager::*open)();
    };
    const Entry entries[] = {
        {"QuestNav", "QUESTS", -160, &QbvGuiManager::QuestNavBackground, &QbvGuiManager::OpenQuest},
        {"BoostsNav", "BOOSTS", 0, &QbvGuiManager::BoostsNavBackground, &QbvGuiManager::OpenBoosts},
        {"VipNav", "VIP", 160, &QbvGuiManager::VipNavBackground, &QbvGuiManager::OpenVip},
    };
    for (const Entry& entry : entries) {
        GameObject* slot = ui.element(entry.name, card, {150, 64}, {0.5f, 0}, {entry.x, 46});
        // The highlight is made before the button, so the button lies over it. The slot is 150 by
        // 64 and the button 138 by 52, so 12 units remain each way for the lit rim.
        GameObject* lit = ui.cover("NavBackground", slot);
        UiBuilder::image(lit, kTabLit)->raycastTarget = false;
        tabs.*entry.highlight = lit;
        auto* button =
            Button(ui, slot, "TabButton", entry.label, {138, 52}, {0.5f, 0.5f}, {0, 0}, kTabColor);
        // The listener outlives this function and its `entries` array, so it takes copies of the
        // method pointer and the manager's address, not a reference to `entry`.
        const auto open = entry.open;
        QbvGuiManager* owner = &tabs;
        button->onClick.addListener([owner, open] { (owner->*open)(); });
    }
}

// The "new" badge in the quests button's corner, hidden until a quest is claimable.
}  // namespace

void QuestWindowBuilder::RegisterRowTemplate(engine::World& world) {
    // A name already registered is left alone, so this can be called before Build or more than
    // once in the same world.
    if (!world.hasTemplate(QuestGuiController::kRowTemplate))
        world.registerTemplate(QuestGuiController::kRowTemplate, &BuildRow);
}

void QuestWindowBuilder::Build(engine::World& world) {
    GameObject* card = WindowSceneBuilder::Card(world, &HudEvenetHandler::QuestWindows, kCardSize);
    // The hold has not been taken yet, so leaving here keeps holdWake and releaseWake paired.
    if (card == nullptr) return;
    GameObject* window = card->parent();
    world.holdWake();
    RegisterRowTemplate(world);
    UiBuilder ui(world);

    GameObject* managers = world.createObject(kManagers);
    auto* gui = managers->addComponent<QuestGuiController>();
    gui->prizesSprite = {kDiamondPicture};
    managers->addComponent<AchievementsQuestManeger>();
    managers->addComponent<DailyQuestManager>();
    managers->addComponent<GloryQuestManager>();

    // This component goes on the window itself, the card's parent, not on the managers' object.
    auto* tabs = window->addComponent<QbvGuiManager>();
    tabs->QuestWindow = BuildQuestTab(world, ui, card, *gui);
    tabs->BoostsWindow = BuildLinkTab(ui, card, "BoostsTab", "Time warps move your earnings ahead.",
                                      [](HudEvenetHandler& h) { h.OpenBoostWindow(); });
    tabs->VipWindow = BuildLinkTab(ui, card, "VipTab", "Membership: more for every race.",
                                   [](HudEvenetHandler& h) { h.OpenMemberWindow(); });
    BuildFooter(ui, card, *tabs);
    // Released only once the lists, tabs and highlights are assigned, so that the components made
    // above do not wake with those fields still null.
    world.releaseWake();
}
