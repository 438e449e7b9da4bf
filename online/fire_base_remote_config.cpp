/*
 * Claims the shared reader, keeps a root object through scene loads, and reports ready as soon as
 * it is started.
 */
#include "online/fire_base_remote_config.h"

#include "engine/singleton.h"
#include "engine/world.h"

void FireBaseRemoteConfig::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    if (gameObject().parent() == nullptr) world().dontDestroyOnLoad(&gameObject());
}

void FireBaseRemoteConfig::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void FireBaseRemoteConfig::RunFirebase() {
    isReady = true;
}
