#pragma once
// Where a line's clue numbers stand in its clue area. As derived, they stand at the outer edge: the
// line's first number in the slot farthest from the board, empty slots next to the board. Against the
// board they move up to it instead: the line's last number next to the board, the empty slots outside.

#include "CellMarking.h"
#include "InfoLines.h"

#include <cstdint>

namespace cross {

// The clue record of line (column or row) shown in slot, 0 <= slot < depth counted from the outer
// edge: (line, record) of ColumnClues or (record, line) of RowClues. At the outer edge that is the
// slot itself; against the board, -1 for a slot outside the line's numbers.
std::int32_t ClueInSlot(const TInfoLines& clues, TClueArea area, std::int32_t line, std::int32_t slot,
                        std::int32_t depth, bool againstBoard);

// The same for an area of which only the inner shown < depth slots are in view (0 <= slot < shown,
// counted from the outer edge of what is in view): a line whose numbers fit stands as it would in an
// area of shown slots, one with more numbers shows its innermost ones.
std::int32_t ClueInShownSlot(const TInfoLines& clues, TClueArea area, std::int32_t line, std::int32_t slot,
                             std::int32_t depth, std::int32_t shown, bool againstBoard);

} // namespace cross
