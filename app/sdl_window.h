#pragma once

#include <string>

#include <SDL.h>

#include "engine/screen_capture.h"

// The program's window, its SDL renderer and the off-screen canvas every frame is drawn into.
// Frames go to the canvas first and are copied to the window at present(), so the last frame can
// still be read back (screenshots) after it was shown.
class SdlWindow {
  public:
    // Opens a resizable window of width x height pixels. Throws std::runtime_error with SDL's
    // reason when no window or renderer can be made. The video subsystem must be initialised.
    SdlWindow(const std::string& title, int width, int height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    Uint32 windowId() const { return SDL_GetWindowID(window_); }
    // Drawable size in pixels (on a high-density display larger than the window's size).
    int pixelWidth() const { return canvasWidth_; }
    int pixelHeight() const { return canvasHeight_; }
    // Pixels per window coordinate, for mapping mouse positions onto the canvas.
    float pixelScaleX() const;
    float pixelScaleY() const;

    // Follows a new drawable size; call after the window was resized. Keeps the canvas on failure.
    void updateSize();
    // Makes the canvas the target and clears it; the renderer draws the frame after this.
    void beginFrame();
    // Shows the canvas in the window.
    void present();
    // The canvas as RGB rows from the top; empty when no frame was drawn yet.
    engine::RgbImage readCanvas() const;
    bool hasFrame() const { return frameDrawn_; }

  private:
    void makeCanvas(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr;
    int canvasWidth_ = 0;
    int canvasHeight_ = 0;
    bool frameDrawn_ = false;
};
