#pragma once

#include <string>

#include "engine/behaviour.h"

// The second game-services account. Its platform layer is inert on this platform: the player is
// never signed in through it.
class GameCenterServiceManager : public engine::Behaviour {
  public:
    static inline GameCenterServiceManager* ins = nullptr;

    bool signedIn = false;
    std::string tokenId = "-1";

    void Awake() override;
    void OnDestroy() override;

    // Signed in, with a token id that is set and not "-1".
    bool GetConnectionState() const { return signedIn && !tokenId.empty() && tokenId != "-1"; }
    // Shows the loading page and starts the sign-in with its login check.
    void OnConnectClick();
};
