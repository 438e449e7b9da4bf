/*
 * Keeps a running sum of coin credits and pays the amount on offer through CoinManager, whose
 * credits come back in through AddToCoin.
 */
#include "gameplay/free_delivery_manager.h"

#include "core/coin_manager.h"
#include "engine/log.h"

void FreeDeliveryManager::Awake() {
    if (ins != nullptr && ins != this && !ins->isDestroyed()) {
        // Only this component goes: the object may carry other managers.
        setEnabled(false);
        return;
    }
    ins = this;
}

void FreeDeliveryManager::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void FreeDeliveryManager::AddToCoin(double coin) {
    deliveryCoin += coin;
}

void FreeDeliveryManager::GetFreeDelivery() {
    // Copied and zeroed before Add, so whatever the credit triggers already finds 0 on offer.
    const double amount = getCoin;
    getCoin = 0;
    if (CoinManager::ins != nullptr)
        CoinManager::ins->Add(amount);
    else
        engine::Log::write(className(), "no CoinManager in the scene: the delivery is not paid");
}
