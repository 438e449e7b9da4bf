#include "core/main_scene.h"

#include <functional>
#include <utility>

#include "boosters/all_planes_speed_hud_controller.h"
#include "boosters/bonus_scene_builder.h"
#include "boosters/booster_popup_scene_builder.h"
#include "boosters/offline_earning_window_builder.h"
#include "boosters/speed_booster_scene_builder.h"
#include "boosters/shop_window_builder.h"
#include "boosters/tycoon_booster_manager.h"
#include "core/board_layout.h"
#include "core/car_discount_repository.h"
#include "core/car_repository.h"
#include "core/coin_manager.h"
#include "core/country_repository.h"
#include "core/development_manager.h"
#include "core/diamond_manager.h"
#include "core/game_config.h"
#include "core/game_manager.h"
#include "core/gold_manager.h"
#include "core/h_debug.h"
#include "core/level_manager.h"
#include "core/level_repository.h"
#include "core/ntp_date.h"
#include "core/race_earning_increase_repository.h"
#include "core/optimization_resolution.h"
#include "core/quest_repository.h"
#include "core/restore_game_data_manager.h"
#include "core/scene_log.h"
#include "core/screen_adaptation_builder.h"
#include "core/splash_scene.h"
#include "core/startup_survivors.h"
#include "core/time_manager.h"
#include "core/tutorial_repository.h"
#include "core/uplayer_prefs.h"
#include "core/user_manager.h"
#include "engine/find_in_scene.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "engine/world.h"
#include "gameplay/board_scene_builder.h"
#include "gameplay/car_progress_manager.h"
#include "gameplay/drag_scene_builder.h"
#include "gameplay/free_delivery_manager.h"
#include "gameplay/parking_lot_manager.h"
#include "gameplay/race_track_builder.h"
#include "gameplay/touch_controller.h"
#include "hud/car_progress_gui_controller.h"
#include "hud/career_hud_manager.h"
#include "hud/career_page_builder.h"
#include "hud/congratulaton_maneger.h"
#include "hud/effects_scene_builder.h"
#include "hud/hud_badges_builder.h"
#include "hud/exit_window_builder.h"
#include "hud/glory_tab_builder.h"
#include "hud/hud_evenet_handler.h"
#include "hud/hud_scene_builder.h"
#include "hud/leader_board_hud_manager.h"
#include "hud/leaderboard_window_builder.h"
#include "hud/quest_gui_controller.h"
#include "hud/quest_window_builder.h"
#include "hud/restore_page_builder.h"
#include "hud/tour_scene_builder.h"
#include "hud/window_links.h"
#include "hud/window_scene_builder.h"
#include "store/ads_counter.h"
#include "store/google_moblie_ad_script.h"
#include "store/member_ship_manager.h"
#include "store/rate_us_manager.h"

namespace {

using engine::FindInScene;

// The board reads a few HUD objects: the window layers for the touch gate and the next-car
// widget for the progress. Without a HUD they stay empty and the board runs on its own.
void LinkBoardToHud(engine::World& world) {
    auto* touch = FindInScene<TouchController>(world);
    if (const auto* hud = FindInScene<HudEvenetHandler>(world); hud != nullptr && touch) {
        touch->halfWindows = hud->halfParent;
        touch->completeWindows = hud->comlateParent;
        touch->tutorialCanvas = hud->tutorialParent;
    }
    // The game manager's forced rewards wait until no page is open.
    if (auto* gm = FindInScene<GameManager>(world); gm != nullptr && !gm->pages.allPagesDeactive)
        gm->pages.allPagesDeactive = [] {
            return TouchController::ins == nullptr || TouchController::ins->AllPagesDeactive();
        };
    // ... and are paid through the reward popup, which reports the credit back.
    if (auto* gm = FindInScene<GameManager>(world); gm != nullptr && !gm->pages.showRewards)
        gm->pages.showRewards = [](int diamonds, std::function<void()> paid) {
            if (CongratulatonManeger* popup = CongratulatonManeger::ins)
                popup->StartRoutine(popup->ShowRewards(diamonds, 0, std::move(paid)));
            else
                HDebug::Log("MainScene", "no reward popup: the forced reward stays queued");
        };
    auto* progress = FindInScene<CarProgressManager>(world);
    if (auto* widget = FindInScene<CarProgressGuiController>(world); widget && progress)
        progress->ProgressBar = &widget->gameObject();
}

// The coin credits feed the free delivery; a level-up empties the boxes and grows the lot.
void LinkCoreToBoard(engine::World& world) {
    if (auto* coins = FindInScene<CoinManager>(world))
        coins->links.addToFreeDelivery = [](double coin) {
            if (FreeDeliveryManager::ins != nullptr) FreeDeliveryManager::ins->AddToCoin(coin);
        };
    if (auto* level = FindInScene<LevelManager>(world)) {
        level->links.removeAllInBoxCar = [] {
            if (ParkingLotManager::ins != nullptr) ParkingLotManager::ins->RemoveAllInBoxCar();
        };
        level->links.levelUpMap = [](bool gotoNextLevel) {
            if (ParkingLotManager::ins != nullptr)
                ParkingLotManager::ins->LevelUpMap(gotoNextLevel);
        };
    }
    if (auto* time = FindInScene<TimeManager>(world))
        time->links.membershipBeforeOfflineEarning = [] {
            return GameConfig::Ins != nullptr && GameConfig::Ins->membershipBeforeOfflineEarning;
        };
}

// The quest and tournament windows get their bodies, the career window its glory tab, and the
// quest table its page.
void BuildQuestsAndRanks(engine::World& world) {
    HudBadgesBuilder::Build(world);
    QuestWindowBuilder::Build(world);
    LeaderboardWindowBuilder::Build(world);
    // The glory tab's body of the career page holds the badges.
    if (const auto* page = FindInScene<CareerHudManager>(world); page && page->glory)
        GloryTabBuilder::Build(world, page->glory);
    if (auto* quests = FindInScene<QuestRepository>(world))
        quests->links.addItemToQuest = [](int position) {
            if (QuestGuiController::ins != nullptr)
                QuestGuiController::ins->AddItemToQuest(position);
            else
                HDebug::Log("MainScene", "no QuestGuiController: the follow-up quest shows later");
        };
}

}  // namespace

void MainScene::build(engine::World& world) {
    // First: the keys and tables every manager picks when it wakes follow the scene kind, and an
    // event scene before this one leaves its own kind behind.
    GameManager::enumRaceType = ENUM_raceType::central;
    // Wake order is creation order: the switches, the store and the tables come before the
    // managers that read them when they wake. The switches have an object of their own: a newer
    // copy destroys the older one's whole object.
    world.createObject("DevelopmentManager")->addComponent<DevelopmentManager>();
    engine::GameObject* core = world.createObject("Core");
    core->addComponent<UplayerPrefs>();
    core->addComponent<CarRepository>();
    core->addComponent<LevelRepository>();
    core->addComponent<TutorialRepository>();
    // The upgrade tab's two ladders; the car prices read the discount.
    core->addComponent<CarDiscountRepository>();
    core->addComponent<RaceEarningIncreaseRepository>();
    core->addComponent<QuestRepository>();
    // The profile's countries and the picture sheet, before the galleries build their lists.
    core->addComponent<CountryRepository>();
    // Its own object: a second copy destroys the object it is on.
    world.createObject("UserManager")->addComponent<UserManager>();
    engine::GameObject* currencies = world.createObject("Currencies");
    currencies->addComponent<CoinManager>();
    currencies->addComponent<GoldManager>();
    currencies->addComponent<DiamondManager>();
    currencies->addComponent<LevelManager>();
    currencies->addComponent<TimeManager>();
    // The splash scene would start the network clock; until it exists the main scene does.
    currencies->addComponent<NTPDate>();
    world.createObject("MemberShipManager")->addComponent<MemberShipManager>();
    // The rate-us state decides whether the prompt follows the unlocked-car page.
    world.createObject("RateUsManager")->addComponent<RateUsManager>();
    // The tycoon levels, like the boosters and the chests, are loaded by the game manager's start.
    engine::GameObject* tycoon = world.createObject("TycoonBoosterManager");
    tycoon->addComponent<TycoonBoosterManager>();
    tycoon->addComponent<AllPlanesSpeedHudController>();
    SpeedBoosterSceneBuilder::AddManagers(world);
    // Counts today's watched ads; the game manager loads and saves it.
    world.createObject("AdsCounter")->addComponent<AdsCounter>();
    world.createObject("GameManager")->addComponent<GameManager>();
    world.createObject("RestoreGameDataManager")->addComponent<RestoreGameDataManager>();
    // The transport, the server client, the remote configuration and the server settings
    // outlive the scene and come from the splash; a start without it makes them here, and the
    // transport probes the network as the splash would have.
    const bool afterSplash = !StartupSurvivors::Ensure(world, true);
    // The ad service outlives the scene as well; the first main scene makes it.
    if (GoogleMoblieAdScript::ins == nullptr)
        world.createObject("GoogleMoblieAdScript")->addComponent<GoogleMoblieAdScript>();

    const auto layout = BoardLayout::Load(world);
    if (layout) {
        const BoardSceneBuilder::Board board = BoardSceneBuilder::build(world, *layout);
        RaceTrackBuilder::build(world, *layout, board.managers);
    } else {
        HDebug::Log("MainScene", "no board layout: the scene has no board");
    }

    engine::GameObject* canvas = HudSceneBuilder::Build(world);
    TourSceneBuilder::Build(world, canvas);
    RestorePageBuilder::Build(world);
    ExitWindowBuilder::Build(world);
    OfflineEarningWindowBuilder::Build(world);
    DragSceneBuilder::build(world);             // the merge part; its button goes on the HUD canvas
    EffectsSceneBuilder::Build(world, canvas);  // over the HUD, so that fly-ins pass over it
    LinkBoardToHud(world);
    LinkCoreToBoard(world);
    // Last, so that every manager the build made, wherever it was added, reaches the HUD.
    HudSceneBuilder::LinkCurrencies(world);
    WindowLinks::Link(world);
    WindowSceneBuilder::Build(world);
    CareerPageBuilder::Build(world);
    ShopWindowBuilder::Build(world);  // fills the window table's shop panel
    SpeedBoosterSceneBuilder::LinkHudButton(world);
    BoosterPopupSceneBuilder::Build(world, canvas);  // the top bar's booster icons and their popup
    BuildQuestsAndRanks(world);
    BonusSceneBuilder::Build(world);  // fills the wheel window that WindowSceneBuilder made
    RaceTrackBuilder::LinkToCore(world);
    // After the board's camera and the HUD's safe-area panel, which it reads when it wakes.
    OptimizationResolution* adaptation = ScreenAdaptationBuilder::Build(
        world, layout ? layout->orthographicSize : BoardLayout{}.orthographicSize, canvas);
    // The aspect table's anchors reach the tournament window's list.
    adaptation->links.setLeaderboardAnchors = [&world](float min, float max) {
        if (LeaderBoardHudManager::ins != nullptr)
            LeaderBoardHudManager::ins->SetAnchors(min, max);
        else
            SceneLog::Once(world, "OptimizationResolution",
                           "no LeaderBoardHudManager in the scene for the leaderboard anchors");
    };
    // Over everything: the loading overlay that takes over from the splash's page. A start
    // without the splash has no page to take over and is playable at once.
    if (afterSplash) SplashScene::BuildOverlay(world, canvas);
}

void MainScene::registerIn(engine::SceneManager& scenes) {
    scenes.registerScene(kName, kBuildIndex, &MainScene::build);
}
