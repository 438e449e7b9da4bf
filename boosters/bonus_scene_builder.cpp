/*
 * Builds the bonus features in code: the lucky wheel's contents, the reward-box page, the
 * helicopter and its claim window. Build creates the charge and reward-box managers first, then
 * fills the HUD's windows and hands the managers the texts and images they update. The helicopter
 * and its window are only registered as templates, to be built later by name. Button handlers hold
 * no pointers: they look up the singleton at the click and do nothing when it is gone. The HUD
 * must already be in the scene when Build runs.
 */
#include "boosters/bonus_scene_builder.h"

#include <functional>
#include <string>

#include "boosters/change_blade_script.h"
#include "boosters/charge_lucky_chance_maneger.h"
#include "boosters/helicopter_flight.h"
#include "boosters/helicopter_sound.h"
#include "boosters/lucky_spin_mechanism.h"
#include "boosters/reward_box_manager.h"
#include "boosters/ufo_animation_resizer.h"
#include "boosters/ufo_controller.h"
#include "boosters/ufo_gui_manager.h"
#include "boosters/ufo_manager.h"
#include "core/h_debug.h"
#include "core/parents_repository.h"
#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/box_collider.h"
#include "engine/button.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/hud_evenet_handler.h"
#include "hud/reward_pages_builder.h"
#include "hud/ui_builder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr const char* kClass = "BonusSceneBuilder";
constexpr Color kTitle{1.00f, 0.82f, 0.25f, 1};
constexpr Color kAdColor{0.20f, 0.55f, 0.90f, 1};
constexpr Color kDiamondColor{0.40f, 0.85f, 1.00f, 1};
constexpr Color kActionColor{0.20f, 0.70f, 0.32f, 1};
constexpr Color kCloseColor{0.80f, 0.25f, 0.25f, 1};
constexpr Color kTileColor{0.18f, 0.21f, 0.32f, 1};
constexpr Color kBodyColor{0.95f, 0.74f, 0.18f, 1};
constexpr Color kGlassColor{0.55f, 0.82f, 0.95f, 1};
constexpr Color kBladeColor{0.20f, 0.22f, 0.26f, 1};
constexpr int kHelicopterOrder = 12;  // over the cars and the track, under the effects

// The caption sits in a child that covers the button, so the button object's own image stays free
// for the background colour. The button is returned for callers that keep it in a field; the
// others ignore it.
engine::Button* Button(UiBuilder& ui, GameObject* parent, const char* name, const char* label,
                       Vec2 size, Vec2 offset, Color color, std::function<void()> click) {
    GameObject* object = ui.centred(name, parent, size, offset);
    UiBuilder::image(object, color);
    UiBuilder::text(ui.cover("Label", object), label, 20, UiBuilder::kWhite);
    auto* button = object->addComponent<engine::Button>();
    button->onClick.addListener(std::move(click));
    return button;
}

engine::Text* Label(UiBuilder& ui, GameObject* parent, const char* name, const std::string& text,
                    Vec2 size, Vec2 offset, float fontSize, Color color) {
    return UiBuilder::text(ui.centred(name, parent, size, offset), text, fontSize, color);
}

// A dimming cover with a centred card and its corner close button.
GameObject* Card(UiBuilder& ui, GameObject* window, Vec2 size, std::function<void()> close) {
    UiBuilder::image(window, UiBuilder::kCoverColor);
    GameObject* card = ui.centred("Panel", window, size, {0, 0});
    UiBuilder::image(card, UiBuilder::kPanelColor);
    // The offset puts the button's centre 35 units in from the right and top edges, which leaves a
    // 10-unit margin around its 50-unit square. A 440 by 420 card gives {185, 175}.
    Button(ui, card, BonusSceneBuilder::kCloseButton, "X", {50, 50},
           {size.x / 2 - 35, size.y / 2 - 35}, kCloseColor, std::move(close));
    return card;
}

// The wheel's six prizes, in the order of the draw.
struct Slot {
    ENUM_luckyBonus prize;
    const char* label;
};
constexpr Slot kSlots[] = {
    {ENUM_luckyBonus::_20Diamond, "x20"}, {ENUM_luckyBonus::_1Day, "x1 day"},
    {ENUM_luckyBonus::_4h, "x4h"},        {ENUM_luckyBonus::_earning5x, "x5 Earnings"},
    {ENUM_luckyBonus::_150s, "x150s"},    {ENUM_luckyBonus::_x4Cars, "x4"},
};

// The wheel's turn: one state per prize, each as long as the turn, so a result holds the wheel
// until the popup opens.
void AddWheelStates(engine::Animator& animator) {
    for (const Slot& slot : kSlots) {
        engine::AnimatorState state;
        // The state name comes from the mechanism's own StateOf, so the names here cannot drift
        // from the ones it uses.
        state.name = LuckySpinMechanism::StateOf(slot.prize);
        state.length = static_cast<float>(LuckySpinMechanism::kSpinSeconds);
        // The wheel swells by 6 % in the first 0.3 s, holds that size until 4.2 and is back to
        // normal at 4.5. These times are fixed while the length follows kSpinSeconds, so a change
        // to that constant needs new keys here.
        state.scale.keys = {{0, 1}, {0.3f, 1.06f}, {4.2f, 1.06f}, {4.5f, 1}};
        animator.addState(state);
    }
}

void BuildWheel(UiBuilder& ui, HudEvenetHandler& hud, ChargeLuckyChanceManeger& charges) {
    GameObject* window = hud.luckySpinWindow;
    GameObject* card = window != nullptr ? window->find("Panel") : nullptr;
    if (card == nullptr) {
        // A missing window and a window without a Panel both end here, before the mechanism is
        // added. The charge manager's timerText is then left as it was.
        HDebug::Log(kClass, "the lucky wheel window is not in the scene");
        return;
    }
    // The mechanism wakes with the window's first showing and hides the diamond spin then.
    auto* wheel = window->addComponent<LuckySpinMechanism>();
    GameObject* ring = ui.centred("Wheel", card, {360, 150}, {0, 60});
    // The mechanism's fields are filled from here on, after the component was added. That relies
    // on the window still being closed: if it were showing, the mechanism would wake before they
    // are set.
    wheel->animator = ring->addComponent<engine::Animator>();
    AddWheelStates(*wheel->animator);
    // Two rows of three tiles in kSlots order, so reordering the table moves the prizes on the
    // wheel. Slot 4 (x150s) has 4 % 3 = 1 and lands at x = 0, y = -38. The 110 by 66 tiles sit 120
    // and 76 apart, leaving 10-unit gaps.
    for (std::size_t i = 0; i < std::size(kSlots); ++i) {
        const float x = -120.0f + 120.0f * static_cast<float>(i % 3);
        const float y = i < 3 ? 38.0f : -38.0f;
        GameObject* tile = ui.centred(LuckySpinMechanism::StateOf(kSlots[i].prize), ring, {110, 66}, {x, y});
        UiBuilder::image(tile, kTileColor);
        UiBuilder::text(ui.cover("Label", tile), kSlots[i].label, 22, kTitle);
    }
    wheel->watchingByAdButton =
        Button(ui, card, BonusSceneBuilder::kAdSpinButton, "SPIN: watch ad", {196, 56}, {-102, -70},
               kAdColor, [] { if (LuckySpinMechanism::ins) LuckySpinMechanism::ins->RoundByWatchingAd(); });
    // This field takes the whole game object and not the Button component, so hiding it removes
    // the picture and the caption too.
    wheel->UsingDiamondButotn =
        &Button(ui, card, BonusSceneBuilder::kDiamondSpinButton, "SPIN: 5 diamonds", {196, 56},
                {102, -70}, kDiamondColor,
                [] { if (LuckySpinMechanism::ins) LuckySpinMechanism::ins->RoundByDiamond(); })
             ->gameObject();
    wheel->chancesQuantityText =
        Label(ui, card, "Chances", "(5/5)", {190, 30}, {-100, -115}, 22, UiBuilder::kWhite);
    // The countdown text is shown on the wheel's card but belongs to the charge manager, which
    // lives on an object of its own outside the window.
    charges.timerText = Label(ui, card, "NextFreeSpin", ChargeLuckyChanceManeger::kFullText,
                              {400, 30}, {0, -160}, 20, UiBuilder::kMutedText);
    // The wheel's card was not made by Card(), so its close button is looked up by name among what
    // the window already had.
    wheel->exitButton = card->find("CloseButton");
}

void BuildRewardBoxPage(UiBuilder& ui, HudEvenetHandler& hud, RewardBoxManager& box) {
    // The page is created inactive and handed to the HUD at the end of this function.
    GameObject* page = ui.cover(BonusSceneBuilder::kRewardBoxPage, hud.comlateParent, false);
    GameObject* card = Card(ui, page, {440, 420}, [] {
        if (HudEvenetHandler::ins != nullptr) HudEvenetHandler::ins->CloseRewardBoxPage();
    });
    Label(ui, card, "Title", "Reward Box", {340, 50}, {0, 170}, 30, kTitle);
    GameObject* picture = ui.centred("RewardSprite", card, {160, 110}, {0, 60});
    box.rewardSprite = UiBuilder::image(picture, UiBuilder::kWhite);
    box.rewardMessage = Label(ui, card, "RewardMessage", "", {400, 60}, {0, -40}, 24, UiBuilder::kWhite);
    Button(ui, card, BonusSceneBuilder::kClaimButton, "CLAIM: watch ad", {240, 60}, {0, -140},
           kAdColor, [] { if (RewardBoxManager::ins) RewardBoxManager::ins->OnClaimClick(); });
    // These three lists run in parallel and must keep the same order and length. Index 2, for
    // example, pairs the Boxes/bonus picture with the five-fold earnings message and the "x5
    // Earnings" congratulation.
    box.rewardSprites = {"Boxes/ultimate", "Cars/side", "Boxes/bonus", "Boxes/shop"};
    box.rewardMessages = {"7 free diamonds!", "A free car!", "Earnings x5 for 10 minutes!",
                          "Half an hour of income!"};
    box.congratPageMessages = {"x7", "x1", "x5 Earnings", "x30 min"};
    hud.rewardBoxPage = page;
}

// The helicopter window: the drawn bonus, the ad and diamond claims, the tour's free claim.
GameObject* BuildUfoWindow(engine::World& world, GameObject* parent) {
    // This runs as a template, after Build has returned, so it makes its own UiBuilder instead of
    // borrowing Build's local one.
    UiBuilder ui(world);
    GameObject* window = ui.cover("UfoWindow", parent);
    auto* gui = window->addComponent<UfoGuiManager>();
    GameObject* card = Card(ui, window, {440, 460}, [] {
        if (UfoGuiManager::ins != nullptr) UfoGuiManager::ins->CloseUfoPage();
    });
    gui->bonusText = Label(ui, card, "BonusText", "", {400, 44}, {0, 170}, 26, kTitle);
    GameObject* box = ui.centred("GoldenBox", card, {150, 110}, {0, 80});
    gui->bonus = UiBuilder::image(box, UiBuilder::kWhite);
    gui->bonus->sprite = "Boxes/ultimate";
    // The golden box and the earnings tile share one place and size and would overlap if both were
    // shown. Index 0 is the box with the changeable sprite, index 1 the fixed x5 tile.
    gui->bonusImage[0] = box;
    GameObject* earnings = ui.centred("Earnings", card, {150, 110}, {0, 80});
    UiBuilder::image(earnings, kActionColor);
    UiBuilder::text(ui.cover("Label", earnings), "x5", 44, UiBuilder::kWhite);
    gui->bonusImage[1] = earnings;
    gui->broochText = Label(ui, card, "BroochText", "", {240, 40}, {0, 0}, 28, UiBuilder::kWhite);
    Button(ui, card, BonusSceneBuilder::kVideoButton, "CLAIM: watch ad", {200, 56}, {-105, -80},
           kAdColor, [] { if (UfoGuiManager::ins) UfoGuiManager::ins->VideoButton(); });
    Button(ui, card, BonusSceneBuilder::kDiamondButton, "CLAIM: 3 diamonds", {200, 56},
           {105, -80}, kDiamondColor, [] { if (UfoGuiManager::ins) UfoGuiManager::ins->DiamondButton(); });
    // Unlike the other two claims, this one goes to UfoManager, and its button is kept in a field
    // of the window's controller.
    gui->freeButton = Button(ui, card, BonusSceneBuilder::kFreeButton, "FREE", {200, 56}, {0, -160},
                             kActionColor, [] { if (UfoManager::ins) UfoManager::ins->FreeButton(); });
    return window;
}

void Paint(GameObject* object, engine::SpriteRenderer::Shape shape, Vec2 size, Color color,
           int order) {
    auto* sprite = object->addComponent<engine::SpriteRenderer>();
    sprite->shape = shape;
    sprite->size = size;
    sprite->color = color;
    sprite->sortingOrder = order;
}

// The flying helicopter, seen from the side: body, cockpit, tail, skid and a rotor of four
// frames of different apparent width, which ChangeBladeScript turns through.
GameObject* BuildHelicopter(engine::World& world, GameObject* parent, const HelicopterFlight& flight) {
    using Shape = engine::SpriteRenderer::Shape;
    GameObject* heli = world.createObject("Helicopter", parent);
    auto* animator = heli->addComponent<engine::Animator>();
    // The phone states are the ones loaded into the animator; the tablet set is only handed to
    // UfoAnimationResizer on the next line.
    for (const engine::AnimatorState& state : flight.phone) animator->addState(state);
    heli->addComponent<UfoAnimationResizer>()->ipadUfo = flight.tablet;
    heli->addComponent<UfoController>();
    auto* sound = heli->addComponent<engine::AudioSource>();
    sound->clip = "Sounds/helicopter";
    sound->loop = true;
    heli->addComponent<HelicopterSound>()->audioSource = sound;
    // The collider reaches 1.3 units to either side, well past the body's 0.75. The tip of the
    // tail, at 1.05 + 0.45 = 1.5, still sticks out of it.
    heli->addComponent<engine::BoxCollider>(Vec2{2.6f, 1.6f});
    Paint(heli, Shape::RoundedRectangle, {1.5f, 0.8f}, kBodyColor, kHelicopterOrder);
    GameObject* glass = world.createObject("Cockpit", heli);
    glass->transform.localPosition = {0.45f, 0.1f, 0};
    Paint(glass, Shape::RoundedRectangle, {0.5f, 0.45f}, kGlassColor, kHelicopterOrder + 1);
    GameObject* tail = world.createObject("Tail", heli);
    tail->transform.localPosition = {-1.05f, 0.12f, 0};
    Paint(tail, Shape::Rectangle, {0.9f, 0.18f}, kBodyColor, kHelicopterOrder);
    GameObject* skid = world.createObject("Skid", heli);
    skid->transform.localPosition = {0, -0.52f, 0};
    Paint(skid, Shape::Rectangle, {1.3f, 0.08f}, kBladeColor, kHelicopterOrder);
    GameObject* rotor = world.createObject(BonusSceneBuilder::kRotor, heli);
    rotor->transform.localPosition = {0, 0.55f, 0};
    // The widths narrow and widen again, so going round from the last blade (1.7) to the first
    // (2.4) continues the turn without a jump. The order of creation is therefore the order of the
    // frames.
    for (float width : {2.4f, 1.7f, 0.5f, 1.7f}) {
        GameObject* blade = world.createObject("Blade", rotor);
        Paint(blade, Shape::Rectangle, {width, 0.08f}, kBladeColor, kHelicopterOrder + 1);
    }
    // Added after the blades, so all four are already children of the rotor when the script first
    // looks for them.
    rotor->addComponent<ChangeBladeScript>();
    return heli;
}

// The prize popup opens over the wheel, which stays up behind it: it must be drawn, and take
// the pointer, above every window of the layer.
void RaisePopup(HudEvenetHandler& hud) {
    GameObject* layer = hud.comlateParent;
    GameObject* popup = layer->find(RewardPagesBuilder::kRewardPopupPage);
    if (popup == nullptr) return;
    // The last sibling is drawn on top, so the popup takes the highest index: with six children in
    // the layer it moves to 5.
    popup->setSiblingIndex(static_cast<int>(layer->children().size()) - 1);
}

void BuildHelicopterBonus(engine::World& world, HudEvenetHandler* hud) {
    std::optional<HelicopterFlight> flight = HelicopterFlight::Load(world);
    if (flight) {
        // The lambda captures its own copy of the flight, because the local one is gone by the
        // time the template is built. Without flight data no helicopter template is registered.
        world.registerTemplate(BonusSceneBuilder::kHelicopter,
                               [flight = *flight](engine::World& w, GameObject* parent) {
                                   return BuildHelicopter(w, parent, flight);
                               });
    }
    if (hud != nullptr) {
        // This needs only the HUD itself, not its comlateParent. The HUD receives the template's
        // name, not a window, so nothing is built yet.
        world.registerTemplate(BonusSceneBuilder::kUfoWindow, &BuildUfoWindow);
        hud->ufoWindow = BonusSceneBuilder::kUfoWindow;
    }
    GameObject* holder = world.createObject("UfoManager");
    auto* parents = engine::FindInScene<ParentsRepository>(world);
    if (parents != nullptr && parents->Ufo != nullptr)
        holder->transform.localPosition = parents->Ufo->worldPosition();
    // The manager is given the helicopter's name only when that template was registered above.
    holder->addComponent<UfoManager>()->helicopter = flight ? BonusSceneBuilder::kHelicopter : "";
}

}  // namespace

void BonusSceneBuilder::Build(engine::World& world) {
    // Both managers are created before the HUD is looked for, so they exist even in a scene
    // without one.
    auto* charges =
        world.createObject("ChargeLuckyChanceManeger")->addComponent<ChargeLuckyChanceManeger>();
    auto* box = world.createObject("RewardBoxManager")->addComponent<RewardBoxManager>();
    auto* hud = engine::FindInScene<HudEvenetHandler>(world);
    if (hud != nullptr && hud->comlateParent != nullptr) {
        UiBuilder ui(world);
        BuildWheel(ui, *hud, *charges);
        BuildRewardBoxPage(ui, *hud, *box);
        // Must come after the reward-box page is built: that page is a new child of the same layer
        // and would otherwise end up above the popup.
        RaisePopup(*hud);
    } else {
        HDebug::Log(kClass, "no HUD in the scene: no wheel, reward-box page or helicopter window");
    }
    // Runs with or without a HUD; a null one only skips the claim window.
    BuildHelicopterBonus(world, hud);
}
