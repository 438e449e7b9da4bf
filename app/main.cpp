// The desktop program: settings, platform services, the world and its scenes, then the window's
// frame loop until the player closes it.
#include <exception>
#include <iostream>

#include "app/desktop_services.h"
#include "app/desktop_shell.h"
#include "app/game_scenes.h"
#include "app/lsan_suppressions.h"
#include "app/shell_options.h"
#include "app/start_checks.h"
#include "engine/settings.h"
#include "engine/world.h"

// Debug builds check for leaks at exit; leaks inside third-party system libraries (by name) are
// not the game's.
extern "C" const char* __lsan_default_suppressions() {
    return kLsanSuppressions;
}

int main(int argc, char** argv) {
    ShellOptions options;
    try {
        options = ShellOptions::parse(argc, argv);
    } catch (const ShellOptionsError& e) {
        std::cerr << "drovalen: " << e.what() << "\n";
        return 2;
    }
    engine::Settings settings;
    try {
        settings = StartChecks::LoadSettings(engine::Settings::userFile());
    } catch (const engine::SettingsError& e) {
        std::cerr << "drovalen: " << e.what() << "\n";
        return 1;
    }
    try {
        engine::World world;
        DesktopServices::install(world, std::move(settings));
        GameScenes::registerAll(world);
        const std::string scene = options.scene.value_or(GameScenes::kStartScene);
        if (!world.scenes().hasScene(scene)) {
            std::cerr << "drovalen: there is no scene \"" << scene << "\"\n";
            return 1;
        }
        // The splash goes on to the main scene: both need its layout and the saved game.
        if (scene == GameScenes::kStartScene || scene == MainScene::kName) {
            if (const auto problem = StartChecks::MainSceneProblem(world)) {
                std::cerr << "drovalen: " << *problem << "\n";
                return 1;
            }
            if (const auto notice = StartChecks::SavedGameNotice(world))
                std::cerr << "drovalen: " << *notice << "\n";
        }
        DesktopShell shell(world, options);
        world.scenes().loadScene(scene);
        return shell.run();
    } catch (const std::exception& e) {
        std::cerr << "drovalen: " << e.what() << "\n";
        return 1;
    }
}
