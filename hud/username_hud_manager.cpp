/*
 * Prepares the name field whenever the window is enabled, then turns a press of the continue
 * button into a server request. The current name is read from UserManager but not written here;
 * the typed one goes to ServerApi, in a routine that runs on the server object. The loading mark
 * goes on just before that request and is cleared on enabling and when the connection check fails.
 */
#include "hud/username_hud_manager.h"

#include "core/h_debug.h"
#include "core/user_manager.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/input_field.h"
#include "engine/singleton.h"
#include "hud/game_hud_controller.h"
#include "online/server_api.h"
#include "online/web_request.h"

namespace {
constexpr const char* kClass = "UsernameHudManager";
}

void UsernameHudManager::Awake() {
    engine::claimSingleton(ins, this);
}

void UsernameHudManager::OnDestroy() {
    engine::releaseSingleton(ins, this);
}

void UsernameHudManager::OnEnable() {
    Closeloading();
    if (username != nullptr) {
        username->contentType = engine::InputField::ContentType::alphanumeric;
        username->characterLimit = characterLimit;
        // A stored name of "-1" means no name yet and is shown as an empty field. Filling without
        // notification keeps this from counting as an edit by the player.
        username->setTextWithoutNotify(UserManager::userName == "-1" ? "" : UserManager::userName);
    }
    NotInteractableButton();
}

void UsernameHudManager::InteractableButton() {
    if (continueBtn != nullptr) continueBtn->interactable = true;
}

void UsernameHudManager::NotInteractableButton() {
    if (continueBtn != nullptr) continueBtn->interactable = false;
}

void UsernameHudManager::CheckedInputText() {
    // This can only switch the button off; switching it on is left to InteractableButton.
    if (username == nullptr || username->text().empty()) NotInteractableButton();
}

void UsernameHudManager::ChangeUsernameButton() {
    if (username == nullptr || username->text().empty()) return;
    if (WebRequest::GetTimeOutState()) {
        if (GameHudController::ins != nullptr)
            GameHudController::ins->ShowMsg(kNoConnection, GameHudController::kMessageSeconds);
        else
            HDebug::Log(kClass, "no GameHudController in the scene for \"" +
                                    std::string(kNoConnection) + "\"");
        Closeloading();
        return;
    }
    ServerApi* server = ServerApi::ins;
    if (server == nullptr) {
        HDebug::Log(kClass, "no ServerApi to send the new name");
        return;
    }
    // Shown only once a server is known to exist, since the returns above would otherwise leave
    // the mark on.
    if (loading != nullptr) loading->setActive(true);
    server->StartRoutine(server->ChangeUsername(username->text()));
}

void UsernameHudManager::Closeloading() {
    if (loading != nullptr) loading->setActive(false);
}
