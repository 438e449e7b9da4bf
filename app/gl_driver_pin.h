#pragma once

// Keeps the system's OpenGL driver libraries loaded until the process ends. The driver unloads
// itself when the renderer goes; what it leaked then lies in unmapped code that LeakSanitizer
// cannot name, so its suppressions by library name (scripts/lsan_suppressions.txt) could not
// match. Only sanitized builds pin; elsewhere Pin() does nothing.
class GlDriverPin {
  public:
    // Call once a renderer exists (the driver is loaded by then).
    static void Pin();
};
