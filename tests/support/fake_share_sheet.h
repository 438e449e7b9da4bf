#pragma once

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/share_sheet.h"

// A share sheet that records every file it is handed and answers as the test says: at once with
// `result`, by throwing (no sheet opens), or never (the player leaves it open; `answer` closes the
// oldest one later).
class FakeShareSheet : public engine::ShareSheet {
  public:
    enum class Mode { answer, fail, silent };

    Mode mode = Mode::answer;
    Result result{"Completed", "Messages"};
    std::vector<std::filesystem::path> shared;

    void share(const std::filesystem::path& file, std::function<void(const Result&)> done) override;
    // Answers the oldest sheet left open; false when none is.
    bool answer(const Result& late);

  private:
    std::vector<std::function<void(const Result&)>> open_;
};
