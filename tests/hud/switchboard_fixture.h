#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/world.h"
#include "hud/event_handle_manager.h"
#include "hud/game_hud_controller.h"
#include "hud/hud_evenet_handler.h"
#include "online/google_play_service_manager.h"
#include "online/server_api.h"
#include "tests/support/prefs_scene.h"

// A server client whose uploads the test sees: each is recorded with the real time it was sent
// and answered at once, or held until the test answers it.
class UploadServer : public ServerApi {
  public:
    bool answerAtOnce = true;
    bool succeed = false;
    std::vector<double> sentAt;  // real seconds
    std::vector<std::function<void(bool)>> held;

    engine::Routine UpdateGameInfo(std::function<void(bool)> callback) override {
        sentAt.push_back(world().time().unscaledTime);
        if (answerAtOnce)
            callback(succeed);
        else
            held.push_back(std::move(callback));
        co_return;
    }
    // Answers the oldest held upload.
    void answer(bool success) {
        auto callback = held.front();
        held.erase(held.begin());
        callback(success);
    }
};

// The switchboard and the board gate with the two window layers and a tour layer, each layer
// holding two hidden windows; the top bar's mode objects; the account and the server client.
class SwitchboardTest : public PrefsSceneTest {
  public:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        engine::World& w = tw.world;
        w.holdWake();
        auto* managers = w.createObject("HudManagers");
        gate = managers->addComponent<EventHandleManager>();
        hud = managers->addComponent<HudEvenetHandler>();
        bar = managers->addComponent<GameHudController>();
        complete = w.createObject("CompleteWindows");
        half = w.createObject("HalfWindows");
        tour = w.createObject("TutorialCanvas");
        hud->comlateParent = complete;
        hud->halfParent = half;
        hud->tutorialParent = tour;
        hud->shopWindow = Hidden("Shop", complete);
        hud->bigSaleWindow = Hidden("BigSale", half);
        fullPage = Hidden("FullPage", complete);
        halfPage = Hidden("HalfPage", half);
        tourStep = Hidden("TourStep", tour);
        hud->LoadingWindow = Hidden("LoadingPage", complete);
        hud->loadingObject = w.createObject("Spinner", hud->LoadingWindow);
        hud->lockBackground = Hidden("LockBackground", complete);
        bar->TopStatistic = w.createObject("TopStatistic");
        bar->levelBar = w.createObject("LevelBar", bar->TopStatistic);
        bar->topCoin = Hidden("TopCoin", bar->TopStatistic);
        account = w.createObject("Account")->addComponent<GooglePlayServiceManager>();
        server = w.createObject("Server")->addComponent<UploadServer>();
        w.releaseWake();
    }

    engine::GameObject* Hidden(const char* name, engine::GameObject* parent) {
        auto* object = tw.world.createObject(name, parent);
        object->setActive(false);
        return object;
    }

    EventHandleManager* gate = nullptr;
    HudEvenetHandler* hud = nullptr;
    GameHudController* bar = nullptr;
    engine::GameObject* complete = nullptr;
    engine::GameObject* half = nullptr;
    engine::GameObject* tour = nullptr;
    engine::GameObject* fullPage = nullptr;
    engine::GameObject* halfPage = nullptr;
    engine::GameObject* tourStep = nullptr;
    GooglePlayServiceManager* account = nullptr;
    UploadServer* server = nullptr;
};
