#include "hud/blocker_manager.h"

#include "engine/game_object.h"
#include "engine/game_time.h"

bool BlockerManager::Shown(const engine::GameObject* panel) {
    return panel != nullptr && panel->activeInHierarchy();
}

void BlockerManager::Start() {
    timer = static_cast<float>(time().time);
}

void BlockerManager::OnEnable() {
    timer = static_cast<float>(time().time);
}

void BlockerManager::Update() {
    // The timer is not restarted while a panel holds the blocker: it goes as soon as they close.
    if (Shown(darkPanel) || Shown(driverPack)) return;
    const auto now = static_cast<float>(time().time);
    if (now - timer > check) {
        timer = now;
        gameObject().setActive(false);
    }
}
