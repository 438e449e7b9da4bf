// The effects in the desktop window under the test's X server: the laps' amounts over the
// finish line and the booster label on the full lot, and the Share button's picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop_shell.h"
#include "app/sdl_screen_capture.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/platform/desktop_share_sheet.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"
#include "gameplay/endpoint_controller.h"
#include "hud/particle_manager.h"
#include "hud/particle_pool_manager.h"
#include "hud/shot_manager.h"
#include "tests/app/picture.h"
#include "tests/app/xvfb_display.h"
#include "tests/engine/scratch_folder.h"
#include "tests/support/full_lot_scene.h"

namespace {

// Width, height, bit depth and colour type from a PNG file's header; none when it is no PNG.
struct PngHeader {
    int width = 0, height = 0, bitDepth = 0, colorType = 0;
};
std::optional<PngHeader> ReadPngHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The 26 bytes are the 8-byte signature, the header chunk's length and type (8 more), width
    // and height (4 each), then one byte each for bit depth and colour type.
    std::vector<unsigned char> bytes(26);
    // A file that is missing or shorter than 26 bytes ends here, so the fixed offsets below stay
    // inside the buffer.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), 26)) return std::nullopt;
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(signature), std::end(signature), bytes.begin())) return std::nullopt;
    // PNG stores its numbers with the highest byte first: 00 00 02 1C gives 2 * 256 + 28 = 540.
    auto big = [&](int at) {
        return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    return PngHeader{big(16), big(20), bytes[24], bytes[25]};
}

// Each test runs with TMPDIR pointing at its own scratch folder, which is where the shared picture
// is looked for afterwards.
class EffectsScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { XvfbDisplay::shared(); }
    void SetUp() override {
        // The text is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("TMPDIR")) oldTmp = old;
        setenv("TMPDIR", scratch.path().c_str(), 1);
    }
    void TearDown() override {
        // A variable that was unset is removed again rather than left as an empty string.
        if (oldTmp)
            setenv("TMPDIR", oldTmp->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    ScratchFolder scratch;
    // Empty when TMPDIR was not set before the test.
    std::optional<std::string> oldTmp;
};

TEST_F(EffectsScreenTest, LapAmountsOverTheFinishLineTheBoosterLabelAndTheSharedPicture) {
    FullLotScene scene(false);
    // Declared after the scene, so it is destroyed first, while the world it was given still
    // exists.
    DesktopShell shell(scene.game.world, ShellOptions{});
    scene.game.world.services().provide<engine::ShareSheet>(
        std::make_shared<engine::DesktopShareSheet>());
    ParticleManager::ShowBoosterLabel(0, "EffectsScreenTest");
    const ParticlePoolManager* pool = EndpointController::ins->_ParticlePool;
    const engine::GameObject* text = nullptr;
    // A frame drawn with a lap amount showing.
    const long shellFrom = scene.game.world.time().frameCount;
    ASSERT_TRUE(scene.game.runUntil(30, [&] {
        // An amount already active before the shell's first frame does not count until the frame
        // number has moved on.
        if (scene.game.world.time().frameCount == shellFrom) return false;
        // With several amounts active, the last one in the pool is kept.
        for (const auto* element : pool->PoolObjects)
            if (element->activeSelf()) text = element;
        return text != nullptr;
    }));

    // Captured with no frame run in between, so the positions read below still belong to this
    // picture.
    const Picture picture{shell.screenCapture().capture()};
    ASSERT_FALSE(picture.empty());
    const auto* amount = text->getComponent<engine::SpriteRenderer>();
    ASSERT_NE(amount, nullptr);
    EXPECT_FALSE(amount->label.empty());
    const engine::Vec3 at =
        engine::Camera::mainView(scene.game.world).worldToScreen(text->worldPosition());
    // The area is 60 by 20 pixels centred on the amount, so over 100 of its 1200 pixels must
    // match.
    EXPECT_GT(picture.count({at.x - 30, at.y - 10, 60, 20}, amount->color, 10), 100)
        << "the lap amount at " << picture.describe(at.x, at.y);
    const engine::GameObject* label = ParticleManager::ins->speedx2AnimLabel;
    ASSERT_TRUE(label->activeSelf());
    const engine::Rect area = label->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_GT(picture.count(area, {0.07f, 0.08f, 0.12f, 1}, 10), 2000) << "the label's panel";
    EXPECT_GT(picture.count(area, {1.00f, 0.82f, 0.25f, 1}, 40), 50) << "its icon's text";

    ShotManager::ins->ShareBtnPress();
    // The file is read only once processing has ended.
    ASSERT_TRUE(scene.game.runUntil(2, [] { return !ShotManager::ins->isProcessing; }));
    const std::filesystem::path file = scratch.path() / "drovalen" / ShotManager::kFileName;
    const auto header = ReadPngHeader(file);
    ASSERT_TRUE(header) << file;
    EXPECT_EQ(header->width, picture.image.width);
    EXPECT_EQ(header->height, picture.image.height);
    EXPECT_EQ(header->bitDepth, 8);
    EXPECT_EQ(header->colorType, 2) << "RGB, 24 bits a pixel";
    // The header check reads just the first 26 bytes; this loads the whole picture.
    EXPECT_FALSE(Picture::fromPng(file).empty());
}

}  // namespace
