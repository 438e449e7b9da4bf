/*
 * Keeps an upgrade table's rows in step with one number, the highest bought step, which is the
 * only part that gets stored. load has to come before restore: the stored step is clamped to the
 * rows present, so on an empty table it falls to -1. own changes memory alone, and a purchase is
 * kept only once save has run.
 */
#include "core/step_table.h"

#include <algorithm>
#include <stdexcept>

#include "core/stored_int.h"
#include "core/table_loader.h"
#include "core/uplayer_prefs.h"
#include "engine/log.h"

void StepTable::load(engine::World& world, const std::string& path, bool fromEventContent) {
    setRows(TableLoader::load<STRUCT_shopItemProps>(world, path, fromEventContent, reader_));
}

// A shorter table pulls the bought step down with it, without a log line: step 6 becomes 3 when
// only 4 rows arrive. The isOwned flags are those of the new rows until restore marks them.
void StepTable::setRows(std::vector<STRUCT_shopItemProps> rows) {
    rows_ = std::move(rows);
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i].index = static_cast<int>(i);
    lastIsOwnedIndex_ = clamp(lastIsOwnedIndex_);
}

int StepTable::clamp(int step) const {
    // The size is cast before 1 is taken off, since an unsigned 0 - 1 would wrap. Without rows
    // both ends are -1, which is still a valid range for std::clamp.
    return std::clamp(step, -1, static_cast<int>(rows_.size()) - 1);
}

// Moves the number only; unlike restore, it leaves the isOwned flags as they are.
void StepTable::setLastIsOwnedIndex(int step) {
    lastIsOwnedIndex_ = clamp(step);
    if (lastIsOwnedIndex_ != step)
        engine::Log::write(reader_, "step " + std::to_string(step) + " is outside the " +
                                        std::to_string(rows_.size()) + " steps; using " +
                                        std::to_string(lastIsOwnedIndex_));
}

void StepTable::restore(std::string_view key) {
    // An absent or unreadable value counts as none bought, and the loop then marks no row.
    setLastIsOwnedIndex(ReadStoredInt(key, reader_).value_or(-1));
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        rows_[i].index = i;
        if (i <= lastIsOwnedIndex_) rows_[i].isOwned = true;
    }
}

void StepTable::save(std::string_view key) const {
    // Without a table the bought step reads -1; writing that would drop the player's purchases.
    if (rows_.empty()) {
        engine::Log::write(reader_, "no step table is loaded; the stored step is kept");
        return;
    }
    UplayerPrefs::SetInt(key, lastIsOwnedIndex_);
}

bool StepTable::own(int step, const char* ownedError) {
    if (step < 0 || step >= static_cast<int>(rows_.size())) {
        engine::Log::write(reader_, "step " + std::to_string(step) + " is not one of the " +
                                        std::to_string(rows_.size()) + " steps; nothing bought");
        return false;
    }
    if (rows_[step].isOwned) throw std::runtime_error(ownedError);
    rows_[step].isOwned = true;
    lastIsOwnedIndex_ = step;
    return true;
}

STRUCT_shopItemProps StepTable::current(const STRUCT_shopItemProps& noneRow) const {
    if (lastIsOwnedIndex_ < 0 || lastIsOwnedIndex_ >= static_cast<int>(rows_.size()))
        return noneRow;
    return rows_[lastIsOwnedIndex_];
}

STRUCT_shopItemProps StepTable::at(int position) const {
    if (position < 0 || position >= static_cast<int>(rows_.size())) {
        engine::Log::write(reader_, "step " + std::to_string(position) + " is not one of the " +
                                        std::to_string(rows_.size()) + " steps");
        STRUCT_shopItemProps none;
        none.index = -1;
        return none;
    }
    return rows_[position];
}
