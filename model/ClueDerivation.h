#pragma once
// Clues are always computed from the picture; the solved test compares the player's board with it.

#include "PuzzleState.h"

namespace cross {

// Recomputes both clue grids and ClueDepth from the source board (WorkBoard in the editor, else
// PictureBoard), then SetClueDepth. In ModeLoadSavedGame the crossed-out marks survive. Colours are
// stored only for coloured puzzles. Does not repaint.
void DeriveClues(TPuzzleState& state);

// What the clues were last derived from, so that a change of one cell can be re-derived alone.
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

// After source cell (x, y) changed: the same result as DeriveClues, but when the snapshot shows that
// nothing else changed since the last derivation, only the cell's column and row are derived again
// (a press in the editor on a big board). Remembers the result in snapshot.
void DeriveCluesAt(TPuzzleState& state, TClueSnapshot& snapshot, std::int32_t x, std::int32_t y);

// False in the editor. Otherwise true when every WorkBoard cell equals the picture's, except that
// where the picture has 0 the player's cell may be 0 or 2. Plays no sound: the caller does.
bool BoardMatchesPicture(const TPuzzleState& state);

} // namespace cross
