// The system's D-Bus library, which SDL's X11 video opens, keeps its connection buffers until the
// process exits; that is not a leak of the game's.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
