#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/struct_shop_item_props.h"

namespace engine {
class World;
}

// The rows and the highest bought step of one upgrade-step table; the car-discount and
// race-earning repositories each keep one. Steps count from 0; -1 means none bought. The bought
// step stays within -1 and the last row: stored and set values outside are clamped and logged.
class StepTable {
  public:
    explicit StepTable(std::string reader) : reader_(std::move(reader)) {}

    // Reads the table (from the event content when asked) and numbers the rows by position.
    void load(engine::World& world, const std::string& path, bool fromEventContent);
    // Restores the bought step from `key` and marks every row up to it owned; rows above keep
    // their flag, so restoring again never clears one.
    void restore(std::string_view key);
    // Writes the bought step; nothing while the table has no rows, so a table that failed to
    // load never overwrites the stored purchases.
    void save(std::string_view key) const;

    // Buys step `step`: throws std::runtime_error(ownedError) when it is owned already; a step
    // outside the table is logged and refused. Either way nothing changes then. True when bought.
    bool own(int step, const char* ownedError);

    // The row of the bought step; with none bought `noneRow`.
    STRUCT_shopItemProps current(const STRUCT_shopItemProps& noneRow) const;
    // The row at `position`; outside the table a zero row with `index` -1, logged.
    STRUCT_shopItemProps at(int position) const;

    const std::vector<STRUCT_shopItemProps>& rows() const { return rows_; }
    void setRows(std::vector<STRUCT_shopItemProps> rows);
    int lastIsOwnedIndex() const { return lastIsOwnedIndex_; }
    void setLastIsOwnedIndex(int step);

  private:
    int clamp(int step) const;

    std::string reader_;
    std::vector<STRUCT_shopItemProps> rows_;
    int lastIsOwnedIndex_ = -1;
};
