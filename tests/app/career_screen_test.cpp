// The career page in the desktop window: the statistics of a first start without a server (the
// generated name, level 1, the first picture, the neutral flag shown as "Country") and the flag
// gallery's first page.
#include <gtest/gtest.h>

#include <memory>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "core/encrypted_prefs_store.h"
#include "core/main_scene.h"
#include "core/uplayer_prefs.h"
#include "core/user_manager.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/text.h"
#include "gameplay/parking_lot_manager.h"
#include "hud/career_hud_manager.h"
#include "hud/career_page_builder.h"
#include "hud/flag_controller.h"
#include "hud/hud_evenet_handler.h"
#include "hud/profile_flag_manager.h"
#include "hud/ui_builder.h"
#include "online/server_api.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/support/game_snapshot.h"
#include "tests/support/test_world.h"

namespace {

class CareerScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { XvfbDisplay::shared(); }

    void SetUp() override {
        UserManager::userName = UserManager::kNoName;
        UplayerPrefs::Configure(*tw.settings);
        StoreTourOver();  // a new game's tour would cover the HUD
        tw.spawn<ServerApi>("Server", nullptr);  // offline: it names the player itself
        MainScene::registerIn(tw.world.scenes());
        tw.world.scenes().loadScene(MainScene::kName);
        shell = std::make_unique<DesktopShell>(tw.world, ShellOptions{});
        ASSERT_TRUE(RunShellUntil(*shell, FramesFor(10), [] {
            return ParkingLotManager::ins != nullptr && ParkingLotManager::ins->isLoadedCar &&
                   UserManager::ins != nullptr && UserManager::ins->flagId == 280 &&
                   !UserManager::ins->profileImage.empty();
        }));
    }
    void TearDown() override {
        shell.reset();
        UserManager::userName = UserManager::kNoName;
        UplayerPrefs::Layer().ForgetConfiguration();
    }

    void Click(const char* name) {
        ClickShell(*shell, CentreOf(ScreenRect(name)));
        RunShellFrames(*shell, 3);
    }
    engine::Rect ScreenRect(const char* name) const {
        const auto* object = tw.findByName(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->getComponent<engine::RectTransform>()->screenRect()
                      : engine::Rect{};
    }
    static engine::Rect RectOf(const engine::Component& c) {
        return c.gameObject().getComponent<engine::RectTransform>()->screenRect();
    }

    TestWorld tw;
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(CareerScreenTest, TheStatisticsTabShowsAFirstStartWithTheNeutralFlag) {
    Click(CareerPageBuilder::kCareerButton);
    ASSERT_TRUE(HudEvenetHandler::ins->userInfoWindow->activeInHierarchy());
    const CareerHudManager& page = *CareerHudManager::ins;
    EXPECT_EQ(page.userName->text.size(), 17u) << page.userName->text;
    EXPECT_EQ(page.userName->text.substr(0, 7), "Driver_");
    EXPECT_EQ(page.level->text, "1");
    EXPECT_EQ(page.countryName->text, "Country");
    EXPECT_EQ(page.flag->sprite, "Flags/abr");
    EXPECT_EQ(page.profile->sprite, "Profiles/1");

    const Picture shown{shell->screenCapture().capture()};
    // The name, the country and the level in white; the flag's white cloth around its bands.
    EXPECT_GT(shown.count(RectOf(*page.userName), {1, 1, 1, 1}, 40), 40);
    EXPECT_GT(shown.count(RectOf(*page.countryName), {1, 1, 1, 1}, 40), 30);
    EXPECT_GT(shown.count(RectOf(*page.level), {1, 1, 1, 1}, 40), 5);
    EXPECT_GT(shown.count(RectOf(*page.flag), {0.95f, 0.95f, 0.95f, 1}, 12), 50);
    // The picture's badge: a round face with its number, not the plain placeholder box.
    const engine::Rect badge = RectOf(*page.profile);
    EXPECT_FALSE(shown.near(engine::Vec2{badge.x + 2, badge.y + 2}, UiBuilder::kBadgeColor))
        << "the corner of a round badge shows what lies under it";
}

TEST_F(CareerScreenTest, TheFlagGalleryShowsItsFirstPageOfFlags) {
    Click(CareerPageBuilder::kCareerButton);
    Click(CareerPageBuilder::kFlagButton);
    ASSERT_TRUE(HudEvenetHandler::ins->flagGallery->activeInHierarchy());
    // Drawn over the career page: later in the same layer.
    const HudEvenetHandler& hud = *HudEvenetHandler::ins;
    ASSERT_EQ(hud.flagGallery->parent(), hud.userInfoWindow->parent());
    EXPECT_GT(hud.flagGallery->siblingIndex(), hud.userInfoWindow->siblingIndex());
    const engine::GameObject& content = *ProfileFlagManager::ins->content;
    ASSERT_GE(content.childCount(), 32);
    const Picture shown{shell->screenCapture().capture()};
    const auto* first = content.child(0)->getComponent<FlagController>();
    ASSERT_EQ(first->id, 0);
    EXPECT_EQ(first->flagPicture->sprite, "Flags/af");
    const engine::Rect cell = RectOf(*first);
    EXPECT_GT(shown.count(cell, {0.95f, 0.95f, 0.95f, 1}, 12), 50) << "the flag's cloth";
    EXPECT_GT(shown.count(cell, {0.1f, 0.1f, 0.12f, 1}, 30), 5) << "its code";
}

}  // namespace
