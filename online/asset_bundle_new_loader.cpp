/*
 * Registers one loader as the shared instance and, when it has no parent, keeps it through scene
 * loads.
 */
#include "online/asset_bundle_new_loader.h"

#include "engine/singleton.h"
#include "engine/world.h"

void AssetBundleNewLoader::Awake() {
    if (!engine::claimSingleton(ins, this)) return;
    if (gameObject().parent() == nullptr) world().dontDestroyOnLoad(&gameObject());
}

void AssetBundleNewLoader::OnDestroy() {
    engine::releaseSingleton(ins, this);
}
