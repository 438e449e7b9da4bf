#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

// One row of the leaderboard: rank, name, picture, flag, coin total, a medal for the first three
// and, in the event scene, the rank's diamond prize. The player's own row has its own colours,
// follows the local coin total and pins its copy while it is scrolled out of view.
class SingleRankController : public engine::Behaviour {
  public:
    static constexpr const char* kNoRankText = "1753323";
    static constexpr int kMainNameLimit = 14;   // longer names keep 13 characters and ".."
    static constexpr int kEventNameLimit = 12;  // longer names keep 11 characters and ".."
    // Rows on a screen of about 4:3 (height / width in [1.3, 1.4)) get this size.
    static constexpr float kMinAspect = 1.3f, kMaxAspect = 1.4f;
    static constexpr engine::Vec2 kSquareScreenRowSize{1715, 200};

    engine::Text* id = nullptr;
    engine::Text* txtUserName = nullptr;
    engine::Text* coinQuantity = nullptr;
    engine::Text* prizeText = nullptr;
    engine::Image* pic = nullptr;
    engine::Image* medal = nullptr;
    engine::Image* country = nullptr;
    engine::Image* Diamond_prize = nullptr;
    engine::Image* topBackground = nullptr;
    engine::Image* topBackgroundBack = nullptr;
    engine::Image* coinBackground = nullptr;
    engine::Image* coinBackgroundBack = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    bool isYou = false;

    void Start() override;
    // The own row: the local coin total, and the pinned copy while the row is out of view.
    void Update() override;
    std::string className() const override { return "SingleRankController"; }

    // Shows entry `id` (its rank). `picture` is the avatar number as text (1-based); the own row
    // shows the player's own picture and "You".
    void SetInfo(int id, const std::string& userName, const std::string& coinQuantity,
                 const std::string& picture, bool isYou, bool isEvent,
                 const std::string& location);

    // The name as the row shows it, cut to the scene's limit.
    static std::string ShownName(const std::string& name, bool isEvent);
    // A coin total as the server sends it; one that does not read as a number counts as 0.
    static double ReadCoins(const std::string& total);
    // The stored event prizes split at spaces: part k is the prize of rank k (part 0 is empty).
    static std::vector<std::string> PrizeParts();

  private:
    struct Colours {
        engine::Color topBackground, topBackgroundBack, coinBackground, coinBackgroundBack, id,
            txtUserName;
    };
    void RememberTemplateColours();
    void Paint(const Colours& colours);
    void ShowPicture(const std::string& picture);

    bool templateKept_ = false;
    Colours template_{};
};
