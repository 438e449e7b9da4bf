#include "app/gl_driver_pin.h"

#include <dlfcn.h>
#include <link.h>

#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
namespace {

bool IsGlDriver(std::string_view path) {
    for (std::string_view name : {"libGLX_mesa.so", "_dri.so", "libgallium"})
        if (path.find(name) != std::string_view::npos) return true;
    return false;
}

int PinIfDriver(dl_phdr_info* info, std::size_t, void*) {
    if (info->dlpi_name != nullptr && IsGlDriver(info->dlpi_name))
        // Takes a reference that is never given back: the library stays until exit.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    return 0;
}

}  // namespace
#endif

void GlDriverPin::Pin() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(&PinIfDriver, nullptr);
#endif
}
