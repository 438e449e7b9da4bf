#pragma once

#include <string>
#include <string_view>

#include "core/h_debug.h"
#include "core/scene_log.h"

// A call that reaches a part of the game which is not in the build yet. The call is logged, not
// imitated, so that the gap shows in the debug log until the part arrives and the call is wired.
inline void LogNotBuiltYet(std::string_view caller, std::string_view callee) {
    HDebug::Log(caller, std::string(callee) + " not built yet");
}

// The same for a hook that runs on every frame, lap or merge: logged once in each scene.
inline void LogNotBuiltYetOncePerScene(engine::World& world, std::string_view caller,
                                       std::string_view callee) {
    SceneLog::Once(world, caller, std::string(callee) + " not built yet");
}
