#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class Image;
}

// One item of the flag gallery; its button calls ChangeFlagPicture.
class FlagController : public engine::Behaviour {
  public:
    engine::Image* flagPicture = nullptr;
    int id = 0;  // the flag's position in the gallery's list: country row id + 1

    std::string className() const override { return "FlagController"; }

    void SetPictureAndId(const std::string& pic, int position);
    // The player picks this flag: from now on the server's location no longer sets it.
    void ChangeFlagPicture();
};
