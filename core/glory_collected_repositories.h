#pragma once

#include <string>
#include <vector>

#include "core/enum_glory_ranking.h"
#include "engine/behaviour.h"
#include "engine/handle.h"

namespace engine {
class Image;
}

// The badge pictures of the glory ranks: the pictures shown by ten (or more) scene images, image
// 0 for the highest rank number (5000) up to image 9 for rank 1.
class GloryCollectedRepositories : public engine::Behaviour {
  public:
    static inline GloryCollectedRepositories* ins = nullptr;

    std::vector<engine::Handle<engine::Image>> gloryImage;  // set in the scene

    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "GloryCollectedRepositories"; }

    // The badge of a rank: i_1 -> image 9, i_2 -> 8, i_3 -> 7, i_5 -> 6, i_10 -> 5, i_50 -> 4,
    // i_100 -> 3, i_500 -> 2, i_1000 -> 1, i_5000 and any other rank -> 0.
    std::string GetGloryImage(ENUM_gloryRanking rank) const;
    // Image 10 - i for i from 1 to 10, image 0 otherwise.
    std::string GetGloryImageByIndex(int i) const;

    static int ImageIndexOf(ENUM_gloryRanking rank);

  private:
    // The sprite of image `index`; "" (logged) when the scene has no such image.
    std::string pictureAt(int index) const;
};
