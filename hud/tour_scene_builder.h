#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Builds the guided tour of the main scene on the HUD that HudSceneBuilder made: the tour's
// managers (step machine, presenter, anchors, feature page controller); the HUD's feature
// buttons the anchors stand on, each hidden until the tour or the level reveals it, with the
// bottom row and its video button; in the tour layer the bottom panel, the blocker (bands over
// the top bar and the bottom buttons, so the board stays reachable), the hand, the click
// catcher's outline, the skip button and the dialog container with the driver panel and the
// guide at three positions; and the feature-unlocked page under the full-screen layer. Then it
// points the level manager's tour links at the tour. Run after HudSceneBuilder::Build.
class TourSceneBuilder {
  public:
    static constexpr const char* kManagers = "TourManagers";
    static constexpr const char* kBottomRow = "BottomButtons";
    static constexpr const char* kVideoButton = "VideoButton";
    static constexpr const char* kBottomPanel = "TourBottomPanel";
    static constexpr const char* kBlocker = "TourBlocker";
    static constexpr const char* kHand = "TourHand";
    static constexpr const char* kSpotlight = "TourSpotlight";
    static constexpr float kSpotlightHole = 45;  // canvas units of the lit square at scale 1
    static constexpr const char* kCatcher = "TourCatcher";
    static constexpr const char* kSkipButton = "TourSkipButton";
    static constexpr const char* kDriverPack = "DriverPack";
    static constexpr const char* kDriverPanel = "DriverPanel";
    static constexpr const char* kTobrinBox = "TobrinBox";
    static constexpr const char* kFeaturePage = "UnlockTourItemPage";
    static constexpr const char* kFeaturePageClose = "UnlockTourItemClose";
    static constexpr const char* kCloseEventName = "CloseEvent";
    static constexpr const char* kCloseTobrinName = "CloseTobrinStop";
    static constexpr float kDialogSeconds = 0.3f;  // a dialog's entry and exit

    // `canvas` is the HUD canvas. Without the HUD's switchboard nothing is built.
    static void Build(engine::World& world, engine::GameObject* canvas);
    // The level manager's links into the tour (the level-up's feature refresh and showing test,
    // the event tour's blocker, bottom panel and guide line).
    static void LinkLevelManager(engine::World& world);
};
