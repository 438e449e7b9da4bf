#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/settings.h"

namespace engine {
class World;
}

// What the program checks before its first frame, the same for the window and the headless
// runner. A problem is one line for the player and exit code 1; nothing has been saved by then.
class StartChecks {
  public:
    // The shipped settings with the user file (none when empty). Throws engine::SettingsError,
    // naming the file, for a file that cannot be used and for a store pair that cannot keep a
    // saved game (missing, not text, empty, a salt shorter than 8 bytes).
    static engine::Settings LoadSettings(const std::filesystem::path& userFile);

    // With the world's services installed: why the main scene cannot be played (its board layout
    // is missing or unusable), or none.
    static std::optional<std::string> MainSceneProblem(engine::World& world);

    // With the world's services installed: a line for the player when the device store holds a
    // saved game written under another store pair. Those entries are left as they are (the
    // shipped pair may be put back); the game starts anew beside them. Also logged.
    static std::optional<std::string> SavedGameNotice(engine::World& world);
};
