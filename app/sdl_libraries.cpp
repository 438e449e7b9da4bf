#include "app/sdl_libraries.h"

#include <stdexcept>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

SdlLibraries::SdlLibraries() {
    // A click that focuses the window is also a touch, as on a phone there is no focus click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
    if (TTF_Init() != 0) {
        const std::string reason = TTF_GetError();
        SDL_Quit();
        throw std::runtime_error("cannot start the font library: " + reason);
    }
}

SdlLibraries::~SdlLibraries() {
    TTF_Quit();
    SDL_Quit();
}
