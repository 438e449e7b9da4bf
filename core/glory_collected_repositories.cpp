/*
 * Turns a glory rank, or a number from 1 to 10, into the sprite text of a badge image. Both
 * getters only work out an index and leave the bounds test and the logging to pictureAt. The
 * images run opposite to the ranks, so their order in the scene matters.
 */
#include "core/glory_collected_repositories.h"

#include "engine/image.h"
#include "engine/log.h"
#include "engine/singleton.h"

void GloryCollectedRepositories::Awake() {
    engine::claimSingleton(ins, this);
}

void GloryCollectedRepositories::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

int GloryCollectedRepositories::ImageIndexOf(ENUM_gloryRanking rank) {
    switch (rank) {
        case ENUM_gloryRanking::i_1:
            return 9;
        case ENUM_gloryRanking::i_2:
            return 8;
        case ENUM_gloryRanking::i_3:
            return 7;
        case ENUM_gloryRanking::i_5:
            return 6;
        case ENUM_gloryRanking::i_10:
            return 5;
        case ENUM_gloryRanking::i_50:
            return 4;
        case ENUM_gloryRanking::i_100:
            return 3;
        case ENUM_gloryRanking::i_500:
            return 2;
        case ENUM_gloryRanking::i_1000:
            return 1;
        default:
            return 0;
    }
}

std::string GloryCollectedRepositories::GetGloryImage(ENUM_gloryRanking rank) const {
    return pictureAt(ImageIndexOf(rank));
}

std::string GloryCollectedRepositories::GetGloryImageByIndex(int i) const {
    // 1 gives image 9 and 10 gives image 0; 0 or 11 also falls back to image 0.
    return pictureAt(i >= 1 && i <= 10 ? 10 - i : 0);
}

std::string GloryCollectedRepositories::pictureAt(int index) const {
    // The range tests come first because they guard the indexing in the last one.
    if (index < 0 || index >= static_cast<int>(gloryImage.size()) || !gloryImage[index]) {
        engine::Log::write("GloryCollectedRepositories",
                           "no badge image " + std::to_string(index) + " in the scene");
        return "";
    }
    return gloryImage[index]->sprite;
}
