#pragma once
// TUndoClass: the history of cell changes made on the board. Index 0 is the oldest record; a step that
// changed several cells is a run of records, each after the first marked WithPrevious.

#include <cstdint>
#include <vector>

namespace cross {

struct TUndoItem {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::uint8_t OldCode = 0;
    std::uint8_t NewCode = 0;
    // Undone and redone together with the record before it: one step that changed several cells.
    bool WithPrevious = false;

    bool operator==(const TUndoItem& other) const = default;
};

class TUndoClass {
public:
    TUndoClass(); // capacity 20, empty

    // Current = Last = -1 and every slot zeroed; the capacity stays.
    void Clear();
    // Records one change and drops the redo tail; grows by 100 slots when only one is left free.
    void Add(std::int32_t x, std::int32_t y, std::uint8_t oldCode, std::uint8_t newCode);
    // The same for a record that belongs to the step of the record before it.
    void AddToStep(std::int32_t x, std::int32_t y, std::uint8_t oldCode, std::uint8_t newCode);
    // Returns the record at Current and steps down; false (outputs untouched) when nothing to undo.
    bool Undo(std::int32_t& x, std::int32_t& y, std::uint8_t& oldCode, std::uint8_t& newCode);
    // Steps up and returns the record there; false when nothing to redo.
    bool Redo(std::int32_t& x, std::int32_t& y, std::uint8_t& oldCode, std::uint8_t& newCode);
    bool CanUndo() const { return Current_ >= 0; }
    bool CanRedo() const { return Current_ < Last_; }
    // n >= 0 zeroed slots, keeping the first min(n, Capacity) records.
    void SetCapacity(std::int32_t n);

    std::int32_t Capacity() const { return static_cast<std::int32_t>(Items_.size()); }
    std::int32_t Last() const { return Last_; }
    std::int32_t Current() const { return Current_; }
    // 0 <= index < Capacity
    const TUndoItem& Item(std::int32_t index) const;

private:
    std::vector<TUndoItem> Items_;
    std::int32_t Last_ = -1;
    std::int32_t Current_ = -1;
};

} // namespace cross
