#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class Image;
}

// One item of the profile-picture gallery; its button calls ChangeProfilePicture.
class ProfileController : public engine::Behaviour {
  public:
    engine::Image* profilePicture = nullptr;
    int id = 0;  // the picture's position in the gallery's list

    std::string className() const override { return "ProfileController"; }

    void SetPictureAndId(const std::string& pic, int position);
    // The player picks this picture (CareerHudManager::ChangeProfilePicture).
    void ChangeProfilePicture();
};
