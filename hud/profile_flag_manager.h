#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"

namespace engine {
class GameObject;
}

// The flag gallery: one flag per row of the country table, in row order, and the items of the
// gallery view, made page by page. Gallery position k is the flag of country row k + 1, so the
// player's flag id is k + 1. It sits on an object that is active from the scene's start: when it
// starts it builds the list, gives a first start the neutral flag of row 280, and lets the
// server's location choose the flag until the player picks one.
class ProfileFlagManager : public engine::Behaviour {
  public:
    static inline ProfileFlagManager* ins = nullptr;

    static constexpr int kPageSize = 32;
    static constexpr int kDefaultFlagId = 280;  // the neutral "Abroad" row
    static constexpr const char* kDefaultFlagText = "280";
    static constexpr const char* kNoLocation = "N/A";

    // Sprite names by gallery position; "" where the sheet has no picture for a row.
    std::vector<std::string> profiles;
    int length = 0;
    int loadedPic = kPageSize;  // one past the last position of the next page
    int eachScroll = kPageSize;
    bool anyMoreFlag = true;
    engine::GameObject* content = nullptr;
    std::string itemTemplate;  // template path of one item (it carries a FlagController)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string className() const override { return "ProfileFlagManager"; }

    // Builds the list: the picture at each country row's countryIndex.
    void LoadPictureFromStorage();
    // Adds the next page of up to 32 items; after the last page nothing.
    void LoadProfileGallery();
    // Removes every item and starts the paging again.
    void CleanContent();

    // The server's answer to the own-rank request: a location that names a country row sets
    // the flag, unless the player has picked one meanwhile.
    void TakeServerLocation(const std::map<std::string, std::string>& reply);

  private:
    void StoreDefaultFlag();
    // The flag picture of country row `flagId` (from 1); "" outside the list.
    std::string FlagOfRow(int flagId) const;
};
