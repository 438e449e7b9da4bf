/*
 * Sets a picture's alpha at once or moves it one step per frame. Toggle only picks the direction
 * and clears IsEnd; Update then steps the alpha to its limit and sets IsEnd, which makes later
 * frames return early.
 */
#include "hud/background_random_off_bike.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/image.h"

engine::Image* BackgroundRandomOffBike::image() {
    if (img == nullptr) img = gameObject().getComponent<engine::Image>();
    return img;
}

void BackgroundRandomOffBike::SetAlpha(float alpha) {
    if (engine::Image* picture = image()) picture->color.a = alpha;
}

void BackgroundRandomOffBike::Show() {
    SetAlpha(kShownAlpha);
    IsHide = false;
}

void BackgroundRandomOffBike::Hide() {
    SetAlpha(0);
    IsHide = true;
}

void BackgroundRandomOffBike::Toggle() {
    IsHide = !IsHide;
    IsEnd = false;
}

void BackgroundRandomOffBike::Update() {
    if (IsEnd) return;
    engine::Image* picture = image();
    if (picture == nullptr) {
        IsEnd = true;
        return;
    }
    // Steps count frames, not seconds: a full fade out takes about 15 frames (0.15 / 0.01), a full
    // fade in about 30.
    float& alpha = picture->color.a;
    if (IsHide) {
        alpha = std::max(0.0f, alpha - kHideStep);
        if (alpha <= 0) IsEnd = true;
    } else {
        alpha = std::min(kShownAlpha, alpha + kShowStep);
        if (alpha >= kShownAlpha) IsEnd = true;
    }
}
