/*
 * Keeps a list of named scene builders and replaces the world's scene by running one. Every load
 * ends in performLoad, which destroys the current scene objects before building new ones. A direct
 * load in a busy world waits in pending_ for applyPendingLoad, while async loads count down once
 * per advanceAsyncLoads call. Waiting loads keep only the name and look the entry up again when
 * they land, so a scene registered anew in between runs its new builder.
 */
#include "engine/scene_manager.h"

#include <stdexcept>

#include "engine/world.h"

namespace engine {
namespace {

constexpr int kAsyncFrames = 2;  // a background load reports progress for a frame, then lands

}  // namespace

void SceneManager::registerScene(std::string name, int buildIndex, Builder build) {
    for (auto& e : scenes_) {
        if (e.name == name) {
            // Replaced in place, so the entry keeps its position; lookup by index returns the
            // first match.
            e.buildIndex = buildIndex;
            e.build = std::move(build);
            return;
        }
    }
    scenes_.push_back(Entry{std::move(name), buildIndex, std::move(build)});
}

bool SceneManager::hasScene(const std::string& name) const {
    for (const auto& e : scenes_)
        if (e.name == name) return true;
    return false;
}

const SceneManager::Entry& SceneManager::entry(const std::string& name) const {
    for (const auto& e : scenes_)
        if (e.name == name) return e;
    throw std::invalid_argument("unknown scene: " + name);
}

const SceneManager::Entry& SceneManager::entry(int buildIndex) const {
    for (const auto& e : scenes_)
        if (e.buildIndex == buildIndex) return e;
    throw std::invalid_argument("unknown scene index: " + std::to_string(buildIndex));
}

void SceneManager::loadScene(const std::string& name) {
    const Entry& e = entry(name);
    // Inside a frame the tree is being walked: the load waits for the end of the frame.
    if (world_.busy()) {
        // There is one slot: a later request replaces an earlier one still waiting.
        pending_ = e.name;
        return;
    }
    performLoad(e);
}

void SceneManager::loadScene(int buildIndex) {
    loadScene(entry(buildIndex).name);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
    const Entry& e = entry(name);
    auto state = std::make_shared<AsyncLoad>();
    asyncLoads_.push_back(AsyncEntry{e.name, state, kAsyncFrames});
    return state;
}

void SceneManager::applyPendingLoad() {
    if (!pending_) return;
    const std::string name = std::move(*pending_);
    // Emptied before the load, so that a request made while the scene is being built is not wiped
    // afterwards.
    pending_.reset();
    performLoad(entry(name));
}

void SceneManager::advanceAsyncLoads() {
    if (asyncLoads_.empty()) return;
    // The new scene's Awake may ask for further loads; they join the list for later frames.
    auto loads = std::move(asyncLoads_);
    asyncLoads_.clear();
    std::vector<AsyncEntry> waiting;
    for (auto& load : loads) {
        if (--load.framesLeft > 0) {
            // With kAsyncFrames 2, the first call leaves 1 frame and reports 0.9 * 1 / 2 = 0.45;
            // the second call loads.
            load.state->progress =
                0.9f * static_cast<float>(kAsyncFrames - load.framesLeft) / kAsyncFrames;
            waiting.push_back(std::move(load));
            continue;
        }
        load.state->progress = 0.9f;
        performLoad(entry(load.name));
        load.state->progress = 1.0f;
        load.state->isDone = true;
    }
    waiting.insert(waiting.end(), std::make_move_iterator(asyncLoads_.begin()),
                   std::make_move_iterator(asyncLoads_.end()));
    asyncLoads_ = std::move(waiting);
}

void SceneManager::performLoad(const Entry& entry) {
    // Copies: the builder may register scenes, which would move the entry.
    const std::string name = entry.name;
    const int index = entry.buildIndex;
    const Builder build = entry.build;
    world_.destroySceneObjects();
    // Set before the build, so code run by the builder already sees the new scene as the active
    // one.
    activeName_ = name;
    activeIndex_ = index;
    ++loadCount_;
    world_.holdWake();
    world_.guard("SceneManager", [&] {
        if (build) build(world_);
    });
    world_.releaseWake();
}

}  // namespace engine
