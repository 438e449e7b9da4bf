/*
 * Answers a share request by checking whether the file is on disk, then logs the outcome and calls
 * back before share returns.
 */
#include "engine/platform/desktop_share_sheet.h"

#include <system_error>

#include "engine/log.h"

namespace engine {

void DesktopShareSheet::share(const std::filesystem::path& file,
                              std::function<void(const Result&)> done) {
    std::error_code error;
    // The error overload turns a failed lookup into false instead of a throw, so it too ends as
    // "Failed".
    const bool written = std::filesystem::is_regular_file(file, error);
    Log::write("DesktopShareSheet", (written ? "shared " : "nothing to share at ") + file.string());
    if (done) done(written ? Result{"Completed", kTarget} : Result{"Failed", ""});
}

}  // namespace engine
