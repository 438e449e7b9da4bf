#pragma once

// SDL's video and event subsystems and SDL_ttf, initialised for the lifetime of the object and
// shut down in the reverse order. Throws std::runtime_error with SDL's reason when either fails
// (no display, for instance).
class SdlLibraries {
  public:
    SdlLibraries();
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;
};
