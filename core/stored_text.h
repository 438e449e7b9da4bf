#pragma once

#include <cstddef>
#include <functional>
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

    // Tells whether a member of the outermost object is read, by its name.
    using MemberFilter = std::function<bool(const std::string&)>;

    // The JSON in a stored text, or none (logged under `reader` with the key and the preview) when
    // it is larger than kMaxJsonBytes, nests deeper than kMaxJsonDepth or does not parse. Members
    // of the outermost object that `keepMember` refuses are dropped while parsing, so that a
    // stored map of any length costs only what it keeps.
    static std::optional<nlohmann::ordered_json> ParseJson(std::string_view key,
                                                           std::string_view text,
                                                           std::string_view reader,
                                                           const MemberFilter& keepMember = {});

    // A whole number of a parsed stored text, or none for any other value. A number above what a
    // long long holds reads as the largest one (a plain read would wrap it to a negative).
    static std::optional<long long> Whole(const nlohmann::ordered_json& value);
};
