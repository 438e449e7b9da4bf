#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Stored texts are outside input: they can be of any size and nesting. These are the one way the
// game logs them and reads JSON out of them.
class StoredText {
  public:
    // The longest stored JSON text read at all, and the deepest nesting of its arrays and objects.
    static constexpr std::size_t kMaxJsonBytes = 1 << 20;
    static constexpr int kMaxJsonDepth = 16;
    // How much of a stored text a log line shows.
    static constexpr std::size_t kPreviewChars = 40;

    // The text as a log line shows it: its size and a short escaped prefix, never the whole of it:
    // 12 bytes "[{\"boxMode\":1..."
    static std::string Preview(std::string_view text);

    // The JSON in a stored text, or none (logged under `reader` with the key and the preview) when
    // it is larger than kMaxJsonBytes, nests deeper than kMaxJsonDepth or does not parse.
    static std::optional<nlohmann::ordered_json> ParseJson(std::string_view key,
                                                           std::string_view text,
                                                           std::string_view reader);
};
