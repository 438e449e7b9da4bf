#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/enum_box_mode.h"

// A car box waiting for a free slot: its kind and the car level inside. The queue is first in,
// first out, and is stored as a JSON list of {"boxMode": int, "carIndex": int} in queue order.
struct boxQueue {
    ENUM_boxMode boxMode = ENUM_boxMode::_randomBox;
    int carIndex = 1;

    bool operator==(const boxQueue&) const = default;

    // The longest queue read from the store; grants beyond it in one session still wait.
    static constexpr std::size_t kMaxLength = 1000;

    static std::string ToJson(const std::vector<boxQueue>& queue);
    // The stored queue. A text that is not a JSON list reads as absent (none); only its first
    // kMaxLength entries are read (logged); entries that are not objects with integer fields,
    // whose box mode is outside 0 to 6 or whose level is outside 1 to highestLevel are skipped
    // with a log line naming `logClass`; those of a level above highestLevel also go to
    // `beyondCarTable`, when given.
    static std::optional<std::vector<boxQueue>> FromJson(
        std::string_view text, int highestLevel, std::string_view logClass,
        std::vector<boxQueue>* beyondCarTable = nullptr);
};
