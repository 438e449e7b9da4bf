#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"

// Who the player is for the rest of the game: the display name the leaderboard, the HUD and the
// server know, the chosen profile picture and the country flag. Pictures are sprite names; an
// empty one means no picture chosen yet. A later copy destroys its own scene object.
class UserManager : public engine::Behaviour {
  public:
    static inline UserManager* ins = nullptr;

    // The name while none is known yet.
    static constexpr const char* kNoName = "-1";

    // Kept across scene loads: each scene's start fills it again from the account bootstrap.
    static inline std::string userName = kNoName;
    int profileId = 0;  // index into the profile gallery, from 0; the server is told index + 1
    int flagId = 0;     // index into the flag gallery, from 0
    std::string profileImage;
    std::string profileFlag;

    struct Links {
        // The profile gallery's pictures in gallery order (the leaderboard shows avatar n as
        // entry n - 1); filled by the profile gallery.
        std::function<std::vector<std::string>()> profilePictures;
    };
    Links links;

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "UserManager"; }

    void SetUsername(const std::string& username);
    // A picture and its gallery index always change together.
    void SetProfileInfo(const std::string& pic, int index);
    void SetFlagInfo(const std::string& pic, int index);

    // The profile gallery's pictures; empty while no gallery is linked (logged once a scene).
    std::vector<std::string> ProfilePictures();
};
