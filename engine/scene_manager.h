#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class World;

// Progress of an asynchronous scene load; done on a later frame.
struct AsyncLoad {
    float progress = 0;
    bool isDone = false;
};

// Scenes by name and build index. Loading destroys every object not marked to survive, builds the
// new scene with its function and then wakes it (Awake runs once the whole scene is built). A
// load requested during a frame (or from any hook) happens at the end of that frame; between
// frames it happens at once.
class SceneManager {
  public:
    using Builder = std::function<void(World&)>;

    explicit SceneManager(World& world) : world_(world) {}

    void registerScene(std::string name, int buildIndex, Builder build);
    // Throws std::invalid_argument for an unknown scene.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);

    const std::string& activeSceneName() const { return activeName_; }
    int activeSceneIndex() const { return activeIndex_; }
    bool hasScene(const std::string& name) const;
    // Scene loads performed so far: a number that tells one loaded scene from the next, also
    // when the same scene loads again.
    long loadCount() const { return loadCount_; }

    // Called by the world at the end of a frame: performs a pending load.
    void applyPendingLoad();
    // Called by the world once a frame: advances asynchronous loads.
    void advanceAsyncLoads();

  private:
    struct Entry {
        std::string name;
        int buildIndex;
        Builder build;
    };
    const Entry& entry(const std::string& name) const;
    const Entry& entry(int buildIndex) const;
    void performLoad(const Entry& entry);

    World& world_;
    std::vector<Entry> scenes_;
    std::optional<std::string> pending_;
    struct AsyncEntry {
        std::string name;
        std::shared_ptr<AsyncLoad> state;
        int framesLeft;
    };
    std::vector<AsyncEntry> asyncLoads_;
    std::string activeName_;
    int activeIndex_ = -1;
    long loadCount_ = 0;
};

}  // namespace engine
