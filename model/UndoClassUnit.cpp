#include "UndoClassUnit.h"

#include "CrossError.h"

#include <algorithm>

namespace cross {

TUndoClass::TUndoClass() {
    SetCapacity(20);
    Clear();
}

void TUndoClass::Clear() {
    Current_ = -1;
    Last_ = -1;
    std::fill(Items_.begin(), Items_.end(), TUndoItem{});
}

void TUndoClass::Add(std::int32_t x, std::int32_t y, std::uint8_t oldCode, std::uint8_t newCode) {
    ++Current_;
    Last_ = Current_;
    if (Current_ >= Capacity() - 1)
        SetCapacity(Current_ + 100);
    Items_[std::size_t(Current_)] = TUndoItem{x, y, oldCode, newCode};
}

void TUndoClass::AddToStep(std::int32_t x, std::int32_t y, std::uint8_t oldCode, std::uint8_t newCode) {
    Add(x, y, oldCode, newCode);
    Items_[std::size_t(Current_)].WithPrevious = true;
}

bool TUndoClass::Undo(std::int32_t& x, std::int32_t& y, std::uint8_t& oldCode, std::uint8_t& newCode) {
    if (!CanUndo())
        return false;
    const TUndoItem& item = Items_[std::size_t(Current_)];
    x = item.X;
    y = item.Y;
    oldCode = item.OldCode;
    newCode = item.NewCode;
    --Current_;
    return true;
}

bool TUndoClass::Redo(std::int32_t& x, std::int32_t& y, std::uint8_t& oldCode, std::uint8_t& newCode) {
    if (!CanRedo())
        return false;
    ++Current_;
    const TUndoItem& item = Items_[std::size_t(Current_)];
    x = item.X;
    y = item.Y;
    oldCode = item.OldCode;
    newCode = item.NewCode;
    return true;
}

void TUndoClass::SetCapacity(std::int32_t n) {
    if (n < 0)
        ThrowRangeError();
    std::vector<TUndoItem> items(static_cast<std::size_t>(n));
    const std::size_t keep = std::min(items.size(), Items_.size());
    std::copy(Items_.begin(), Items_.begin() + static_cast<std::ptrdiff_t>(keep), items.begin());
    Items_.swap(items);
    // Records cut off by a smaller capacity are gone for undo and redo too.
    Last_ = std::min(Last_, n - 1);
    Current_ = std::min(Current_, Last_);
}

const TUndoItem& TUndoClass::Item(std::int32_t index) const {
    if (index < 0 || index >= Capacity())
        ThrowRangeError();
    return Items_[std::size_t(index)];
}

} // namespace cross
