/*
 * Gathers the checks on settings, board and saved game. LoadSettings needs no world and reports a
 * problem by throwing; the other two work on a world and return a line of text, or nullopt when
 * there is nothing to tell.
 */
#include "app/start_checks.h"

#include "core/board_layout.h"
#include "core/h_debug.h"
#include "core/uplayer_prefs.h"
#include "engine/platform/data_paths.h"
#include "engine/world.h"

engine::Settings StartChecks::LoadSettings(const std::filesystem::path& userFile) {
    const std::filesystem::path shipped = engine::DataPaths::defaultSettingsFile();
    engine::Settings settings = engine::Settings::load(shipped, userFile);
    // The user file cannot change the pair, so a bad one is the shipped file's.
    if (const std::optional<std::string> problem = UplayerPrefs::PairProblem(settings))
        throw engine::SettingsError(shipped.string() + ": " + *problem);
    return settings;
}

std::optional<std::string> StartChecks::MainSceneProblem(engine::World& world) {
    return BoardLayout::Problem(world);
}

std::optional<std::string> StartChecks::SavedGameNotice(engine::World& world) {
    const auto* settings = world.services().find<engine::Settings>();
    // Without settings among the services there is no store pair to compare the entries with, so
    // there is no notice.
    if (settings == nullptr) return std::nullopt;
    // This has to come before the count, which takes no settings itself.
    UplayerPrefs::Configure(*settings);
    const std::size_t foreign = UplayerPrefs::EntriesOfAnotherPair();
    if (foreign == 0) return std::nullopt;
    const std::string notice = "the device store holds " + std::to_string(foreign) +
                               " entries of a saved game under another store password or salt; "
                               "they are kept as they are and a new game starts";
    HDebug::Log("UplayerPrefs", notice);
    return notice;
}
