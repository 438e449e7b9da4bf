/*
 * Picks the sprite that serves as the slot's plate, keeps its colour as the base for tinting, and
 * writes the slot's label. ShadePlate relies on what Awake found and does nothing while bigPlate
 * is null; the label methods depend on plateNumber alone.
 */
#include "gameplay/single_park_lot_controller.h"

#include "engine/game_object.h"
#include "engine/sprite_renderer.h"

void SingleParkLotController::Awake() {
    engine::GameObject& slot = gameObject();
    if (slot.childCount() < 2) {
        bigPlate = slot.getComponent<engine::SpriteRenderer>();
    } else {
        bigPlate = slot.child(1)->getComponent<engine::SpriteRenderer>();
    }
    if (bigPlate != nullptr) plateColor = bigPlate->color;
}

void SingleParkLotController::ShadePlate(float shade) {
    if (bigPlate == nullptr) return;
    // Shading starts from the stored plateColor, not from the current colour, so repeated calls do
    // not compound: 0.5 twice still gives half. Alpha is left unshaded.
    bigPlate->color = {plateColor.r * shade, plateColor.g * shade, plateColor.b * shade,
                       plateColor.a};
}

void SingleParkLotController::SetPlateNumber(int n) {
    if (plateNumber != nullptr) plateNumber->label = std::to_string(n);
}

void SingleParkLotController::SetEmptyPlate() {
    if (plateNumber != nullptr) plateNumber->label = kEmptyPlate;
}

std::string SingleParkLotController::PlateText() const {
    return plateNumber != nullptr ? plateNumber->label : std::string();
}
