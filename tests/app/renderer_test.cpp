/*
 * Builds small scenes in memory, has the renderer draw them onto an off-screen surface, and checks
 * single pixels or counts of pixels of one colour in what was drawn. The fixture owns the surface,
 * the SDL renderer and the world; its helpers add board sprites or canvas images, and draw()
 * renders one frame and returns it as a picture. Board positions turn into pixels as x = 270 + 96
 * * x and y = 480 - 96 * y, and canvas offsets count pixels from the same centre with y upwards.
 * Frames matter as well as pixels: the caches change from one draw to the next, so the cache tests
 * depend on how often they draw. Rules with several cases run as parameterised suites over a table
 * of named cases.
 */
#include "app/renderer.h"

#include <gtest/gtest.h>

#include <ostream>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "app/sprite_book.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/canvas_group.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/particle_emitter.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "engine/world.h"
#include "tests/app/picture.h"
#include "tests/app/shell_scene.h"

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};
constexpr engine::Color kBlue{0, 0, 1, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};
// Also the background the fixture gives the renderer, so a black pixel in these tests means that
// nothing was drawn there.
constexpr engine::Color kBlack{0, 0, 0, 1};

// Draws a world into an off-screen 540 x 960 surface with SDL's software renderer; no display.
class RendererTest : public ::testing::Test {
  protected:
    // Each step needs the one before it: the font library before a Renderer that is given a font
    // path, the surface before the SDL renderer that draws on it. A failed ASSERT leaves this
    // method early and skips the test body, but TearDown still runs, possibly on a half-built
    // fixture.
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        renderer = std::make_unique<Renderer>(sdl_, DROVALEN_FONT_PATH);
        renderer->background = kBlack;
        // There is no window to report a size, so it is set by hand. It must equal the surface's
        // size, or the pixel positions worked out in the tests no longer hold.
        auto& screen = engine::Screen::of(world);
        screen.width = 540;
        screen.height = 960;
        auto* camera = world.createObject("Main Camera");
        camera->tag = "MainCamera";
        // Lower z is nearer to the viewer. The camera at -10 stays in front of the nearest sprite
        // of the sorting cases, which is at -5.
        camera->transform.localPosition = {0, 0, -10};
        // Half the visible height in units: 960 / (2 * 5) = 96. The view is 10 units high and 540
        // / 96 = 5.625 units wide, so sprites must stay within about 2.8 units of the centre to be
        // seen whole or in part.
        camera->addComponent<engine::Camera>()->orthographicSize = 5;  // 96 pixels per unit
    }
    // Takes things down in the reverse order of SetUp. The Renderer goes first because textures
    // must be gone before their SDL renderer and fonts before TTF_Quit; the surface goes after the
    // SDL renderer that draws on it. The null checks cover a SetUp that stopped halfway.
    void TearDown() override {
        renderer.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        TTF_Quit();
    }

    // Draws one frame and copies the surface into a picture of 3 bytes a pixel. It is not a pure
    // read: every call is a further frame for the renderer's caches, so an extra draw() in a test
    // can change its repaint counts.
    Picture draw() {
        renderer->draw(world);
        Picture picture;
        picture.image.width = surface_->w;
        picture.image.height = surface_->h;
        // The cast comes first so that the whole product is worked out as size_t. Rows are packed
        // without padding, which is why the read below passes a row length of width * 3.
        picture.image.bytes.resize(static_cast<std::size_t>(surface_->w) * surface_->h * 3);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a Picture.
        EXPECT_EQ(SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGB24,
                                       picture.image.bytes.data(), surface_->w * 3),
                  0);
        return picture;
    }

    // Adds a board sprite at a position relative to its parent, or to the world without one. The
    // name goes to the object alone; a test that wants a known picture sets the component's sprite
    // field itself. The size stays at the component's default unless the test sets it.
    engine::SpriteRenderer* sprite(const char* name, engine::Vec3 at, engine::Color color,
                                   engine::GameObject* parent = nullptr) {
        auto* object = world.createObject(name, parent);
        object->transform.localPosition = at;
        auto* s = object->addComponent<engine::SpriteRenderer>();
        s->color = color;
        return s;
    }
    // Makes the canvas on first use and returns the same one afterwards, so board tests have no
    // canvas in their world and all UI elements of a test share one tree.
    engine::GameObject* canvas() {
        if (!canvas_) {
            canvas_ = world.createObject("Canvas");
            canvas_->addComponent<engine::Canvas>();
            canvas_->addComponent<engine::RectTransform>()->stretchToParent();
        }
        return canvas_;
    }
    // The offset runs from the parent's centre with y upwards: {0, 200} directly on the canvas
    // puts the image's centre at pixel (270, 280).
    engine::Image* image(const char* name, engine::GameObject* parent, engine::Vec2 size,
                         engine::Vec2 offset, engine::Color color) {
        auto* rect = ShellScene::element(world, name, parent, size, offset);
        auto* i = rect->gameObject().addComponent<engine::Image>();
        i->color = color;
        return i;
    }

    engine::World world;
    std::unique_ptr<Renderer> renderer;

  private:
    // These stay null until SetUp reaches them, which is what TearDown tests for.
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    engine::GameObject* canvas_ = nullptr;
};

// The name becomes part of the test's name, so it must be unique in its table and hold no spaces
// or punctuation.
struct SortCase {
    const char* name;
    int orderFirst;
    float zFirst;
    int orderSecond;
    float zSecond;
    bool firstOnTop;
};

// GoogleTest finds this by argument type and prints the case's name in its messages instead of the
// struct's raw bytes.
void PrintTo(const SortCase& c, std::ostream* out) {
    *out << c.name;
}

class RendererSortTest : public RendererTest, public ::testing::WithParamInterface<SortCase> {};

// Two overlapping board pictures, the first made first: sorting order wins, then nearness (low
// z), then the later one in the scene tree.
TEST_P(RendererSortTest, DrawsTheRightPictureOnTop) {
    const auto& c = GetParam();
    // Both sprites share one centre, so the pixel at (270, 480) is covered by both and its colour
    // tells which was drawn last.
    sprite("First", {0, 0, c.zFirst}, kRed)->sortingOrder = c.orderFirst;
    sprite("Second", {0, 0, c.zSecond}, kBlue)->sortingOrder = c.orderSecond;
    const Picture picture = draw();
    EXPECT_TRUE(picture.near(270, 480, c.firstOnTop ? kRed : kBlue)) << picture.describe(270, 480);
}

// OrderBeatsDepth has the first sprite much nearer (z -5), yet the second wins with order 1 over
// 0. NegativeOrder is the mirror case: the second is nearer at z -3 but its order -1 puts it below
// order 0.
INSTANTIATE_TEST_SUITE_P(Cases, RendererSortTest,
                         ::testing::Values(SortCase{"TreeOrder", 0, 0, 0, 0, false},
                                           SortCase{"HigherOrder", 1, 0, 0, 0, true},
                                           SortCase{"Nearer", 0, -1, 0, 0, true},
                                           SortCase{"OrderBeatsDepth", 0, -5, 1, 0, false},
                                           SortCase{"NegativeOrder", 0, 0, -1, -3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, BoardPicturesFollowTheCameraAndTheirSize) {
    auto* box = sprite("Box", {1, 1, 0}, kGreen);
    box->size = {1, 0.5f};
    // One unit right and up of the centre is 96 pixels right and up on the screen.
    const Picture picture = draw();
    // The centre is 270 + 96 = 366 and 480 - 96 = 384. A size of 1 by 0.5 units gives half extents
    // of 48 and 24 pixels, so the probes at 44 and 20 fall just inside and those at 52 and 28 just
    // outside.
    EXPECT_TRUE(picture.near(366, 384, kGreen));
    EXPECT_TRUE(picture.near(366 + 44, 384 + 20, kGreen));
    EXPECT_TRUE(picture.near(366 + 52, 384, kBlack)) << "beyond the half width";
    EXPECT_TRUE(picture.near(366, 384 + 28, kBlack)) << "beyond the half height";
}

// The still board (sorting order 1 or below) comes from the cache: a moving car is drawn anew
// over it every frame, while the cache is repainted only when a still picture changes.
TEST_F(RendererTest, TheStillBoardIsPaintedOnceAndRepaintedOnlyWhenItChanges) {
    auto* plate = sprite("Plate", {-1, 0, 0}, kGreen);
    // The highest order that still counts as the still board; the car, one order above, is drawn
    // live. The pair tests both sides of that limit.
    plate->sortingOrder = Renderer::kStillOrders;
    auto* car = sprite("Car", {1, 0, 0}, kRed);
    car->sortingOrder = Renderer::kStillOrders + 1;
    Picture picture = draw();
    EXPECT_TRUE(picture.near(174, 480, kGreen));
    EXPECT_TRUE(picture.near(366, 480, kRed));
    EXPECT_EQ(renderer->stillCache().repaints(), 1);

    // Moving the live car must not touch the cache. Its old place turns black because the frame
    // starts from the cached picture, which never held the car.
    car->gameObject().transform.localPosition = {1, 1, 0};
    picture = draw();
    EXPECT_TRUE(picture.near(366, 384, kRed));
    EXPECT_TRUE(picture.near(366, 480, kBlack)) << "the car's old place";
    EXPECT_TRUE(picture.near(174, 480, kGreen));
    EXPECT_EQ(renderer->stillCache().repaints(), 1);

    plate->color = kBlue;
    picture = draw();
    EXPECT_TRUE(picture.near(174, 480, kBlue));
    EXPECT_EQ(renderer->stillCache().repaints(), 2);

    // A picture that leaves the still board counts as a change too; without a repaint the cached
    // plate would stay on the screen.
    plate->gameObject().setActive(false);
    picture = draw();
    EXPECT_TRUE(picture.near(174, 480, kBlack));
    EXPECT_TRUE(picture.near(366, 384, kRed));
    EXPECT_EQ(renderer->stillCache().repaints(), 3);
}

// A picture above the still board that keeps its look (a parked car) joins the cached picture once
// it has settled; when it changes it is drawn as it is now from that very frame, and settles again.
TEST_F(RendererTest, SettledPicturesJoinTheCacheAndAChangeShowsAtOnce) {
    auto* parked = sprite("Parked", {-1, 0, 0}, kGreen);
    parked->sortingOrder = Renderer::kStillOrders + 1;
    auto* racer = sprite("Racer", {1, 0, 0}, kRed);
    racer->sortingOrder = Renderer::kStillOrders + 2;
    // Moves the racer 0.02 units, about 2 pixels, before each draw, so it differs in every frame
    // and never settles, while the parked car keeps its look. Returns the last frame.
    auto drawFrames = [&](long frames) {
        Picture picture;
        for (long i = 0; i < frames; ++i) {
            racer->gameObject().transform.localPosition.y += 0.02f;
            picture = draw();
        }
        return picture;
    };
    // The racer's centre row at this moment. It must be called after the frames are drawn, since
    // drawFrames moves the racer.
    auto racerY = [&] {
        return static_cast<int>(480 - 96 * racer->gameObject().transform.localPosition.y);
    };

    // The first frame paints the cache without the parked car, which is above the still orders.
    // One frame more than kFrames is enough for it to settle and cause the second repaint.
    Picture picture = drawFrames(SettledPictures::kFrames + 1);
    EXPECT_EQ(renderer->stillCache().repaints(), 2) << "the first frame, then the parked car";
    picture = drawFrames(10);
    EXPECT_EQ(renderer->stillCache().repaints(), 2);
    EXPECT_TRUE(picture.near(174, 480, kGreen));
    EXPECT_TRUE(picture.near(366, racerY(), kRed)) << "the racer is drawn where it is now";
    // This works because the racer has by now moved further than half its own height. A smaller
    // step or fewer frames could leave it over the probe, and many more would carry it off the
    // screen.
    EXPECT_TRUE(picture.near(366, 480, kBlack)) << "and not where it was";

    // One frame is enough for the new colour to show. The repaint to 3 takes the old green car out
    // of the cached picture; the car is drawn live until it settles again, which costs the fourth
    // repaint.
    parked->color = kBlue;
    picture = drawFrames(1);
    EXPECT_TRUE(picture.near(174, 480, kBlue)) << picture.describe(174, 480);
    EXPECT_EQ(renderer->stillCache().repaints(), 3);
    picture = drawFrames(SettledPictures::kFrames + 1);
    EXPECT_TRUE(picture.near(174, 480, kBlue));
    EXPECT_TRUE(picture.near(366, racerY(), kRed));
    EXPECT_EQ(renderer->stillCache().repaints(), 4) << "settled again";
}

// A still picture drawn after a moving one in the drawing order stays out of the cache, or the
// moving one would cover it.
TEST_F(RendererTest, AStillPictureAfterAMovingOneStaysOnTopOfIt) {
    auto* under = sprite("Under", {0, 0, 0}, kRed);
    under->sortingOrder = Renderer::kStillOrders + 1;
    auto* over = sprite("Over", {0.5f, 0, 0}, kGreen);
    over->sortingOrder = Renderer::kStillOrders + 2;
    Picture picture;
    for (long i = 0; i < 2 * SettledPictures::kFrames; ++i) {
        // Switches between 0 and 0.05 units, about 5 pixels, so the lower picture changes in every
        // frame but stays under the upper one.
        under->gameObject().transform.localPosition.x = (i % 2) * 0.05f;
        picture = draw();
    }
    // Column 300 lies where the two overlap and must show the upper one; column 235 lies left of
    // the upper one. The repaint count of 1 after twice kFrames shows that the upper picture was
    // kept out of the cache although it had long stopped changing.
    EXPECT_TRUE(picture.near(300, 480, kGreen)) << picture.describe(300, 480);
    EXPECT_TRUE(picture.near(235, 480, kRed));
    EXPECT_EQ(renderer->stillCache().repaints(), 1);
}

// Covers three separate ways to hide something: an inactive parent, a sprite's visible flag and a
// disabled component. Each probe is at the centre of the thing that would otherwise be red.
TEST_F(RendererTest, HiddenThingsAreNotDrawn) {
    auto* hiddenParent = world.createObject("Hidden");
    sprite("UnderInactive", {-1, 0, 0}, kRed, hiddenParent);
    hiddenParent->setActive(false);
    sprite("Invisible", {1, 0, 0}, kRed)->visible = false;
    auto* disabled = image("Disabled", canvas(), {100, 100}, {0, 200}, kRed);
    disabled->enabled = false;
    const Picture picture = draw();
    EXPECT_TRUE(picture.near(270 - 96, 480, kBlack));
    EXPECT_TRUE(picture.near(270 + 96, 480, kBlack));
    EXPECT_TRUE(picture.near(270, 280, kBlack));
}

TEST_F(RendererTest, LiveParticlesAreDotsInTheirColour) {
    auto* sparks = world.createObject("Sparks");
    sparks->transform.localPosition = {-1, -1, 0};
    auto* emitter = sparks->addComponent<engine::ParticleEmitter>();
    // No automatic start and no speed, so the three emitted particles are the ones counted and
    // they stay on the emitter's position, pixel (174, 576).
    emitter->playOnAwake = false;
    emitter->startSpeed = 0;
    emitter->startSize = 0.2f;
    emitter->emit(3, kGreen);
    ASSERT_EQ(emitter->particleCount(), 3);
    const Picture picture = draw();
    EXPECT_TRUE(picture.near(270 - 96, 480 + 96, kGreen)) << picture.describe(174, 576);
    // A size of 0.2 units is about 19 pixels across, so 15 pixels from the centre is outside the
    // dot.
    EXPECT_TRUE(picture.near(270 - 96 + 15, 480 + 96, kBlack)) << "a dot, not a blob";
}

TEST_F(RendererTest, UiIsDrawnOverTheBoard) {
    auto* onBoard = sprite("Board", {0, 0, 0}, kRed);
    // A very high sorting order, to show that sorting orders on the board do not lift a sprite
    // above the UI.
    onBoard->sortingOrder = 1000;
    image("Panel", canvas(), {100, 100}, {0, 0}, kBlue);
    EXPECT_TRUE(draw().near(270, 480, kBlue));
}

struct AlphaCase {
    const char* name;
    std::vector<float> groupAlphas;  // outermost first, one object each
    float imageAlpha;
    int expected;  // grey level of a white image over black
};

void PrintTo(const AlphaCase& c, std::ostream* out) {
    *out << c.name;
}

class RendererAlphaTest : public RendererTest, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(RendererAlphaTest, GroupAlphasMultiplyDownTheTree) {
    const auto& c = GetParam();
    engine::GameObject* parent = canvas();
    for (float alpha : c.groupAlphas) {
        auto* group =
            &ShellScene::element(world, "Group", parent, {300, 300}, {0, 0})->gameObject();
        group->addComponent<engine::CanvasGroup>()->alpha = alpha;
        // The next group goes inside this one, so the alphas form a chain and the image ends up
        // under the innermost group.
        parent = group;
    }
    image("White", parent, {100, 100}, {0, 0}, {1, 1, 1, c.imageAlpha});
    const auto pixel = draw().at(270, 480);
    // The tolerance of 3 leaves room for rounding when alphas are multiplied and blended in 8-bit
    // colour.
    EXPECT_NEAR(pixel.r, c.expected, 3);
    EXPECT_NEAR(pixel.g, c.expected, 3);
}

INSTANTIATE_TEST_SUITE_P(Cases, RendererAlphaTest,
                         ::testing::Values(AlphaCase{"NoGroup", {}, 1, 255},
                                           AlphaCase{"OneHalf", {0.5f}, 1, 128},
                                           AlphaCase{"TwoHalves", {0.5f, 0.5f}, 1, 64},
                                           AlphaCase{"WithImageAlpha", {0.5f}, 0.5f, 64},
                                           AlphaCase{"Transparent", {1, 0}, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FillCase {
    const char* name;
    float fill;
    bool leftDrawn, middleLeftDrawn, rightDrawn;
};

void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

class RendererFillTest : public RendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(RendererFillTest, FilledImageShowsOnlyItsFilledPartFromTheLeft) {
    const auto& c = GetParam();
    auto* bar = image("Bar", canvas(), {400, 40}, {0, 0}, kGreen);  // x 70..470
    bar->type = engine::Image::Type::Filled;
    bar->setFillAmount(c.fill);
    const Picture picture = draw();
    EXPECT_EQ(picture.near(75, 480, kGreen), c.leftDrawn);
    EXPECT_EQ(picture.near(260, 480, kGreen), c.middleLeftDrawn);
    EXPECT_EQ(picture.near(465, 480, kGreen), c.rightDrawn);
}

INSTANTIATE_TEST_SUITE_P(Cases, RendererFillTest,
                         ::testing::Values(FillCase{"Empty", 0, false, false, false},
                                           FillCase{"Quarter", 0.25f, true, false, false},
                                           FillCase{"Half", 0.5f, true, true, false},
                                           FillCase{"Full", 1, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, ScrollViewContentIsCutAtTheViewport) {
    auto* view = &ShellScene::element(world, "View", canvas(), {200, 200}, {0, 0})->gameObject();
    view->addComponent<engine::ScrollRect>();
    // Three times as high as its view: uncut it would span y 180..780, so the black probes at 370
    // and 600 prove the cutting and not a lack of content.
    image("Content", view, {200, 600}, {0, 0}, kRed);
    const Picture picture = draw();  // the viewport spans y 380..580
    EXPECT_TRUE(picture.near(270, 480, kRed));
    EXPECT_TRUE(picture.near(270, 385, kRed));
    EXPECT_TRUE(picture.near(270, 370, kBlack)) << "content above the viewport";
    EXPECT_TRUE(picture.near(270, 600, kBlack)) << "content below the viewport";
}

TEST_F(RendererTest, RotatedParentTurnsItsChildrenAboutItsPivot) {
    // The wheel has no picture of its own; it serves as the turning point at (270, 480), with the
    // spoke 100 pixels to its right. A quarter turn must carry the spoke to (270, 380), not spin
    // it in place.
    auto* wheel = &ShellScene::element(world, "Wheel", canvas(), {10, 10}, {0, 0})->gameObject();
    image("Spoke", wheel, {40, 40}, {100, 0}, kRed);
    EXPECT_TRUE(draw().near(370, 480, kRed));
    wheel->transform.localRotation = 90;  // counter-clockwise: right of the centre turns upwards
    const Picture turned = draw();
    EXPECT_TRUE(turned.near(270, 380, kRed)) << turned.describe(270, 380);
    EXPECT_TRUE(turned.near(370, 480, kBlack));
}

// Controls the game gave no images of their own still show what they are and their state.
TEST_F(RendererTest, BareControlsShowTheirState) {
    auto* toggle = ShellScene::element(world, "Toggle", canvas(), {200, 60}, {0, 0})
                       ->gameObject()
                       .addComponent<engine::Toggle>();
    auto* button = ShellScene::element(world, "Button", canvas(), {200, 80}, {0, 200})
                       ->gameObject()
                       .addComponent<engine::Button>();
    auto* field = ShellScene::element(world, "Name", canvas(), {300, 60}, {0, -200})
                      ->gameObject()
                      .addComponent<engine::InputField>();
    field->setText("Player");

    const Picture before = draw();
    // The expected colours of bare controls are not fixed here. Each probe is compared with x 20
    // in the same row, which is outside the controls and so shows the background.
    const auto boxOff = before.at(200, 480);  // the check box sits at the toggle's left
    const auto faceEnabled = before.at(270, 280);
    EXPECT_NE(boxOff, before.at(20, 480)) << "the box is drawn";
    EXPECT_NE(faceEnabled, before.at(20, 280)) << "the button is drawn";
    // Counts dark pixels over the whole field, x 120..420 and y 650..710, since the exact place of
    // the glyphs depends on the font.
    EXPECT_GT(before.count({120, 650, 300, 60}, {0.1f, 0.1f, 0.12f, 1}, 40), 50) << "field text";

    toggle->setIsOn(true);
    button->interactable = false;
    const Picture after = draw();
    EXPECT_NE(after.at(200, 480), boxOff) << "a checked box looks checked";
    // Compares the button with its own enabled look, so the test holds for any face colour whose
    // red drops by more than 40.
    EXPECT_LT(after.at(270, 280).r, faceEnabled.r - 40) << "a disabled button is shaded";
}

TEST_F(RendererTest, TextRunsKeepTheirColours) {
    auto* rect = ShellScene::element(world, "Label", canvas(), {500, 120}, {0, 0});
    // Both runs have the same letters and so the same width, which makes them meet at the middle
    // of the box, x 270. That lets the two halves be checked apart.
    auto* text = rect->gameObject().addComponent<engine::Text>(
        "<color=#FF0000>MMMM</color><color=#00FF00>MMMM</color>");
    text->fontSize = 60;
    const Picture picture = draw();
    const engine::Rect left{20, 420, 250, 120}, right{270, 420, 250, 120};
    // The tight tolerance counts nearly pure colour and leaves out the blended edges of glyphs.
    // The zero counts below show that neither colour spills into the other's run.
    EXPECT_GT(picture.count(left, kRed, 10), 300);
    EXPECT_GT(picture.count(right, kGreen, 10), 300);
    EXPECT_EQ(picture.count(left, kGreen, 10), 0);
    EXPECT_EQ(picture.count(right, kRed, 10), 0);
}

struct AlignCase {
    const char* name;
    engine::TextAlignment alignment;
    engine::Rect inkArea;    // where the glyph must be
    engine::Rect emptyArea;  // where it must not be
};

void PrintTo(const AlignCase& c, std::ostream* out) {
    *out << c.name;
}

class RendererAlignmentTest : public RendererTest,
                              public ::testing::WithParamInterface<AlignCase> {};

TEST_P(RendererAlignmentTest, TextSitsWhereItsAlignmentSays) {
    // The text box spans x 70..470 and y 330..630.
    auto* rect = ShellScene::element(world, "Label", canvas(), {400, 300}, {0, 0});
    auto* text = rect->gameObject().addComponent<engine::Text>("W");
    text->fontSize = 50;
    text->alignment = GetParam().alignment;
    const Picture picture = draw();
    // The text has no colour set and is drawn white. Both checks are needed: the first finds the
    // glyph at its edge, the second shows that it is nowhere in the far part of the box.
    EXPECT_GT(picture.count(GetParam().inkArea, kWhite, 60), 50);
    EXPECT_EQ(picture.count(GetParam().emptyArea, kWhite, 60), 0);
}

// For MiddleLeft the ink area is the left 100 pixels of the box, in a band around its middle row
// 480, and the empty area is the right 170 pixels at full height. The other cases mirror this for
// their own edge.
INSTANTIATE_TEST_SUITE_P(Cases, RendererAlignmentTest,
                         ::testing::Values(AlignCase{"MiddleLeft",
                                                     engine::TextAlignment::MiddleLeft,
                                                     {70, 430, 100, 100},
                                                     {300, 330, 170, 300}},
                                           AlignCase{"MiddleRight",
                                                     engine::TextAlignment::MiddleRight,
                                                     {370, 430, 100, 100},
                                                     {70, 330, 170, 300}},
                                           AlignCase{"UpperCenter",
                                                     engine::TextAlignment::UpperCenter,
                                                     {220, 330, 100, 80},
                                                     {70, 450, 400, 180}},
                                           AlignCase{"LowerCenter",
                                                     engine::TextAlignment::LowerCenter,
                                                     {220, 550, 100, 80},
                                                     {70, 330, 400, 180}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, LongTextWrapsInsideItsBox) {
    auto* rect = ShellScene::element(world, "Label", canvas(), {200, 400}, {0, 0});
    auto* text = rect->gameObject().addComponent<engine::Text>("WWW WWW WWW WWW WWW WWW");
    text->fontSize = 30;
    const Picture picture = draw();  // the box spans x 170..370
    // The side areas end 5 pixels short of the box, to leave room for glyph edges. The last count
    // makes sure that the text was drawn at all, as an empty picture would pass the first two.
    EXPECT_EQ(picture.count({0, 280, 165, 400}, kWhite, 60), 0);
    EXPECT_EQ(picture.count({375, 280, 165, 400}, kWhite, 60), 0);
    EXPECT_GT(picture.count({170, 280, 200, 400}, kWhite, 60), 200);
}

TEST_F(RendererTest, TextPicturesAreKeptWhileUsedAndDroppedAfter) {
    auto* rect = ShellScene::element(world, "Countdown", canvas(), {300, 60}, {0, 0});
    auto* text = rect->gameObject().addComponent<engine::Text>("Static");
    // Calls the renderer directly, since no pixels are needed and reading back hundreds of frames
    // would be slow. An unchanged text in use must keep its one picture, however many frames pass.
    for (int frame = 0; frame < 300; ++frame) renderer->draw(world);
    EXPECT_EQ(renderer->textCache().size(), 1u);

    // A countdown that changes every frame must not pile up pictures.
    for (int frame = 0; frame < 600; ++frame) {
        // Gives 600 different strings, each used for a single frame. Staying at 125 pictures or
        // fewer means that old ones are dropped while new ones keep coming.
        text->text = std::to_string(frame);
        renderer->draw(world);
    }
    EXPECT_LE(renderer->textCache().size(), 125u);
    // A disabled text is not drawn, so its last pictures go unused; 200 further frames must be
    // enough to empty the cache.
    text->enabled = false;
    for (int frame = 0; frame < 200; ++frame) renderer->draw(world);
    EXPECT_EQ(renderer->textCache().size(), 0u);
}

// Sprite names the book knows get their picture; the box's kind picks its colour whatever the
// renderer's tint, and an unknown name falls back to the plain shape.
TEST_F(RendererTest, KnownSpriteNamesAreDrawnAsTheirPictures) {
    struct Case {
        const char* sprite;
        engine::Vec3 at;
    };
    const Case boxes[] = {{"Boxes/random", {-1.5f, 2, 0}},
                          {"Boxes/bonus", {0, 2, 0}},
                          {"Boxes/ultimate", {1.5f, 2, 0}}};
    for (const Case& c : boxes) {
        // The red tint is deliberate: a box drawn as a plain tinted shape would be red and fail
        // the checks below.
        auto* box = sprite(c.sprite, c.at, kRed);
        box->sprite = c.sprite;
        box->size = {1.2f, 1.2f};
    }
    auto* unknown = sprite("Unknown", {0, -2, 0}, kGreen);
    unknown->sprite = "Nowhere/none";
    const Picture picture = draw();
    for (const Case& c : boxes) {
        // Drops the 6 characters of "Boxes/", so "Boxes/random" gives "random", the key that
        // BoxColor takes.
        const std::string kind = std::string(c.sprite).substr(6);
        // The box body, left of the ribbon and below the lid: 96 pixels a unit.
        const engine::Vec2 body{270 + c.at.x * 96 - 30, 480 - c.at.y * 96 + 30};
        EXPECT_TRUE(picture.near(body, SpriteBook::BoxColor(kind), 8))
            << c.sprite << ": " << picture.describe(body.x, body.y);
        EXPECT_FALSE(picture.near(body, kRed, 40)) << c.sprite << " took the tint's colour";
    }
    // Guards against a lookup that gives the same colour for different kinds, which the loop above
    // would not notice.
    EXPECT_NE(SpriteBook::BoxColor("random"), SpriteBook::BoxColor("bonus"));
    EXPECT_TRUE(picture.near(270, 480 + 192, kGreen)) << "unknown names draw the shape";
}

TEST_F(RendererTest, TheFinishLineIsChequered) {
    auto* finish = sprite("Finish", {0, 0, 0}, kWhite);
    finish->sprite = "Track/finish";
    finish->size = {2, 0.5f};
    const Picture picture = draw();
    // Two rows of 24-pixel cells over x 174..366, y 456..504.
    const auto dark = picture.at(174 + 12, 456 + 12);
    const auto light = picture.at(174 + 36, 456 + 12);
    EXPECT_LT(dark.r, 40);
    EXPECT_GT(light.r, 220);
    EXPECT_EQ(picture.at(174 + 12, 456 + 36), light) << "the row below starts the other way";
}

// A HUD image showing a car keeps the car's proportions inside a square rectangle: the body's
// colour reaches the sides but not the top and bottom edges.
TEST_F(RendererTest, ImagesOfKnownSpritesShowThePictureFittedInTheirRectangle) {
    auto* car = image("Car", canvas(), {170, 170}, {0, 0}, kRed);
    car->sprite = "Cars/side";
    const Picture picture = draw();
    // The rectangle covers x 185..355 and y 395..565. The body is sought in the middle band; the
    // strip of 20 rows at the top must stay empty, because a car stretched to the square would
    // fill it. Here, unlike with the boxes, the tint does colour the picture.
    EXPECT_GT(picture.count({185, 440, 170, 80}, kRed, 8), 2000) << "the body";
    EXPECT_EQ(picture.count({185, 395, 170, 20}, kRed, 8), 0) << "nothing above the fitted car";
    EXPECT_TRUE(picture.near(270, 400, kBlack)) << picture.describe(270, 400);
}

}  // namespace
