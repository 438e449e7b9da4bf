/*
 * Logs the first five skipped entries as they arrive and lets the destructor report the remainder.
 */
#include "core/skipped_entries.h"

#include "core/h_debug.h"

SkippedEntries::SkippedEntries(std::string_view reader, std::string_view key)
    : reader_(reader), key_(key) {}

SkippedEntries::~SkippedEntries() {
    // Seven entries make this line report 2; five or fewer leave it out.
    if (count_ > kNamed)
        HDebug::Log(reader_, "stored " + key_ + ": " + std::to_string(count_ - kNamed) +
                                 " more entries skipped");
}

void SkippedEntries::Add(const std::string& entry, std::string_view why) {
    if (++count_ <= kNamed)
        HDebug::Log(reader_, "stored " + key_ + " " + entry + " skipped: " + std::string(why));
}
