/*
 * Creates the tour's objects under the HUD and hands their pointers to the components that run the
 * tour. Build puts the managers on one object; each helper then makes one part of the scene and
 * stores what it made in a manager, the anchor table or the HUD's switchboard. Taps run back the
 * other way, through button listeners and animator events that call the presenter, step machine,
 * page or dialog closer. The level manager reaches the tour through links set last. World waking
 * is held from the first object to the last link.
 */
#include "hud/tour_scene_builder.h"

#include <string>

#include "core/level_manager.h"
#include "core/not_built_yet.h"
#include "engine/animator.h"
#include "engine/button.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/horizontal_layout_group.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/skeleton_figure.h"
#include "engine/text.h"
#include "engine/world.h"
#include "hud/driver_pack_controller.h"
#include "hud/hud_evenet_handler.h"
#include "hud/tour_element_handler.h"
#include "hud/tutorial_element_position.h"
#include "hud/tutorial_manager.h"
#include "hud/ui_builder.h"
#include "hud/unlocked_iem_gui_controller.h"

namespace {

using engine::Color;
using engine::FindInScene;
using engine::GameObject;
using engine::Vec2;

constexpr Color kButtonColor{0.22f, 0.30f, 0.52f, 1};
constexpr Color kPanelColor = UiBuilder::kPanelColor;
constexpr Color kBlockerColor{0, 0, 0, 0.25f};
// Invisible, yet still a touch target wherever Paint leaves raycastTarget on: the dialog
// container, the catcher and the blocker's cluster band rely on that.
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kSpotlightColor{0, 0, 0, 0.55f};
constexpr Color kOutline{1.00f, 0.86f, 0.20f, 1};
constexpr Color kGuideColor{0.95f, 0.55f, 0.25f, 1};
constexpr Color kWhite = UiBuilder::kWhite;
constexpr Color kTitleColor{1.00f, 0.86f, 0.30f, 1};
constexpr float kBottomBand = 200;  // canvas units from the bottom: the buttons below the lot
constexpr float kTopBand = 150;     // the top bar
// Width of a slot, not of the 56-unit button centred in it. With spacing -40 the slots start 150 -
// 40 = 110 apart, which leaves 54 between buttons; at -85 they start 65 apart, which leaves 9. A
// spacing below -94 would make the buttons overlap.
constexpr float kRowItemWidth = 150;
constexpr float kRowSpacing = -40;  // closes up to -85 when the video button shows
// The cluster's first button, from the canvas centre, and the distance between two buttons.
constexpr Vec2 kClusterCorner{70, 250};
// The 44-unit cluster buttons keep 6 units between them at this step. The blocker's cluster band
// is sized from the same constant, so both change together.
constexpr float kClusterStep = 50;

// One HUD feature button the tour points at.
struct FeatureButton {
    // Index into TutorialElementPosition::elementPosition and also the id stored there, so it has
    // to be unique across both tables. -1 stands for a button without an entry and must not reach
    // code that indexes with it.
    int anchor;
    const char* name;
    const char* label;
    // For example, 1.2 gives a final scale of 2 x 1.2 = 2.4, which turns the spotlight's 45-unit
    // hole into 108 units around a 56-unit row button.
    Vec2 scale;  // half the spotlight's final scale on it
};
// The bottom row after its video button, in row order, then the cluster inside the race track's
// loop (the corner right of the buy button is the bin's).
constexpr FeatureButton kRowButtons[] = {
    {9, "ShopButton", "SHOP", {1.2f, 1.2f}},
    {13, "LuckySpinButton", "SPIN", {1.2f, 1.2f}},
    {15, "QuestButton", "QUEST", {1.2f, 1.2f}},
    {14, "TimeWarpButton", "WARP", {1.2f, 1.2f}},
};
// The order here sets the place on screen: three to a line, left to right, then the next line
// below. A sixth entry still fits the blocker's band over the cluster; a seventh would start a
// third line outside it.
constexpr FeatureButton kClusterButtons[] = {
    {1, "SpeedXTwoButton", "2X", {1, 1}},
    {5, "TournamentButton", "RANK", {1, 1}},
    {6, "CurrencyExchangeButton", "GOLD", {1, 1}},
    {19, "CarExhibitionButton", "SHOW", {1, 1}},
    {18, "DailyRewardsButton", "DAILY", {1, 1}},
};

// An element centred on its anchor point, `offset` from it; hidden when not `active`.
GameObject* Element(UiBuilder& ui, const char* name, GameObject* parent, Vec2 size, Vec2 anchor,
                    Vec2 offset, bool active = true) {
    return ui.element(name, parent, size, anchor, offset, {0.5f, 0.5f}, active);
}

// With catchesTouches false the image is only drawn and a touch passes on to what lies under it.
// Decoration above something tappable needs that, or it would swallow the tap.
engine::Image* Paint(GameObject* object, Color color, bool catchesTouches = true) {
    engine::Image* image = UiBuilder::image(object, color);
    image->raycastTarget = catchesTouches;
    return image;
}

engine::Text* Label(GameObject* object, const std::string& content, float size, Color color) {
    return UiBuilder::text(object, content, size, color);
}

// A band across the canvas, `height` tall, on the bottom (anchorY 0) or the top (anchorY 1).
GameObject* Band(engine::World& world, const char* name, GameObject* parent, float height,
                 float anchorY) {
    GameObject* band = world.createObject(name, parent);
    auto* rect = band->addComponent<engine::RectTransform>();
    rect->anchorMin = {0, anchorY};
    rect->anchorMax = {1, anchorY};
    // The pivot sits on the same edge as the anchors, so the height grows inwards from the screen
    // edge: down from the top for anchorY 1, up from the bottom for 0. The zero width in sizeDelta
    // means exactly the parent's width, since the anchors stretch from 0 to 1.
    rect->pivot = {0.5f, anchorY};
    rect->sizeDelta = {0, height};
    Paint(band, kBlockerColor);
    return band;
}

// The feature's window comes with the window table; until then its button only logs.
GameObject* HudButton(engine::World& world, const FeatureButton& feature, GameObject* parent,
                      Vec2 size, Vec2 anchor, Vec2 offset) {
    UiBuilder ui(world);
    // Starts hidden. The row's callers switch the button on at once because its slot does the
    // hiding; a cluster button has no slot and stays hidden itself.
    GameObject* button = Element(ui, feature.name, parent, size, anchor, offset, false);
    Paint(button, kButtonColor);
    Label(button, feature.label, 13, kWhite);
    // The listener outlives this call, so it keeps its own copy of the name and not a reference to
    // `feature`, which may be a temporary, as for the video button.
    const std::string name = feature.name;
    button->addComponent<engine::Button>()->onClick.addListener(
        [name] { LogNotBuiltYet("HudEvenetHandler", name + " window"); });
    return button;
}

// Records where the tour finds element k. k is not checked, so it must lie within elementPosition,
// and the element needs a RectTransform for `pos` to be of use. The z scale is fixed at 1 because
// only x and y matter for the flat HUD.
void Anchor(TutorialElementPosition& anchors, int k, GameObject* element, Vec2 scale) {
    STRUCT_tourElementPos& entry = anchors.elementPosition[static_cast<std::size_t>(k)];
    entry.id = k;
    entry.pos = element->getComponent<engine::RectTransform>();
    entry.scale = {scale.x, scale.y, 1};
}

// The bottom row: the video button first, then the row's feature buttons. Each sits centred in
// a wider slot so that the row's negative spacing closes the buttons up.
void BuildBottomRow(engine::World& world, GameObject* canvas, TutorialElementPosition& anchors) {
    UiBuilder ui(world);
    GameObject* row = world.createObject(TourSceneBuilder::kBottomRow, canvas);
    auto* rect = row->addComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    // Wide enough for the four feature slots at spacing -40 (4 x 150 - 3 x 40 = 480) and for all
    // five with the video slot at -85 (5 x 150 - 4 x 85 = 410). Five slots at -40 would need 590.
    rect->sizeDelta = {520, 60};
    rect->anchoredPosition = {10, 136};
    row->addComponent<engine::HorizontalLayoutGroup>()->spacing = kRowSpacing;
    anchors.BottomButtons = row;

    const auto slot = [&](const char* name) {
        return Element(ui, name, row, {kRowItemWidth, 60}, {0, 1}, {0, 0}, false);
    };
    GameObject* video = slot(TourSceneBuilder::kVideoButton);
    // Only the name and label of this entry are read; the video button is reached through
    // VideoButton and not through the anchor table.
    HudButton(world, {-1, "VideoRewardButton", "VIDEO", {1, 1}}, video, {56, 56}, {0.5f, 0.5f},
              {0, 0})
        ->setActive(true);
    anchors.VideoButton = video;
    for (const FeatureButton& feature : kRowButtons) {
        // The slot is what the anchor reveals; the button inside it is always on.
        GameObject* holder = slot(feature.name);
        GameObject* button =
            HudButton(world, feature, holder, {56, 56}, {0.5f, 0.5f}, {0, 0});
        button->setActive(true);
        // `pos` is the 150-wide slot, not the button in it, so code that takes the target's size
        // from the anchor gets the slot's width. Slot and button also carry the same object name.
        anchors.elementPosition[static_cast<std::size_t>(feature.anchor)] = {
            feature.anchor, holder->getComponent<engine::RectTransform>(),
            {feature.scale.x, feature.scale.y, 1}, {}};
    }
}

void BuildCluster(engine::World& world, GameObject* canvas, TutorialElementPosition& anchors,
                  HudEvenetHandler& hud) {
    int k = 0;
    for (const FeatureButton& feature : kClusterButtons) {
        const Vec2 offset{kClusterCorner.x + kClusterStep * static_cast<float>(k % 3),
                          kClusterCorner.y - kClusterStep * static_cast<float>(k / 3)};
        GameObject* button = HudButton(world, feature, canvas, {44, 44}, {0.5f, 0.5f}, offset);
        Anchor(anchors, feature.anchor, button, feature.scale);
        ++k;
    }
    // Read back from the table, so it has to follow the loop that fills entry 18. If no cluster
    // button had that anchor and the entry were empty, the icon would be null.
    hud.dailyRewardsIcon =
        anchors.elementPosition[18].pos != nullptr ? &anchors.elementPosition[18].pos->gameObject()
                                                   : nullptr;
}

// The catcher: a clear button over the highlighted element with an outline of four edges.
engine::Button* BuildCatcher(engine::World& world, GameObject* layer) {
    UiBuilder ui(world);
    // Sized as the buy button, which the first HUD steps keep it at.
    GameObject* catcher = Element(ui, TourSceneBuilder::kCatcher, layer, {210, 104},
                                  {0.5f, 0.5f}, {0, 0}, false);
    Paint(catcher, kClear);
    const struct {
        const char* name;
        Vec2 min, max, size;
    } edges[] = {{"Top", {0, 1}, {1, 1}, {0, 4}},
                 {"Bottom", {0, 0}, {1, 0}, {0, 4}},
                 {"Left", {0, 0}, {0, 1}, {4, 0}},
                 {"Right", {1, 0}, {1, 1}, {4, 0}}};
    // The edges are anchored to the catcher's sides and stretch with it, so the outline follows
    // whenever the catcher is resized for another target, always 4 units thick. They take no
    // touches; the catcher's own clear image does.
    for (const auto& edge : edges) {
        GameObject* line = world.createObject(edge.name, catcher);
        auto* rect = line->addComponent<engine::RectTransform>();
        rect->anchorMin = edge.min;
        rect->anchorMax = edge.max;
        rect->sizeDelta = edge.size;
        Paint(line, kOutline, false);
    }
    return catcher->addComponent<engine::Button>();
}

engine::AnimatorState State(const char* name, float length, bool loop,
                            std::vector<engine::AnimationEvent> events = {}) {
    return {name, length, loop, std::move(events), {}};
}

// The dialog container: a tap anywhere continues; the driver panel and the guide's box inside.
void BuildDialogs(engine::World& world, GameObject* layer, TourElementHandler& presenter) {
    UiBuilder ui(world);
    GameObject* pack = ui.cover(TourSceneBuilder::kDriverPack, layer, false);
    Paint(pack, kClear);
    // The listener holds a reference to the presenter component, not to anything local to this
    // call, so it stays valid after building for as long as that component lives.
    pack->addComponent<engine::Button>()->onClick.addListener(
        [&presenter] { presenter.ClickEventerWindow(); });
    auto* closer = pack->addComponent<DriverPackController>();
    closer->driverPack = pack;
    presenter.driverPack = pack;

    GameObject* driver =
        Element(ui, TourSceneBuilder::kDriverPanel, pack, {500, 190}, {0.5f, 0.5f}, {0, -150});
    // Takes no touches, so a tap on the panel counts as a tap on the container around it and
    // continues the dialog.
    Paint(driver, kPanelColor, false);
    GameObject* who = Element(ui, "DriverName", driver, {200, 30}, {0, 1}, {110, -22});
    Label(who, "Driver", 20, kTitleColor);
    GameObject* info = Element(ui, "InfoText", driver, {460, 130}, {0.5f, 0.5f}, {0, -14});
    presenter.infoText = Label(info, "", 22, kWhite);
    auto* slide = driver->addComponent<engine::Animator>();
    slide->addState(State("Idle", 1, true));
    slide->addState(State(TourElementHandler::kSlide, TourSceneBuilder::kDialogSeconds, false));
    // The event time equals the state's length, so CloseEvent runs when the slide out is over and
    // the panel has had its full exit. Changing one without the other would cut the exit short or
    // put the event past the end.
    slide->addState(State(TourElementHandler::kSlideLeft, TourSceneBuilder::kDialogSeconds, false,
                          {{TourSceneBuilder::kDialogSeconds, TourSceneBuilder::kCloseEventName}}));
    slide->onEvent(TourSceneBuilder::kCloseEventName, [closer] { closer->CloseEvent(); });
    presenter.animator = slide;

    GameObject* box = Element(ui, TourSceneBuilder::kTobrinBox, pack, {540, 360}, {0.5f, 0.5f},
                              {0, -60}, false);
    // The closer needs the box as well as the container, because the guide's box is hidden on its
    // own at first while the driver panel is on inside the same container.
    closer->tobrinBox = box;
    // Left, middle and right; the index is the position, 0 to 2, that SetTobrinInfo picks from.
    // The figures take the top 130 units of the 360-unit box and the speech panel the bottom 190,
    // so 40 units stay free between them.
    const float figureX[TourElementHandler::kFigures] = {-170, 0, 170};
    for (int k = 0; k < TourElementHandler::kFigures; ++k) {
        GameObject* figure =
            Element(ui, "Tobrin", box, {100, 130}, {0.5f, 1}, {figureX[k], -65}, false);
        Paint(figure, kGuideColor, false);
        Label(figure, "Tobrin", 18, kWhite);
        figure->addComponent<engine::SkeletonFigure>()->addAnimation(
            TourElementHandler::kFigureAnimation, 1);
        presenter.tobrinFigures[static_cast<std::size_t>(k)] = figure;
    }
    GameObject* speech = Element(ui, "TobrinSpeech", box, {500, 190}, {0.5f, 0}, {0, 95});
    Paint(speech, kPanelColor, false);
    GameObject* said = Element(ui, "TobrinText", speech, {460, 160}, {0.5f, 0.5f}, {0, 0});
    presenter.tobrinText = Label(said, "", 22, kWhite);
    auto* talk = box->addComponent<engine::Animator>();
    talk->addState(State("Idle", 1, true));
    talk->addState(State(TourElementHandler::kTobrinSlide, TourSceneBuilder::kDialogSeconds, false));
    talk->addState(State(TourElementHandler::kTobrinTalk, 1, true));
    talk->addState(State(TourElementHandler::kTobrinOut, TourSceneBuilder::kDialogSeconds, false,
                         {{TourSceneBuilder::kDialogSeconds, TourSceneBuilder::kCloseTobrinName}}));
    // The arguments are the state left, the trigger and the state entered. One trigger name serves
    // both transitions, so its effect depends on the current state: from the slide it starts the
    // talk, from the talk it starts the exit. Neither Idle nor TobrinOut has a transition here.
    talk->addTransition(TourElementHandler::kTobrinSlide, TourElementHandler::kTobrinTalk,
                        TourElementHandler::kTobrinTalk);
    talk->addTransition(TourElementHandler::kTobrinTalk, TourElementHandler::kTobrinTalk,
                        TourElementHandler::kTobrinOut);
    talk->onEvent(TourSceneBuilder::kCloseTobrinName, [closer] { closer->CloseTobrinStop(); });
    presenter.tobrinAnimator = talk;
}

// The spotlight: a lit square with dark bands reaching far out on its four sides, so that scaled
// up it lights the whole screen and scaled down it darkens all but its target. It lets touches
// through: the board steps are played under it.
GameObject* BuildSpotlight(engine::World& world, GameObject* layer) {
    UiBuilder ui(world);
    GameObject* spot = Element(ui, TourSceneBuilder::kSpotlight, layer,
                               {TourSceneBuilder::kSpotlightHole, TourSceneBuilder::kSpotlightHole},
                               {0.5f, 0.5f}, {0, 0}, false);
    struct Side {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, size;
    };
    constexpr float far = 1200;
    // Top and bottom are 2 x 1200 wider than the hole and so cover the corners; left and right are
    // only as tall as the hole. The bands therefore meet without overlapping, which matters
    // because two half-transparent layers would show as a darker patch. The hole itself has no
    // image.
    const Side sides[] = {{"Top", {0, 1}, {1, 1}, {0.5f, 0}, {2 * far, far}},
                          {"Bottom", {0, 0}, {1, 0}, {0.5f, 1}, {2 * far, far}},
                          {"Left", {0, 0}, {0, 1}, {1, 0.5f}, {far, 0}},
                          {"Right", {1, 0}, {1, 1}, {0, 0.5f}, {far, 0}}};
    for (const Side& side : sides) {
        GameObject* band = world.createObject(side.name, spot);
        auto* rect = band->addComponent<engine::RectTransform>();
        rect->anchorMin = side.anchorMin;
        rect->anchorMax = side.anchorMax;
        rect->pivot = side.pivot;
        rect->sizeDelta = side.size;
        Paint(band, kSpotlightColor, false);
    }
    return spot;
}

void BuildTourLayer(engine::World& world, GameObject* layer, TutorialManager& tour,
                    TourElementHandler& presenter) {
    UiBuilder ui(world);
    // Reaches from 134 to 198 units above the bottom edge and so spans the height of the button
    // row, which stands at 136 to 196.
    GameObject* panel = Element(ui, TourSceneBuilder::kBottomPanel, layer, {540, 64}, {0.5f, 0},
                                {0, 166}, false);
    Paint(panel, kPanelColor);
    tour.bottomPanel = panel;

    GameObject* blocker = ui.cover(TourSceneBuilder::kBlocker, layer, false);
    Band(world, "TopBand", blocker, kTopBand, 1);
    Band(world, "BottomBand", blocker, kBottomBand, 0);
    // The blocker's other two bands lie at the screen edges and miss the cluster, so it gets its
    // own. Its size is 150 x 100 and its centre (120, 225), which spans x 45 to 195 and y 175 to
    // 275, one unit step around each of the six button places.
    GameObject* cluster = Element(ui, "ClusterBand", blocker, {3 * kClusterStep, 2 * kClusterStep},
                                  {0.5f, 0.5f},
                                  {kClusterCorner.x + kClusterStep, kClusterCorner.y - kClusterStep / 2});
    Paint(cluster, kClear);  // the buttons under it show once revealed; empty, it stays unseen
    presenter.blocker = blocker;

    presenter.darkPanel = BuildSpotlight(world, layer);
    GameObject* hand =
        Element(ui, TourSceneBuilder::kHand, layer, {26, 26}, {0.5f, 0.5f}, {0, 0}, false);
    Paint(hand, kOutline, false);
    presenter.handObject = hand;
    // A child of the hand, so it moves along with it. It starts hidden apart from the hand because
    // it is shown only while the hand taps.
    GameObject* finger = Element(ui, "Pointer", hand, {12, 12}, {0.5f, 0.5f}, {0, 0}, false);
    Paint(finger, kWhite, false);
    presenter.pointerObject = finger;
    presenter.buttonHandler = BuildCatcher(world, layer);

    // Spans 160 to 200 units below the top edge, just clear of the blocker's 150-unit top band.
    GameObject* skip = Element(ui, TourSceneBuilder::kSkipButton, layer, {100, 40}, {1, 1},
                               {-60, -180}, false);
    Paint(skip, kPanelColor);
    Label(skip, "SKIP", 20, kWhite);
    skip->addComponent<engine::Button>()->onClick.addListener([&tour] { tour.SkipTutorialStep(); });
    tour.skipButton = skip;
    BuildDialogs(world, layer, presenter);
}

void BuildFeaturePage(engine::World& world, HudEvenetHandler& hud, UnlockedIemGuiController& page) {
    UiBuilder ui(world);
    GameObject* window = ui.cover(TourSceneBuilder::kFeaturePage, hud.comlateParent, false);
    // The dimmed cover takes touches itself, so a tap beside the card does not get through to the
    // HUD while the page is open.
    Paint(window, {0, 0, 0, 0.6f});
    hud.unlockTourItemWindow = window;
    GameObject* card = Element(ui, "Card", window, {420, 420}, {0.5f, 0.5f}, {0, 0});
    Paint(card, kPanelColor);
    GameObject* title = Element(ui, "Title", card, {400, 60}, {0.5f, 1}, {0, -50});
    page.title = Label(title, "", 30, kTitleColor);
    GameObject* icon = Element(ui, "Icon", card, {140, 140}, {0.5f, 0.5f}, {0, 10});
    page.icon = Paint(icon, kGuideColor, false);
    GameObject* ok = Element(ui, TourSceneBuilder::kFeaturePageClose, card, {180, 60},
                             {0.5f, 0}, {0, 60});
    Paint(ok, {0.20f, 0.70f, 0.32f, 1});
    Label(ok, "OK", 26, kWhite);
    ok->addComponent<engine::Button>()->onClick.addListener([&page] { page.CloseWindow(false); });
    GameObject* play = Element(ui, "EventButton", card, {180, 60}, {0.5f, 0}, {0, 130}, false);
    Paint(play, kButtonColor);
    Label(play, "PLAY", 26, kWhite);
    page.eventButton = play;
    page.luckySpinSprite = "tour_lucky_spin";
    page.boosterSprite = "tour_booster";
    page.newEventSprite = "tour_new_event";
    page.tournamentSprite = "tour_tournament";
}

}  // namespace

void TourSceneBuilder::Build(engine::World& world, GameObject* canvas) {
    HudEvenetHandler* hud = FindInScene<HudEvenetHandler>(world);
    // Everything the helpers use without a check of their own is tested here, before the first
    // object is made, so a failed call leaves the scene as it was.
    if (hud == nullptr || canvas == nullptr || hud->tutorialParent == nullptr ||
        hud->comlateParent == nullptr)
        return;
    // Held so that the components wake only once their fields are filled. The early return above
    // comes before the hold; a return added further down would have to release it first.
    world.holdWake();
    // All four managers share this object. A second TourElementHandler destroys its own scene
    // object on waking, and the other three managers on it would go too.
    GameObject* managers = world.createObject(kManagers);
    auto* tour = managers->addComponent<TutorialManager>();
    auto* presenter = managers->addComponent<TourElementHandler>();
    auto* anchors = managers->addComponent<TutorialElementPosition>();
    auto* page = managers->addComponent<UnlockedIemGuiController>();

    // Without a buy button, entry 0 is simply left unfilled and the rest of the tour is still
    // built.
    if (GameObject* buy = canvas->find("BuyCarButton")) Anchor(*anchors, 0, buy, {1.3f, 1.3f});
    BuildBottomRow(world, canvas, *anchors);
    BuildCluster(world, canvas, *anchors, *hud);
    BuildTourLayer(world, hud->tutorialParent, *tour, *presenter);
    BuildFeaturePage(world, *hud, *page);
    LinkLevelManager(world);
    world.releaseWake();
}

void TourSceneBuilder::LinkLevelManager(engine::World& world) {
    auto* level = FindInScene<LevelManager>(world);
    // Without a level manager the tour stays in the scene but the level cannot reach it; calling
    // this again later sets the links.
    if (level == nullptr) return;
    // The links look up the current instance on every call and capture nothing, so they do nothing
    // while the tour is absent and cannot hold on to a destroyed component. Setting them again
    // merely replaces them.
    level->links.setUnlockedFeatureItem = [](int id) {
        if (UnlockedIemGuiController::ins != nullptr) UnlockedIemGuiController::ins->SetGuiItem(id);
    };
    // The parameter `level` is the level number and hides the LevelManager pointer of the same
    // name outside. The second argument is accepted to match the link's signature and ignored.
    level->links.shouldShowTutorial = [](int level, int /*fromLevelUp*/) {
        if (TutorialManager::ins != nullptr) TutorialManager::ins->ShouldShowTutorial(level);
    };
    level->links.showTourBlocker = [] {
        if (TutorialManager::ins != nullptr) TutorialManager::ins->SetBlockerShown(true);
    };
    level->links.hideTourBottomPanel = [] {
        if (TutorialManager::ins != nullptr) TutorialManager::ins->SetBottomPanelActive(false);
    };
    level->links.setTobrinInfo = [](const std::string& dec, int id, int characterPosition) {
        if (TourElementHandler::ins != nullptr)
            TourElementHandler::ins->SetTobrinInfo(dec, id, characterPosition);
    };
}
