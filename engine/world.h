#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/game_time.h"
#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "engine/random.h"
#include "engine/scene_manager.h"
#include "engine/services.h"

namespace engine {

class Behaviour;

// Points in World::step where engine systems (input, triggers, animation, rendering) run.
enum class FramePhase { BeforeUpdate, AfterUpdate, AfterLateUpdate, EndOfFrame };

// One running game: the scene tree, its clocks, services, scenes and the frame loop. Exactly one
// world is current at a time (the last one constructed); managers reach it through their objects.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();

    GameTime& time() { return time_; }
    const GameTime& time() const { return time_; }
    Services& services() { return services_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    Random& random() { return random_; }
    SceneManager& scenes() { return scenes_; }

    // A new object, active by default, under `parent` or as a root.
    GameObject* createObject(std::string name, GameObject* parent = nullptr, bool active = true);
    // Destroys the object and its subtree at the end of the frame (of the next frame when called
    // between frames); it goes inactive at once (OnDisable runs now) and its handles read as gone.
    void destroy(GameObject* object);
    // Marks a root object to survive scene loads.
    void dontDestroyOnLoad(GameObject* object);
    bool survivesLoad(const GameObject* object) const;

    // Templates: named functions that build a subtree under a parent and return its root.
    using Template = std::function<GameObject*(World&, GameObject* parent)>;
    void registerTemplate(const std::string& path, Template build);
    bool hasTemplate(const std::string& path) const;
    // Throws std::invalid_argument for an unknown path. Behaviours added by the template wake
    // after it returns, so fields it sets after addComponent are in place for Awake.
    GameObject* instantiate(const std::string& path, GameObject* parent = nullptr);

    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    // First object with this name anywhere in the active hierarchy (inactive ones with the flag).
    GameObject* findByName(std::string_view name, bool includeInactive = false) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;

    // Advances one frame of `realSeconds` of real time; game time advances by that times timeScale.
    void step(double realSeconds);
    // Runs frames of 1/targetFrameRate until `seconds` of real time have passed.
    void advance(double seconds);

    // GameObject::broadcastMessage on every root object, in root order.
    void broadcastMessage(std::string_view message);

    // Application events to every live behaviour.
    void pause(bool paused);
    void quit();
    bool quitRequested() const { return quitRequested_; }

    // Calls `fn`, logging "<className> --- <what>" for any exception it throws, and goes on.
    template <class F>
    void guard(std::string_view className, F&& fn) noexcept {
        ++depth_;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::write(className, e.what());
        } catch (...) {
            Log::write(className, "unknown exception");
        }
        --depth_;
    }
    // The same boundary for a hook of `component`; its class name is only worked out on failure.
    template <class F>
    void callHook(const Component& component, F&& fn) noexcept {
        ++depth_;
        try {
            fn();
        } catch (const std::exception& e) {
            Log::write(component.className(), e.what());
        } catch (...) {
            Log::write(component.className(), "unknown exception");
        }
        --depth_;
    }
    // True while a frame, a hook or a routine step is running: scene loads then wait for the end
    // of the frame.
    bool busy() const { return depth_ > 0; }

    void addFrameSystem(FramePhase phase, std::function<void()> system);

    // Engine internals used by GameObject and Behaviour.
    void registerBehaviour(Behaviour* behaviour);
    void unregisterBehaviour(Behaviour* behaviour);
    void runRoutineStep(Behaviour& owner, long id);
    void adoptRoot(std::shared_ptr<GameObject> object);
    std::shared_ptr<GameObject> detach(GameObject* object);
    // Destroys every object not marked to survive and runs their OnDestroy at once (scene loads
    // use it, only between the passes of a frame).
    void destroySceneObjects();
    // While held, behaviours added to objects do not wake; releasing the last hold wakes them in
    // the order they were added. Templates and scene builders are run under a hold, so a built
    // tree is complete (fields set) before its first Awake.
    void holdWake();
    void releaseWake();

  private:
    friend class GameObject;
    void runPhase(FramePhase phase);
    void startPending();
    void updateBehaviours();
    void lateUpdateBehaviours();
    void resumeRoutines(bool endOfFrame);
    void flushDestroys();
    void finalize(GameObject& object);
    void compactBehaviours();
    // Calls `hook` with each awoken, live behaviour that is listed when the call starts.
    template <class F>
    void callAwokenBehaviours(F&& hook);

    GameTime time_;
    Services services_;
    MainThreadQueue mainThread_;
    Random random_;
    SceneManager scenes_{*this};
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::vector<Behaviour*> behaviours_;  // null where a behaviour left; compacted after a frame
    std::size_t behaviourHoles_ = 0;
    std::vector<std::shared_ptr<GameObject>> pendingDestroy_;
    struct RoutineRef {
        Behaviour* owner;
        long id;
    };
    std::vector<RoutineRef> routineScratch_;
    int wakeHolds_ = 0;
    std::vector<Handle<GameObject>> heldWakes_;
    int depth_ = 0;
    bool stepping_ = false;
    bool atFrameEnd_ = false;  // the passes are over: destroys may be applied at once
    std::map<std::string, Template> templates_;
    std::map<FramePhase, std::vector<std::function<void()>>> systems_;
    bool quitRequested_ = false;
};

}  // namespace engine
