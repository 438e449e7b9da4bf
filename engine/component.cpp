/*
 * Links a component to its object's world and destroyed state, and derives its readable class name
 * from runtime type information.
 */
#include "engine/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/game_object.h"

namespace engine {

// Requires an owner, whereas isDestroyed counts a component without one as destroyed.
World& Component::world() const {
    return owner_->world();
}

bool Component::isDestroyed() const {
    return owner_ == nullptr || owner_->isDestroyed();
}

std::string Component::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangler returns a malloc'd buffer, hence std::free; if it fails, the mangled name is
    // used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Logs show the bare class name ("Button", not "engine::Button"); templates keep theirs.
    if (name.find('<') == std::string::npos) {
        if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    }
    return name;
}

}  // namespace engine
