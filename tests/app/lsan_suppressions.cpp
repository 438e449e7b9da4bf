// Leaks inside third-party system libraries (by name, scripts/lsan_suppressions.txt) are not the
// game's; the window tests load the same libraries as the program.
#include "app/lsan_suppressions.h"

extern "C" const char* __lsan_default_suppressions() {
    return kLsanSuppressions;
}
