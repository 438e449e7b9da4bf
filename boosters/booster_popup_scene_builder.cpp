#include "boosters/booster_popup_scene_builder.h"

#include <string>
#include <utility>
#include <vector>

#include "boosters/booster_popup_controller.h"
#include "boosters/earning_increasement_hud_manager.h"
#include "engine/animation_curve.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "engine/vertical_layout_group.h"
#include "engine/world.h"
#include "hud/hud_scene_builder.h"
#include "hud/popup_item_controller.h"
#include "hud/ui_builder.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Builder = BoosterPopupSceneBuilder;

constexpr Color kSpeedColor{0.25f, 0.45f, 0.85f, 1};
constexpr Color kEarningsColor = HudSceneBuilder::kCoinColor;
constexpr Color kUpgradeColor{0.20f, 0.70f, 0.32f, 1};
constexpr Color kStepColor{0.62f, 0.36f, 0.85f, 1};
constexpr Color kDarkGlyph{0.11f, 0.13f, 0.19f, 1};

// The two icons sit in the top bar's income row, right of the income (whose text box ends at
// x 230) and left of the gold (which starts at x 357), under the name: nothing else there takes
// a tap.
constexpr Vec2 kIconSize{32, 32};
constexpr Vec2 kSpeedIconAt{252, -82};  // from the bar's top-left corner
constexpr Vec2 kEarningsIconAt{292, -82};
// The panel hangs below the tapped icon, over the level bar and the top of the track.
constexpr float kPanelWidth = 300;
constexpr float kPanelGap = 22;  // from the icon's centre to the panel's top edge
constexpr Vec2 kLineSize{kPanelWidth, BoosterPopupController::kOneLineHeight};

struct LineKind {
    const char* path;
    const char* glyph;
    Color iconColor;
    Color glyphColor;
    // What the line says by itself; the upgrade and the step lines are filled when they show.
    const char* info;
    const char* level;
};
constexpr LineKind kLines[] = {
    {Builder::kWatchVideoItem, ">>", kSpeedColor, UiBuilder::kWhite, "Double speed", "x2"},
    {Builder::kSpineItem, "$", kEarningsColor, kDarkGlyph, "Earnings boost", "x5"},
    {Builder::kHelicopterItem, "$", kEarningsColor, kDarkGlyph, "Helicopter boost", "x5"},
    {Builder::kTycoonBoosterItem, ">>", kUpgradeColor, UiBuilder::kWhite, "", ""},
    {Builder::kRaceLineItem, "$", kStepColor, UiBuilder::kWhite, "", ""},
};

// A picture or text of the popup: it shows, and never takes a tap from what lies under it.
engine::Image* Paint(GameObject* object, Color color) {
    engine::Image* image = UiBuilder::image(object, color);
    image->raycastTarget = false;
    return image;
}
engine::Text* Write(GameObject* object, const std::string& content, float size, Color color,
                    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter) {
    engine::Text* text = UiBuilder::text(object, content, size, color, alignment);
    text->raycastTarget = false;
    return text;
}

void RegisterLine(engine::World& world, const LineKind& kind) {
    world.registerTemplate(kind.path, [kind](engine::World& w, GameObject* parent) {
        UiBuilder ui(w);
        GameObject* row = ui.element(kind.path, parent, kLineSize, {0, 1}, {0, 0}, {0, 1});
        auto* item = row->addComponent<PopupItemController>();
        GameObject* icon = ui.element("Icon", row, {30, 30}, {0, 0.5f}, {24, 0});
        item->icon = Paint(icon, kind.iconColor);
        Write(ui.cover("Glyph", icon), kind.glyph, 15, kind.glyphColor);
        GameObject* info = ui.element("Info", row, {186, 30}, {0, 0.5f}, {46, 0}, {0, 0.5f});
        item->info = Write(info, kind.info, 16, UiBuilder::kWhite, engine::TextAlignment::MiddleLeft);
        GameObject* level = ui.element("Level", row, {64, 30}, {1, 0.5f}, {-36, 0});
        item->level = Write(level, kind.level, 19, HudSceneBuilder::kCoinColor);
        return row;
    });
}

engine::RectTransform* Icon(UiBuilder& ui, GameObject* bar, const char* name, Vec2 at, Color color,
                            const char* glyph, Color glyphColor) {
    GameObject* icon = ui.element(name, bar, kIconSize, {0, 1}, at);
    UiBuilder::image(icon, color);
    Write(ui.cover("Glyph", icon), glyph, 15, glyphColor);
    return icon->getComponent<engine::RectTransform>();
}

engine::AnimatorState State(const char* name, float length, bool loop,
                           std::vector<engine::AnimationCurve::Key> scale) {
    engine::AnimatorState state;
    state.name = name;
    state.length = length;
    state.loop = loop;
    state.scale.keys = std::move(scale);
    return state;
}

// Opens a little from the icon and shrinks back before it goes: the hide routine switches the
// panel off 0.5 s into the closing state, while it is still small.
engine::Animator* Animate(GameObject* popup) {
    constexpr float kClose = BoosterPopupController::kClosingSeconds;
    auto* anim = popup->addComponent<engine::Animator>();
    anim->addState(State("Idle", 1, true, {}));
    anim->addState(State("OpenPopup", 0.2f, false, {{0, 0.6f}, {0.2f, 1}}));
    anim->addState(State("ClosePopup", kClose + 0.1f, false, {{0, 1}, {kClose, 0.6f}}));
    return anim;
}

// The rate text stays empty until something starts its routine; it has the bar's free corner
// right of the level bar.
void BuildRateText(UiBuilder& ui, GameObject* bar) {
    GameObject* rate = ui.element(Builder::kRateText, bar, {84, 30}, {1, 0}, {-46, 24});
    auto* manager = rate->addComponent<EarningIncreasementHudManager>();
    manager->earningIncreasementRateHud = Write(rate, "", 12, UiBuilder::kMutedText);
}

// Each icon asks the popup for its own lines.
void Bind(engine::RectTransform* icon, BoosterPopupController* controller,
          void (BoosterPopupController::*open)()) {
    icon->gameObject().addComponent<engine::Button>()->onClick.addListener(
        [popup = engine::handleOf(controller), open] {
            if (BoosterPopupController* live = popup.get()) (live->*open)();
        });
}

}  // namespace

void BoosterPopupSceneBuilder::Build(engine::World& world, GameObject* canvas) {
    GameObject* bar = canvas != nullptr ? canvas->find(HudSceneBuilder::kTopStatistic) : nullptr;
    if (bar == nullptr) return;
    for (const LineKind& kind : kLines) RegisterLine(world, kind);
    UiBuilder ui(world);

    GameObject* popup = ui.element(kPopup, canvas, kIconSize, {0.5f, 0.5f}, {0, 0});
    HudSceneBuilder::Lift(*popup, HudSceneBuilder::kPopupOrder);
    auto* controller = popup->addComponent<BoosterPopupController>();
    controller->popup = popup->getComponent<engine::RectTransform>();
    GameObject* panel = ui.element(kPanel, popup, kLineSize, {0.5f, 0.5f}, {0, -kPanelGap},
                                   {0.5f, 1}, false);
    Paint(panel, kPanelColor);
    panel->addComponent<engine::VerticalLayoutGroup>();
    controller->oneLinePopup = panel->getComponent<engine::RectTransform>();
    controller->anim = Animate(popup);
    controller->watchVideoItem = kWatchVideoItem;
    controller->spineItem = kSpineItem;
    controller->helicopterItem = kHelicopterItem;
    controller->tycoonBoosterItem = kTycoonBoosterItem;
    controller->raceLineItem = kRaceLineItem;

    controller->speedBoosterIcon =
        Icon(ui, bar, kSpeedIcon, kSpeedIconAt, kSpeedColor, ">>", UiBuilder::kWhite);
    controller->earningIncreaseIcon =
        Icon(ui, bar, kEarningsIcon, kEarningsIconAt, kEarningsColor, "$", kDarkGlyph);
    Bind(controller->speedBoosterIcon, controller, &BoosterPopupController::SpeedBoosterButton);
    Bind(controller->earningIncreaseIcon, controller,
         &BoosterPopupController::EarningIncreaseButton);
    BuildRateText(ui, bar);
}
