#pragma once

#include "engine/settings.h"

namespace engine {
class World;
}

// The platform services of the desktop game, installed on a world: the settings, the device
// store (an SQLite file "prefs.db" in the player's data folder), the system clock, the analytics
// log, local notifications kept in the store, and the shipped resources. Sound and screenshots
// come with the window (DesktopShell).
class DesktopServices {
  public:
    // Throws std::runtime_error when the device store cannot be opened at all.
    static void install(engine::World& world, engine::Settings settings);
};
