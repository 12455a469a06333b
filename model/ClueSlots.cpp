#include "ClueSlots.h"

#include <algorithm>

namespace cross {

namespace {

// Numbers are derived into the first records of a line, without gaps.
std::int32_t NumberCount(const TInfoLines& clues, TClueArea area, std::int32_t line, std::int32_t depth) {
    const bool columns = area == TClueArea::Columns;
    const std::int32_t records = std::min(depth, columns ? clues.Height() : clues.Width());
    std::int32_t count = 0;
    while (count < records && (columns ? clues.GetNumber(line, count) : clues.GetNumber(count, line)) > 0)
        ++count;
    return count;
}

} // namespace

std::int32_t ClueInSlot(const TInfoLines& clues, TClueArea area, std::int32_t line, std::int32_t slot,
                        std::int32_t depth, bool againstBoard) {
    if (!againstBoard)
        return slot;
    const std::int32_t record = slot - (depth - NumberCount(clues, area, line, depth));
    return record >= 0 ? record : -1;
}

std::int32_t ClueInShownSlot(const TInfoLines& clues, TClueArea area, std::int32_t line, std::int32_t slot,
                             std::int32_t depth, std::int32_t shown, bool againstBoard) {
    const std::int32_t count = NumberCount(clues, area, line, depth);
    if (count > shown)
        return slot + (count - shown);
    return ClueInSlot(clues, area, line, slot, shown, againstBoard);
}

} // namespace cross
