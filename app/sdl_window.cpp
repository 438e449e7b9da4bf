/*
 * Owns the window, its renderer and a canvas texture the size of the drawable area. A frame runs
 * from beginFrame(), which points the renderer at the canvas, through the caller's drawing to
 * present(), which copies the canvas to the window. The canvas outlives present(), so readCanvas()
 * can fetch the picture later. After a resize, updateSize() replaces the canvas, and there is
 * nothing to read until the next beginFrame().
 */
#include "app/sdl_window.h"

#include <stdexcept>

#include "app/gl_driver_pin.h"
#include "engine/log.h"

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

SdlWindow::SdlWindow(const std::string& title, int width, int height) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) fail("cannot open the window");
    // The canvas is a render target; a renderer without targets cannot keep the last frame, so
    // fall back to the software renderer, which always has them.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_)
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    // The destructor does not run when a constructor throws, so the failure paths release what was
    // made so far.
    if (!renderer_) {
        SDL_DestroyWindow(window_);
        fail("cannot create a renderer");
    }
    GlDriverPin::Pin();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    int w = 0, h = 0;
    // The output size is in pixels and can exceed the requested width and height on a high-density
    // display.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    makeCanvas(w, h);
    if (!canvas_) {
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        fail("cannot create the frame canvas");
    }
}

SdlWindow::~SdlWindow() {
    // The canvas goes before the renderer, which would free its own textures and leave canvas_
    // dangling.
    if (canvas_) SDL_DestroyTexture(canvas_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

float SdlWindow::pixelScaleX() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A canvas 1600 pixels wide in a window 800 wide gives 2.
    return w > 0 ? static_cast<float>(canvasWidth_) / static_cast<float>(w) : 1.0f;
}

float SdlWindow::pixelScaleY() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h > 0 ? static_cast<float>(canvasHeight_) / static_cast<float>(h) : 1.0f;
}

// The new texture is made before the old one is destroyed, so a zero size or a failed creation
// leaves the present canvas, its size and its picture in use.
void SdlWindow::makeCanvas(int width, int height) {
    if (width <= 0 || height <= 0) return;
    SDL_Texture* canvas = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888,
                                            SDL_TEXTUREACCESS_TARGET, width, height);
    if (!canvas) {
        engine::Log::write("SdlWindow", std::string("canvas not resized: ") + SDL_GetError());
        return;
    }
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = canvas;
    canvasWidth_ = width;
    canvasHeight_ = height;
    // The new texture holds no picture yet, so readCanvas() must not read it.
    frameDrawn_ = false;
}

void SdlWindow::updateSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w != canvasWidth_ || h != canvasHeight_) makeCanvas(w, h);
}

void SdlWindow::beginFrame() {
    SDL_SetRenderTarget(renderer_, canvas_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    frameDrawn_ = true;
}

void SdlWindow::present() {
    // A null target is the window itself.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Null rectangles stretch the whole canvas over the whole window, which still fills it when an
    // older canvas was kept after a failed resize.
    SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

engine::RgbImage SdlWindow::readCanvas() const {
    engine::RgbImage image;
    if (!frameDrawn_) return image;
    // Pixels are read from the current target, so the canvas is selected for the read and the
    // caller's target put back, on failure too.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, canvas_);
    image.width = canvasWidth_;
    image.height = canvasHeight_;
    image.bytes.resize(static_cast<std::size_t>(canvasWidth_) * canvasHeight_ * 3);
    const int status = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24,
                                            image.bytes.data(), canvasWidth_ * 3);
    SDL_SetRenderTarget(renderer_, previous);
    if (status != 0) {
        engine::Log::write("SdlWindow", std::string("frame not read: ") + SDL_GetError());
        return {};
    }
    return image;
}
