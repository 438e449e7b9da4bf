/*
 * Registers each waking instance as the singleton, with a newer one taking over.
 */
#include "core/development_manager.h"

#include "engine/singleton.h"

void DevelopmentManager::Awake() {
    engine::claimSingleton(ins, this, engine::SingletonRule::NewerWins);
}

void DevelopmentManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}
