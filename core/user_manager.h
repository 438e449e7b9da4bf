#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/routine.h"

namespace engine {
class Random;
}

// Who the player is for the rest of the game: the display name the leaderboard, the HUD and the
// server know, the chosen profile picture and the country flag. Pictures are sprite names; an
// empty one means no picture chosen yet. A later copy destroys its own scene object.
//
// The picture and the flag are read from the store once their gallery's list is there (the two
// load routines look every 2 s), and saved with the regular save; a save before a load has
// found its list leaves that stored value as it is.
class UserManager : public engine::Behaviour {
  public:
    static inline UserManager* ins = nullptr;

    // The name while none is known yet.
    static constexpr const char* kNoName = "-1";
    static constexpr const char* kNamePrefix = "Driver_";
    static constexpr int kGeneratedCharacters = 10;
    static constexpr const char* kNameCharacters = "abcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr double kListPollSeconds = 2;

    // Kept across scene loads: each scene's start fills it again from the account bootstrap.
    static inline std::string userName = kNoName;
    int profileId = 0;  // index into the profile gallery, from 0; the server is told index + 1
    int flagId = 0;     // the country row of the flag, from 1 (its flag gallery position + 1)
    std::string profileImage;
    std::string profileFlag;

    struct Links {
        // The profile gallery's pictures in gallery order (the leaderboard shows avatar n as
        // entry n - 1); filled by the profile gallery.
        std::function<std::vector<std::string>()> profilePictures;
        // The flag gallery's flags in gallery order (row k + 1 at position k).
        std::function<std::vector<std::string>()> flagPictures;
    };
    Links links;

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "UserManager"; }

    void SetUsername(const std::string& username);
    // A picture and its gallery index always change together.
    void SetProfileInfo(const std::string& pic, int index);
    void SetFlagInfo(const std::string& pic, int index);

    // Ten characters of kNameCharacters, each drawn uniformly; the caller adds kNamePrefix.
    static std::string GenerateNewUserName(engine::Random& random);
    // Writes the name, the picture id and the flag id; see the class comment for values not
    // loaded yet, and a name still unknown is not written either.
    void SaveUserNameAndProfileId();
    // ProfileId once (absent or below 0: 0), then every 2 s until the picture list is there:
    // clamped to the list, its picture taken.
    engine::Routine LoadPofileId();
    // Every 2 s until the flag list is there, then FlagId once: clamped to 1 .. the list's
    // size, the flag at position id - 1 taken.
    engine::Routine LoadFlagId();

    // The profile gallery's pictures; empty while no gallery is linked (logged once a scene).
    std::vector<std::string> ProfilePictures();
    std::vector<std::string> FlagPictures();

  private:
    bool profileKnown_ = false;  // loaded or picked: a save may write it
    bool flagKnown_ = false;
};
