/*
 * Drives one particle emitter as a car's trail, with lifetime, colour and draw order set
 * separately by the caller. The setters skip the emitter work while there is no emitter, so Awake
 * has to run first unless one was assigned.
 */
#include "hud/particle_controller.h"

#include "boosters/speed_booster_manager.h"
#include "core/common_functions.h"
#include "core/h_debug.h"
#include "engine/game_object.h"
#include "engine/particle_emitter.h"

void ParticleController::Awake() {
    if (turboParticle == nullptr)
        turboParticle = gameObject().getComponent<engine::ParticleEmitter>();
    // SetParticleColor copies these alphas into the gradient. A colour set before Awake would use
    // the initial 0 and give an invisible trail.
    alphaKey = {0.5f, 0.5f};
}

void ParticleController::SetStartLifeTime(float speed) {
    if (turboParticle == nullptr) return;
    if (!(speed > 0)) {
        HDebug::Log(className(), "no trail lifetime for speed " + std::to_string(speed));
        return;
    }
    // Speed 50 gives (4 + 1) / 50 = 0.1 s, 100 gives 9 / 100 = 0.09 s and 200 gives 7 / 200 =
    // 0.035 s.
    const float k = speed < 100 ? 0.02f : speed == 100 ? 0.05f : 0.015f;
    turboParticle->startLifetime = (4 + k * speed) / speed;
}

void ParticleController::SetParticleColor(std::string_view hexColor) {
    const auto rgb = CommonFunctions::GetRgbFromHex(hexColor);
    const engine::Color color{rgb[0] / 255, rgb[1] / 255, rgb[2] / 255, 1};
    colorKey = {color, color};
    if (turboParticle != nullptr) {
        engine::Color start = colorKey[0], end = colorKey[1];
        start.a = alphaKey[0];
        end.a = alphaKey[1];
        turboParticle->useGradient = true;
        turboParticle->gradient = {start, end};
    }
    if (SpeedBoosterManager::ins != nullptr)
        SetSortOrder(SpeedBoosterManager::ins->GetTurboSorting());
}

void ParticleController::SetSortOrder(int order) {
    if (turboParticle != nullptr) turboParticle->sortingOffset = order;
}
