#include "boosters/lucky_spin_mechanism.h"

#include "engine/singleton.h"

void LuckySpinMechanism::Awake() {
    engine::claimSingleton(ins, this);
}

void LuckySpinMechanism::OnDestroy() {
    engine::releaseSingleton(ins, this);
}
