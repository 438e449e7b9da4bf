#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "core/not_built_yet.h"

// Calls through a link that another part of the game fills (a page, the board, the top bar).
// An empty link is a part not built yet: the call is logged under the caller, never imitated.
template <class... Params, class... Args>
void CallLink(const std::function<void(Params...)>& link, std::string_view caller,
              std::string_view callee, Args&&... args) {
    if (link) {
        link(std::forward<Args>(args)...);
        return;
    }
    LogNotBuiltYet(caller, callee);
}

// The same for a link that answers; an empty one is logged and answers `fallback`.
template <class R, class... Params, class... Args>
R AskLink(const std::function<R(Params...)>& link, R fallback, std::string_view caller,
          std::string_view callee, Args&&... args) {
    if (link) return link(std::forward<Args>(args)...);
    LogNotBuiltYet(caller, callee);
    return fallback;
}
