#pragma once

#include "engine/share_sheet.h"

namespace engine {

// The desktop stand-in: there are no other apps to share with, so the picture stays where the
// game wrote it. It answers at once: "Completed" with the target "desktop" when the file is
// there, "Failed" with no target when it is not, and logs which.
class DesktopShareSheet : public ShareSheet {
  public:
    static constexpr const char* kTarget = "desktop";

    void share(const std::filesystem::path& file, std::function<void(const Result&)> done) override;
};

}  // namespace engine
