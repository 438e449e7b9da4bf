/*
 * Builds the pop-up windows in code under the two layers of HudEvenetHandler and connects their
 * buttons. Build makes the plain panels from a table, then the windows with content, and stores
 * each window in the handler's field for it. The tour anchors come afterwards because they are
 * looked up inside the stored windows. Close, notice and HUD buttons call the handler's methods,
 * while the exchange window's controls call GoldHudManager.
 */
#include "hud/window_scene_builder.h"

#include <functional>
#include <string>

#include "boosters/boost_scene_builder.h"
#include "boosters/daily_rewards_scene_builder.h"
#include "boosters/speed_booster_scene_builder.h"
#include "engine/button.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/gold_hud_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/tutorial_element_position.h"
#include "hud/ui_builder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Action = std::function<void(HudEvenetHandler&)>;

constexpr Color kTitle{1.00f, 0.82f, 0.25f, 1};
constexpr Color kCloseColor{0.80f, 0.25f, 0.25f, 1};
constexpr Color kActionColor{0.20f, 0.70f, 0.32f, 1};
constexpr Color kStepColor{0.30f, 0.34f, 0.46f, 1};
constexpr Color kFieldColor{0.85f, 0.87f, 0.92f, 1};  // the field draws its text dark
constexpr Vec2 kPanelSize{440, 420};
constexpr Vec2 kNoticeSize{440, 320};

// Calls the switchboard of the scene when the button is clicked.
void OnClick(engine::Button* button, Action action) {
    // The listener owns its copy of the action, so callers may pass temporaries. The handler is
    // looked up at click time, and a click without one does nothing.
    button->onClick.addListener([action = std::move(action)] {
        if (HudEvenetHandler::ins != nullptr) action(*HudEvenetHandler::ins);
    });
}

engine::Button* TextButton(UiBuilder& ui, GameObject* parent, const char* name, const char* label,
                           Vec2 size, Vec2 anchor, Vec2 offset, Color color) {
    GameObject* object = ui.element(name, parent, size, anchor, offset);
    UiBuilder::image(object, color);
    // The text goes on a child object because the button's own object already carries the
    // background image. BuildNotice relies on this when it looks for the label among the children.
    UiBuilder::text(ui.cover("Label", object), label, 24, UiBuilder::kWhite);
    return object->addComponent<engine::Button>();
}

struct Panel {
    GameObject* window;  // the cover under the layer: what the switchboard switches
    GameObject* card;    // the panel inside it
    engine::Text* title;
};

// A hidden window: a dimming cover with a centred card, its title and its close button.
Panel TitledPanel(UiBuilder& ui, GameObject* layer, const std::string& title, Vec2 size,
                  Action close) {
    Panel panel;
    // The window object takes its name from the title, so a window that must be found under
    // another name has to be renamed afterwards, as the exchange window is.
    panel.window = ui.cover(title.c_str(), layer, false);
    UiBuilder::image(panel.window, UiBuilder::kCoverColor);
    // WindowSceneBuilder::Card finds this object again by the name "Panel"; change both together.
    panel.card = ui.centred("Panel", panel.window, size, {0, 0});
    UiBuilder::image(panel.card, UiBuilder::kPanelColor);
    // The heading is 100 narrower than the card, 340 on a card of 440, so the title does not claim
    // the whole row it shares with the corner button.
    GameObject* heading = ui.element("Title", panel.card, {size.x - 100, 50}, {0.5f, 1}, {0, -40});
    panel.title = UiBuilder::text(heading, title, 30, kTitle);
    // Every window gets a close button of the same name, so a search for it has to start at the
    // window, not at the scene.
    OnClick(TextButton(ui, panel.card, WindowSceneBuilder::kCloseButton, "X", {50, 50}, {1, 1},
                       {-35, -35}, kCloseColor),
            std::move(close));
    return panel;
}

// The windows that are a titled panel until their content is in the game.
struct PanelWindow {
    // A pointer to member lets the loop in Build store the window in the right field of the
    // handler it found.
    engine::GameObject* HudEvenetHandler::*field;
    const char* title;
    // True puts the window under halfParent, false under comlateParent; the card size is the same
    // for both.
    bool half;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*close)(HudEvenetHandler&);
};

const PanelWindow kPanels[] = {
    {&HudEvenetHandler::shopWindow, "Shop", false, [](HudEvenetHandler& h) { h.CloseShop(true); }},
    {&HudEvenetHandler::DiamondShopWindow, "Diamond Shop", false,
     [](HudEvenetHandler& h) { h.CloseDiamondShop(true); }},
    {&HudEvenetHandler::luckySpinWindow, "Lucky Spin", false,
     [](HudEvenetHandler& h) { h.CloseLuckySpin(); }},
    {&HudEvenetHandler::tournamentWindow, "Leaderboard", false,
     [](HudEvenetHandler& h) { h.CloseTournamentWindow(); }},
    {&HudEvenetHandler::QuestWindows, "Quests", false,
     [](HudEvenetHandler& h) { h.CloseQuestWindow(); }},
    {&HudEvenetHandler::MemberWindow, "Membership", false,
     [](HudEvenetHandler& h) { h.CloseMemberWindow(); }},
    {&HudEvenetHandler::carExhibitionPage, "Car Show Room", false,
     [](HudEvenetHandler& h) { h.CloseCarExhibition(); }},
    {&HudEvenetHandler::bigSaleWindow, "Big Sale", true,
     [](HudEvenetHandler& h) { h.CloseBigSaleWindow(); }},
    {&HudEvenetHandler::freeDeliveryWindow, "Free Delivery", true,
     [](HudEvenetHandler& h) { h.CloseFreeDeliveryWindow(); }},
    {&HudEvenetHandler::TimeWarningWindow, "Clock Warning", true,
     [](HudEvenetHandler& h) { h.CloseTimeWarningWindow(); }},
    {&HudEvenetHandler::eventRewardWindow, "Event Reward", true,
     [](HudEvenetHandler& h) { h.CloseEventRewardWindow(); }},
};

void BuildSpeedWindow(UiBuilder& ui, HudEvenetHandler& hud) {
    Panel panel = TitledPanel(ui, hud.comlateParent, "Double Speed", kPanelSize,
                              [](HudEvenetHandler& h) { h.CloseSpeedXTwo(); });
    // The content is built while the window is still hidden, and the builder gets both the window
    // and the card inside it.
    SpeedBoosterSceneBuilder::BuildWindow(ui, panel.window, panel.card);
    hud.speedXTwoWindow = panel.window;
}

void BuildDailyWindow(UiBuilder& ui, HudEvenetHandler& hud) {
    Panel panel = TitledPanel(ui, hud.comlateParent, "Daily Rewards", kPanelSize,
                              [](HudEvenetHandler& h) { h.CloseDailyRewardsWindow(); });
    DailyRewardsSceneBuilder::BuildWindow(ui, panel.card);
    hud.dailyRewardsWindow = panel.window;
}

void BuildBoostWindow(UiBuilder& ui, HudEvenetHandler& hud) {
    Panel panel = TitledPanel(ui, hud.comlateParent, "Time Warps", kPanelSize,
                              [](HudEvenetHandler& h) { h.CloseBoostWindow(); });
    BoostSceneBuilder::BuildWindow(ui, panel.window, panel.card);
    hud.BoostsWindow = panel.window;
}

engine::Button* StepButton(UiBuilder& ui, GameObject* card, const char* name, const char* label,
                           Vec2 offset) {
    return TextButton(ui, card, name, label, {64, 64}, {0.5f, 0.5f}, offset, kStepColor);
}

// The exchange window: minus, the typed amount and plus on one row, the cost, the least and the
// most, the rate with its discount, and the exchange button.
void BuildExchangeWindow(UiBuilder& ui, HudEvenetHandler& hud) {
    Panel panel = TitledPanel(ui, hud.halfParent, "Buy Gold", kPanelSize,
                              [](HudEvenetHandler& h) { h.CloseCurrencyExchange(true); });
    // TitledPanel has named the object "Buy Gold"; only the object is renamed here, the visible
    // heading stays.
    panel.window->name = WindowSceneBuilder::kExchangeWindow;
    hud.CurrencyExchangeWindow = panel.window;
    // The listeners below keep this raw pointer. That holds because the manager sits on the same
    // window that contains the controls, so they go away together.
    auto* gold = panel.window->addComponent<GoldHudManager>();
    GameObject* card = panel.card;

    // The row is laid out around the card's centre: the field runs from -100 to 100, and the
    // 64-wide step buttons at -140 and 140 start 8 beyond it and end at 172, inside the card's
    // half width of 220.
    GameObject* field = ui.centred("Amount", card, {200, 64}, {0, 70});
    UiBuilder::image(field, kFieldColor);
    gold->goldToExchangeText = field->addComponent<engine::InputField>();
    // OnValueChange runs when the field is selected, not on each keystroke; what was typed is
    // dealt with when the edit ends.
    gold->goldToExchangeText->onSelect.addListener(
        [gold](const std::string&) { gold->OnValueChange(); });
    gold->goldToExchangeText->onEndEdit.addListener(
        [gold](const std::string&) { gold->EndTriggerInputField(); });

    auto* minus = StepButton(ui, card, WindowSceneBuilder::kMinusButton, "-", {-140, 70});
    // Taps and holds arrive as different events. A click takes one step of kTapStep, pressing
    // calls HoldReduceKey, and releasing calls PointerUp, which the plus button uses too. Dropping
    // the release listener would leave a hold without its end.
    minus->onClick.addListener([gold] { gold->ReduceOne(WindowSceneBuilder::kTapStep); });
    minus->onPointerDown.addListener([gold] { gold->HoldReduceKey(); });
    minus->onPointerUp.addListener([gold] { gold->PointerUp(); });
    auto* plus = StepButton(ui, card, WindowSceneBuilder::kPlusButton, "+", {140, 70});
    plus->onClick.addListener([gold] { gold->AddOne(WindowSceneBuilder::kTapStep); });
    plus->onPointerDown.addListener([gold] { gold->HoldAddKey(); });
    plus->onPointerUp.addListener([gold] { gold->PointerUp(); });

    GameObject* cost = ui.centred("CoinNeeded", card, {300, 40}, {0, 10});
    gold->coinNeededText = UiBuilder::text(cost, "0", 28, kTitle);
    auto* least =
        TextButton(ui, card, "MinButton", "MIN", {90, 44}, {0.5f, 0.5f}, {-140, 10}, kStepColor);
    least->onClick.addListener([gold] { gold->SetMin(); });
    auto* most =
        TextButton(ui, card, "MaxButton", "MAX", {90, 44}, {0.5f, 0.5f}, {140, 10}, kStepColor);
    most->onClick.addListener([gold] { gold->SetMax(); });

    GameObject* rate = ui.centred("ExchangeRate", card, {200, 36}, {-60, -50});
    gold->ExchangeRateText = UiBuilder::text(rate, "(", 22, UiBuilder::kMutedText);
    GameObject* off = ui.centred("ExchangeRateOff", card, {110, 56}, {120, -50});
    gold->ExchangeRateOffRate = UiBuilder::text(off, "0%\nOFF", 18, kActionColor);

    // The manager keeps the button as well as being called by it, so the field must be set before
    // the listener is added through it.
    gold->ExchangeButton = TextButton(ui, card, WindowSceneBuilder::kExchangeButton, "EXCHANGE",
                                      {240, 64}, {0.5f, 0.5f}, {0, -130}, kActionColor);
    gold->ExchangeButton->onClick.addListener([gold] { gold->Exchange(); });
}

// Addresses of the handler's own text fields, so that one function can fill a different set of
// fields for each notice. They are written during the build and not kept.
struct NoticeBoxes {
    engine::Text** title;
    engine::Text** button;
    engine::Text** note;
};

// A notice: its title, note and button texts are the switchboard's; the button runs `confirm`.
GameObject* BuildNotice(UiBuilder& ui, HudEvenetHandler& hud, const char* name, NoticeBoxes boxes,
                        const Action& close, Action confirm) {
    // The close action is copied into the corner button and confirm is a separate copy, so a
    // caller can pass the same action for both.
    Panel panel = TitledPanel(ui, hud.halfParent, name, kNoticeSize, close);
    *boxes.title = panel.title;
    GameObject* note = ui.centred("Note", panel.card, {kNoticeSize.x - 50, 150}, {0, 10});
    *boxes.note = UiBuilder::text(note, "", 20, UiBuilder::kWhite);
    // The label starts empty and is handed to the handler through boxes.button. It is found
    // through the button's children, since TextButton puts the text on one of them.
    auto* ok =
        TextButton(ui, panel.card, "NoticeButton", "", {200, 56}, {0.5f, 0}, {0, 50}, kActionColor);
    *boxes.button = ok->gameObject().getComponentInChildren<engine::Text>();
    OnClick(ok, std::move(confirm));
    return panel.window;
}

void BuildNotices(UiBuilder& ui, HudEvenetHandler& hud) {
    // This notice has nothing to confirm, so its main button and its corner button do the same
    // thing.
    const Action closeNextVersion = [](HudEvenetHandler& h) { h.CloseNextVersionWindow(); };
    hud.nextVersionWindow = BuildNotice(
        ui, hud, "NextVersion",
        {&hud.nextVersionTitleTextBox, &hud.nextVersionBtnTextBox, &hud.nextVersionNoteTextBox},
        closeNextVersion, closeNextVersion);
    // The login warning's button signs in; its corner button only closes.
    hud.loginWarningWindow = BuildNotice(
        ui, hud, "LoginWarning",
        {&hud.loginWarningTitleTextBox, &hud.loginWarningBtnTextBox, &hud.loginWarningNoteTextBox},
        [](HudEvenetHandler& h) { h.CloseLoginWarningWindow(); },
        [](HudEvenetHandler& h) { h.SignInGameCenterInLoginWarning(); });
    const Action closeForceMain = [](HudEvenetHandler& h) { h.CloseForceMainSceneWindow(); };
    hud.forceMainSceneWindow =
        BuildNotice(ui, hud, "ForceMainScene",
                    {&hud.forceMainSceneTitleTextBox, &hud.forceMainSceneBtnTextBox,
                     &hud.forceMainSceneNoteTextBox},
                    closeForceMain, closeForceMain);
}

// The HUD's feature buttons by name, with the window each opens.
struct HudButton {
    const char* name;
    void (*open)(HudEvenetHandler&);
};

// The names must match the object names in the scene exactly. An entry without a match is skipped
// silently, so a misspelt name shows up as a button that does nothing new.
const HudButton kHudButtons[] = {
    {"ShopButton", [](HudEvenetHandler& h) { h.OpenShop(); }},
    {"LuckySpinButton", [](HudEvenetHandler& h) { h.OpenLuckySpin(); }},
    {"QuestButton", [](HudEvenetHandler& h) { h.OpenQuestWindow(); }},
    {"TimeWarpButton", [](HudEvenetHandler& h) { h.OpenBoostWindow(); }},
    {"SpeedXTwoButton", [](HudEvenetHandler& h) { h.OpenSpeedXTwo(); }},
    {"TournamentButton", [](HudEvenetHandler& h) { h.OpenTournamentWindow(); }},
    {"CurrencyExchangeButton", [](HudEvenetHandler& h) { h.OpenCurrencyExchange(); }},
    {"CarExhibitionButton", [](HudEvenetHandler& h) { h.OpenCarExhibition(); }},
    {"DailyRewardsButton", [](HudEvenetHandler& h) { h.OpenDailyRewardsWindow(); }},
};

GameObject* FindByName(GameObject& node, const std::string& name) {
    // The node itself is tested before its children, depth first, so with duplicate names the
    // first one on that path wins.
    if (node.name == name) return &node;
    for (const auto& child : node.children())
        if (GameObject* found = FindByName(*child, name)) return found;
    return nullptr;
}

// The button of that name (a row button's slot carries the same name).
engine::Button* FindButton(GameObject& node, const std::string& name) {
    // A match by name alone does not end the search: a slot without a Button component is passed
    // over and its children are tried, which reaches the real button inside it.
    if (node.name == name)
        if (auto* button = node.getComponent<engine::Button>()) return button;
    for (const auto& child : node.children())
        if (engine::Button* found = FindButton(*child, name)) return found;
    return nullptr;
}

// The tour points at the double-speed window's boost and close buttons (steps 16, 17) and at
// the exchange window's exchange and close buttons (steps 32, 33).
void AnchorTourElements(engine::World& world, HudEvenetHandler& hud) {
    auto* anchors = engine::FindInScene<TutorialElementPosition>(world);
    if (anchors == nullptr) return;
    const auto anchor = [&](int k, GameObject* window, const char* name) {
        // A window that was not built or a name that is not in it leaves the anchor entry as it
        // was, rather than clearing it.
        GameObject* element = window != nullptr ? FindByName(*window, name) : nullptr;
        if (element == nullptr) return;
        // k is both the array index and the stored id, and it must stay below
        // TutorialElementPosition::kAnchors.
        STRUCT_tourElementPos& entry = anchors->elementPosition[static_cast<std::size_t>(k)];
        entry.id = k;
        entry.pos = element->getComponent<engine::RectTransform>();
    };
    anchor(2, hud.speedXTwoWindow, WindowSceneBuilder::kBoostButton);
    anchor(3, hud.speedXTwoWindow, WindowSceneBuilder::kCloseButton);
    anchor(7, hud.CurrencyExchangeWindow, WindowSceneBuilder::kExchangeButton);
    anchor(8, hud.CurrencyExchangeWindow, WindowSceneBuilder::kCloseButton);
}

}  // namespace

void WindowSceneBuilder::Build(engine::World& world) {
    HudEvenetHandler* hud = engine::FindInScene<HudEvenetHandler>(world);
    // Both layers are needed as parents. Leaving here, before the wake is held, means that nothing
    // is half built and no hold is left open.
    if (hud == nullptr || hud->comlateParent == nullptr || hud->halfParent == nullptr) return;
    // Paired with releaseWake at the end; a return added in between would have to release it too.
    world.holdWake();
    UiBuilder ui(world);
    for (const PanelWindow& entry : kPanels) {
        GameObject* layer = entry.half ? hud->halfParent : hud->comlateParent;
        (*hud).*entry.field = TitledPanel(ui, layer, entry.title, kPanelSize, entry.close).window;
    }
    // Whatever adds to comlateParent has to run before the loading page is moved, because its new
    // place is worked out from the child count: with 15 children it goes to index 14, the last. A
    // full-screen window built later would land after it.
    BuildSpeedWindow(ui, *hud);
    BuildDailyWindow(ui, *hud);
    BuildBoostWindow(ui, *hud);
    BuildExchangeWindow(ui, *hud);
    BuildNotices(ui, *hud);
    // The loading page covers the windows it waits for (the leaderboard's reply).
    if (hud->LoadingWindow != nullptr)
        hud->LoadingWindow->setSiblingIndex(
            static_cast<int>(hud->comlateParent->children().size()) - 1);
    // Reads speedXTwoWindow and CurrencyExchangeWindow, so it has to follow the builders that set
    // them.
    AnchorTourElements(world, *hud);
    WireHudButtons(world);
    world.releaseWake();
}

GameObject* WindowSceneBuilder::Card(engine::World& world, GameObject* HudEvenetHandler::*window,
                                     Vec2 size) {
    const auto* hud = engine::FindInScene<HudEvenetHandler>(world);
    // Null is passed along: without a handler, a built window or its panel the result is null, and
    // the caller must check it.
    GameObject* shown = hud != nullptr ? hud->*window : nullptr;
    GameObject* card = shown != nullptr ? shown->find("Panel") : nullptr;
    // Only the card is resized. The heading keeps the width worked out for the old size.
    if (card != nullptr) card->getComponent<engine::RectTransform>()->sizeDelta = size;
    return card;
}

void WindowSceneBuilder::WireHudButtons(engine::World& world) {
    for (const HudButton& entry : kHudButtons) {
        engine::Button* button = nullptr;
        // The search covers the whole scene, including the windows just built, and stops at the
        // first root with a match. A button inside a window must therefore not reuse a name from
        // the table.
        for (const auto& root : world.roots())
            if ((button = FindButton(*root, entry.name)) != nullptr) break;
        if (button == nullptr) continue;  // the scene has no such feature button
        // Clearing first keeps a second run from opening the window twice per click. It also drops
        // listeners added earlier by other code, so those have to be added after this.
        button->onClick.removeAllListeners();
        OnClick(button, entry.open);
    }
}
