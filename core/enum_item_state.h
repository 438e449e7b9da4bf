#pragma once

// How a row of the car shop can be bought, or why it cannot.
enum class ENUM_itemState {
    interactable,
    notInteractable,
    byWatchingAd,
    byDiamond,
    lockedByInfo,
    lockedUnknown,
};
