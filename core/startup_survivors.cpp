#include "core/startup_survivors.h"

#include "core/game_config.h"
#include "engine/find_in_scene.h"
#include "engine/world.h"
#include "online/fire_base_remote_config.h"
#include "online/server_api.h"
#include "online/web_request.h"

namespace {

// A copy made earlier (a test's recording server) may not have woken and claimed its instance
// yet: the tree is the one to ask.
template <class T>
bool Missing(engine::World& world, T* ins) {
    return ins == nullptr && engine::FindInScene<T>(world) == nullptr;
}

}  // namespace

bool StartupSurvivors::Ensure(engine::World& world, bool probeAtWake) {
    bool madeTransport = false;
    if (Missing(world, WebRequest::ins)) {
        world.createObject("WebRequest")->addComponent<WebRequest>()->probeAtWake = probeAtWake;
        madeTransport = true;
    }
    if (Missing(world, ServerApi::ins)) world.createObject("ServerApi")->addComponent<ServerApi>();
    if (Missing(world, FireBaseRemoteConfig::ins))
        world.createObject("FireBaseRemoteConfig")->addComponent<FireBaseRemoteConfig>();
    if (Missing(world, GameConfig::Ins))
        world.createObject("GameConfig")->addComponent<GameConfig>();
    return madeTransport;
}
