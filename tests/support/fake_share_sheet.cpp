/*
 * Records each shared file before acting on the mode, so a share that throws is recorded too.
 */
#include "tests/support/fake_share_sheet.h"

#include <stdexcept>

void FakeShareSheet::share(const std::filesystem::path& file,
                           std::function<void(const Result&)> done) {
    shared.push_back(file);
    switch (mode) {
        case Mode::answer:
            done(result);
            break;
        case Mode::fail:
            throw std::runtime_error("the share sheet did not open");
        case Mode::silent:
            open_.push_back(std::move(done));
            break;
    }
}

bool FakeShareSheet::answer(const Result& late) {
    if (open_.empty()) return false;
    // Taken off the list before it is called, so a callback that shares again cannot disturb the
    // removal.
    auto done = std::move(open_.front());
    open_.erase(open_.begin());
    done(late);
    return true;
}
