/*
 * Remembers, for each world, the scene load in which a line was last written, and passes the line
 * on only when the load count has changed since.
 */
#include "core/scene_log.h"

#include <map>
#include <memory>
#include <string>

#include "core/h_debug.h"
#include "engine/scene_manager.h"
#include "engine/world.h"

namespace {

// For one world: the scene load in which each line was last written.
struct WrittenLines {
    std::map<std::string, long> sceneOf;
};

}  // namespace

void SceneLog::Once(engine::World& world, std::string_view caller, std::string_view text) {
    WrittenLines* written = world.services().find<WrittenLines>();
    if (written == nullptr) {
        world.services().provide(std::make_shared<WrittenLines>());
        written = world.services().find<WrittenLines>();
    }
    const long scene = world.scenes().loadCount();
    auto [entry, first] =
        written->sceneOf.try_emplace(std::string(caller) + " --- " + std::string(text), scene);
    // A key inserted just now already holds the current count, so only an entry that existed
    // before can be a repeat.
    if (!first && entry->second == scene) return;
    entry->second = scene;
    HDebug::Log(caller, text);
}
