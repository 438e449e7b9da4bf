#pragma once

#include <optional>
#include <string>

#include "core/board_layout.h"
#include "core/important_points_repository.h"
#include "core/parents_repository.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "hud/effects_scene_builder.h"
#include "hud/event_handle_manager.h"
#include "hud/hud_evenet_handler.h"
#include "hud/hud_scene_builder.h"
#include "hud/particle_manager.h"
#include "tests/support/prefs_scene.h"

// The main scene's effects on the shipped layout: the board's camera, anchors and parents, the
// HUD with its window layers, and the effects and sounds, all awake.
class EffectsSceneTest : public PrefsSceneTest {
  protected:
    void SetUp() override {
        PrefsSceneTest::SetUp();
        const std::optional<BoardLayout> layout = BoardLayout::Load(tw.world);
        ASSERT_TRUE(layout.has_value());
        engine::GameObject* camera = tw.world.createObject("Main Camera");
        camera->tag = "MainCamera";
        camera->transform.localPosition = {0, 0, -10};
        camera->addComponent<engine::Camera>()->orthographicSize = layout->orthographicSize;
        tw.world.createObject("ImportantPoints")
            ->addComponent<ImportantPointsRepository>()
            ->CreateAnchors(*layout);
        tw.world.createObject("Parents")->addComponent<ParentsRepository>()->CreateParents(*layout);
        canvas = HudSceneBuilder::Build(tw.world);
        EffectsSceneBuilder::Build(tw.world, canvas);
        effects = ParticleManager::ins;
        gate = EventHandleManager::ins;
        hud = HudEvenetHandler::ins;
        ASSERT_NE(effects, nullptr);
        ASSERT_NE(gate, nullptr);
        ASSERT_NE(hud, nullptr);
        tw.stepFrames(1);
    }

    // A window of the full-screen layer, hidden.
    engine::GameObject* Window(const char* name) {
        engine::GameObject* window = tw.world.createObject(name, hud->comlateParent);
        window->setActive(false);
        return window;
    }
    engine::GameObject* label() const { return effects->speedx2AnimLabel; }
    // The text of the label's icon; "" while the label is hidden.
    std::string LabelIcon() const {
        if (!label()->activeInHierarchy()) return "";
        const auto* text = label()->getComponentInChildren<engine::Text>();
        return text != nullptr ? text->text : "?";
    }

    engine::GameObject* canvas = nullptr;
    ParticleManager* effects = nullptr;
    EventHandleManager* gate = nullptr;
    HudEvenetHandler* hud = nullptr;
};
