/*
 * Assembles the splash page for two uses that share BuildPage: as a scene with its own camera and
 * canvas, and as an overlay on an existing HUD canvas. BuildPage hands the page's parts to a
 * SplashResizer and a SplashManager, and its external argument decides which chain the manager
 * runs. For the overlay, LinkToOverlay then connects the main scene's waiting parts to the state
 * of the page.
 */
#include "core/splash_scene.h"

#include "core/diamond_manager.h"
#include "core/splash_manager.h"
#include "core/splash_resizer.h"
#include "core/startup_survivors.h"
#include "core/time_manager.h"
#include "core/uplayer_prefs.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/scene_manager.h"
#include "engine/slider.h"
#include "engine/world.h"
#include "hud/safe_area_control.h"
#include "hud/sound_manager.h"
#include "hud/splash_page_builder.h"
#include "hud/ui_builder.h"

namespace {

// The parts of the main scene that hold back until the overlay's page is gone, and the music,
// which the overlay starts when its page goes.
void LinkToOverlay(engine::World& world) {
    // These parts are looked up in the scene, so they must exist before BuildOverlay is called.
    // One that is not found is skipped.
    if (auto* sound = engine::FindInScene<SoundManager>(world)) sound->startMusicOnStart = false;
    if (auto* diamonds = engine::FindInScene<DiamondManager>(world))
        diamonds->links.splashShown = [] { return SplashManager::PageShown(); };
    if (auto* time = engine::FindInScene<TimeManager>(world))
        time->links.splashShown = [] { return SplashManager::PageShown(); };
}

}  // namespace

SplashManager* SplashScene::BuildPage(engine::World& world, engine::GameObject* parent,
                                      bool external) {
    const SplashPageBuilder::Page page = SplashPageBuilder::Build(world, parent);
    auto* resizer = page.page->addComponent<SplashResizer>();
    // The resizer reads these pointers in Awake and does so only once, so they must be set before
    // it wakes.
    resizer->loadingBar = page.loadingBar;
    resizer->splashImage = page.splashImage;
    resizer->logo = page.logo;
    resizer->slider = &page.slider->gameObject();
    resizer->backGradient = page.backGradient;

    auto* splash = world.createObject("SplashManager")->addComponent<SplashManager>();
    // Start reads this flag to choose its routine, so it must be set before the manager starts.
    splash->isExternal = external;
    splash->loadSlider = page.slider;
    splash->splashScreenPage = page.page;
    return splash;
}

void SplashScene::build(engine::World& world) {
    // The store first: the settings read it when they wake.
    world.createObject("Core")->addComponent<UplayerPrefs>();
    // The false keeps a newly made WebRequest from probing at wake; the splash manager starts the
    // probe itself in Start.
    StartupSurvivors::Ensure(world, false);

    engine::GameObject* cameraObject = world.createObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->setWorldPosition({0, 0, -10});
    cameraObject->addComponent<engine::Camera>();

    engine::GameObject* canvasObject = world.createObject("Canvas");
    auto* canvas = canvasObject->addComponent<engine::Canvas>();
    canvas->scaler.referenceResolution = {540, 960};
    canvas->scaler.matchWidthOrHeight = 0.5f;
    canvasObject->addComponent<engine::RectTransform>()->stretchToParent();
    UiBuilder ui(world);
    engine::GameObject* safeArea = ui.cover("SafeArea", canvasObject);
    safeArea->addComponent<SafeAreaControl>();
    BuildPage(world, safeArea, true);
}

SplashManager* SplashScene::BuildOverlay(engine::World& world, engine::GameObject* hudCanvas) {
    SplashManager* overlay = BuildPage(world, hudCanvas, false);
    LinkToOverlay(world);
    return overlay;
}

void SplashScene::registerIn(engine::SceneManager& scenes) {
    scenes.registerScene(kName, kBuildIndex, &SplashScene::build);
}
