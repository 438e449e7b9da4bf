#pragma once

#include <string>
#include <string_view>

#include "core/h_debug.h"

// A call that reaches a part of the game which is not in the build yet. The call is logged, not
// imitated, so that the gap shows in the debug log until the part arrives and the call is wired.
inline void LogNotBuiltYet(std::string_view caller, std::string_view callee) {
    HDebug::Log(caller, std::string(callee) + " not built yet");
}
