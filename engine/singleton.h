#pragma once

#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {

enum class SingletonRule { FirstWins, NewerWins };

// The managers' `ins` rule, called from Awake: with FirstWins a second copy destroys its own
// object and returns false; with NewerWins the older copy's object is destroyed instead.
template <class T>
bool claimSingleton(T*& ins, T* self, SingletonRule rule = SingletonRule::FirstWins) {
    if (ins != nullptr && ins != self && !ins->isDestroyed()) {
        if (rule == SingletonRule::FirstWins) {
            self->world().destroy(&self->gameObject());
            return false;
        }
        ins->world().destroy(&ins->gameObject());
    }
    ins = self;
    return true;
}

// Called from OnDestroy: clears `ins` only when it still points at this copy.
template <class T>
void releaseSingleton(T*& ins, T* self) {
    if (ins == self) ins = nullptr;
}

}  // namespace engine
