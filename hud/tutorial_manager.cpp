#include "hud/tutorial_manager.h"

#include "engine/singleton.h"

void TutorialManager::Awake() {
    engine::claimSingleton(ins, this);
}

void TutorialManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void TutorialManager::DelegateEvent(bool /*isUI*/) {}
