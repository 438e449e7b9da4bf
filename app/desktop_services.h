#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/settings.h"

namespace engine {
class DeviceClock;
class KeyValueStore;
class World;
}  // namespace engine

// The platform services of the desktop game, installed on a world: the settings, the device
// store (an SQLite file "prefs.db"), the device clock, the analytics log "analytics.jsonl",
// local notifications kept in the store, the shipped resources and, for the player's game, the
// datagram exchange of the network clock. Sound and screenshots come with the window
// (DesktopShell).
class DesktopServices {
  public:
    static constexpr const char* kStoreFile = "prefs.db";
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";

    // The player's game: the store and the log in the player's data folder, the system clock.
    // Throws std::runtime_error when the device store cannot be opened at all.
    static void install(engine::World& world, engine::Settings settings);
    // Puts a layer over the device store (the crash test's journal); every user of the store,
    // the game and the notifications, goes through what it returns.
    using StoreWrapper = std::function<std::shared_ptr<engine::KeyValueStore>(
        std::shared_ptr<engine::KeyValueStore>)>;

    // The same services with the store and the log in `folder` and the given clock, and no
    // network (the network clock reads the device clock): the headless runner and the tests play
    // a game of their own there.
    static void install(engine::World& world, engine::Settings settings,
                        const std::filesystem::path& folder,
                        std::shared_ptr<engine::DeviceClock> clock, StoreWrapper wrapStore = {});
};
