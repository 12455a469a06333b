#pragma once
// What the clues were last derived from, so that a change of one cell can be re-derived alone. The
// puzzle state carries one; clue derivation (ClueDerivation.cpp) reads and writes it.

#include "MainBoard.h"

#include <cstdint>

namespace cross {

struct TPuzzleState;

class TClueSnapshot {
public:
    // After a full derivation of state.
    void Remember(const TPuzzleState& state);
    void Forget() { Valid_ = false; }
    // True when everything derivation reads and writes is as remembered, but for source cell (x, y).
    bool DiffersAtMostAt(const TPuzzleState& state, std::int32_t x, std::int32_t y) const;
    // After a derivation of only cell (x, y)'s lines.
    void RememberCell(const TPuzzleState& state, std::int32_t x, std::int32_t y);

private:
    TMainBoard Source_{0, 0};
    bool Valid_ = false;
    bool Editor_ = false;
    bool Coloured_ = false;
    std::uint8_t WorkMode_ = 0;
    std::int32_t ClueDepth_ = 0;
    std::int32_t GridColCount_ = 0;
    std::int32_t GridRowCount_ = 0;
    std::int32_t ColumnGridWidth_ = 0, ColumnGridHeight_ = 0, RowGridWidth_ = 0, RowGridHeight_ = 0;
};

} // namespace cross
