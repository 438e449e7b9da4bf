#pragma once

#include <string>

#include "engine/behaviour.h"

// Holds the two merge clips; the cars play them through their own audio sources (after asking
// SoundManager::GetSoundState): the car made by a merge `mergeSameFx`, a swap `mergeOtherFx`.
class MergeSoundFxController : public engine::Behaviour {
  public:
    static inline MergeSoundFxController* ins = nullptr;

    std::string mergeSameFx = "Sounds/mergeSame";
    std::string mergeOtherFx = "Sounds/mergeOther";

    // The first instance wins; a later one destroys its own scene object.
    void Awake() override;
    void OnDestroy() override;
    std::string className() const override { return "MergeSoundFxController"; }
};
