#pragma once

#include <string>
#include <string_view>

// The skipped entries of one stored collection: the first few are named in the log, the rest
// only counted in one closing line, so that a collection of any size costs a few log lines.
class SkippedEntries {
  public:
    SkippedEntries(std::string_view reader, std::string_view key);
    ~SkippedEntries();
    SkippedEntries(const SkippedEntries&) = delete;
    SkippedEntries& operator=(const SkippedEntries&) = delete;

    // `entry` names the entry ("entry 3", "entry (2 bytes \"12\")"); `why` says what it is not.
    void Add(const std::string& entry, std::string_view why);

  private:
    static constexpr int kNamed = 5;
    std::string reader_;
    std::string key_;
    int count_ = 0;
};
