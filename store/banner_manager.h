#pragma once

#include "engine/behaviour.h"

// The bottom banner policy: windows drop the banner when they open and ask again when they close.
class BannerManager : public engine::Behaviour {
  public:
    static inline BannerManager* ins = nullptr;

    // A banner is requested and the screen is laid out for it.
    bool bannerShown = false;

    void Awake() override;
    void OnDestroy() override;

    // With destroyBanner false: requests the banner when the main-page and the user's banner flags
    // are on and the tour is past step 12; otherwise, and always with true, removes every banner.
    void CheckForBanner(bool destroyBanner);
};
