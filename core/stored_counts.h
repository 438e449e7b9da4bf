#pragma once

#include <optional>
#include <string_view>
#include <vector>

// A stored list of counts (purchases, cars made per level): a JSON list of whole numbers.
class StoredCounts {
  public:
    // The counts in `text`, or none (logged under `reader`) when it is not a JSON list of whole
    // numbers. A count below 0 or above what an int holds is held to the nearest end (logged).
    static std::optional<std::vector<int>> Parse(std::string_view key, std::string_view text,
                                                 std::string_view reader);
};
