#include "boosters/ufo_gui_manager.h"

#include "engine/singleton.h"
#include "engine/world.h"

void UfoGuiManager::Awake() {
    engine::claimSingleton(ins, this);
}

void UfoGuiManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void UfoGuiManager::DestroyPage() {
    world().destroy(&gameObject());
}
