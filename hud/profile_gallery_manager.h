#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

// The profile-picture gallery: the list of the 110 pictures of the sheet and the items of the
// gallery view, made page by page. It sits on an object that is active from the scene's start,
// so that its list is there before the player's picture is looked up or the gallery opens.
class ProfileGalleryManager : public engine::Behaviour {
  public:
    static inline ProfileGalleryManager* ins = nullptr;

    static constexpr int kFirstPicture = 285;  // sheet position of picture 0
    static constexpr int kPictures = 110;
    static constexpr int kPageSize = 30;
    // The random picture is one of the first twenty.
    static constexpr int kRandomPictures = 20;

    // Sprite names by picture id (0-based); "" where the sheet has no picture.
    std::vector<std::string> profiles;
    int length = 0;
    int loadedPic = kPageSize;  // one past the last position of the next page
    engine::GameObject* content = nullptr;
    std::string itemTemplate;  // template path of one item (it carries a ProfileController)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string className() const override { return "ProfileGalleryManager"; }

    // Builds the list from the sheet (CountryRepository::sprites); empty entries at the end when
    // the sheet is short.
    void LoadPictureFromStorage();
    // Adds the next page of items (positions loadedPic - 30 to loadedPic - 1) while it lies
    // inside the list; beyond it nothing.
    void LoadProfileGallery();
    // Removes every item and starts the paging again.
    void CleanContent();
    // Gives the player one of the first twenty pictures at random and tells the server.
    void SetRandomProfilePicture();
};
