#pragma once

#include <string>

#include "engine/behaviour.h"

namespace engine {
class Button;
class GameObject;
class InputField;
}  // namespace engine

// The window that changes the player's name, on the window's own object. Shown, it offers the
// current name for editing (letters and digits only, at most 15) with the continue button off
// until the text is edited; the continue button asks the server for the new name and shows the
// loading mark until the server's answer closes the window or calls Closeloading.
class UsernameHudManager : public engine::Behaviour {
  public:
    static inline UsernameHudManager* ins = nullptr;

    static constexpr const char* kNoConnection = "Check your connection!";

    engine::InputField* username = nullptr;
    engine::Button* continueBtn = nullptr;
    engine::GameObject* loading = nullptr;
    int characterLimit = 15;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    std::string className() const override { return "UsernameHudManager"; }

    void InteractableButton();
    void NotInteractableButton();
    // Off while the input is empty.
    void CheckedInputText();
    // Sends a non-empty name. While the network gate is closed nothing could answer, so it
    // tells the player at once and sends nothing.
    void ChangeUsernameButton();
    void Closeloading();
};
