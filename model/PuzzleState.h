#pragma once
// Everything of the main window's state that is data: the boards, the clue grids, the history, the
// grid geometry, names, colours, font, times and the mode switches. Copyable, so that a load can be
// staged in a copy and swapped in only when it succeeded.

#include "ClueSnapshot.h"
#include "Colours.h"
#include "Difficulty.h"
#include "FinishedLines.h"
#include "InfoLines.h"
#include "MainBoard.h"
#include "UndoClassUnit.h"

#include <array>
#include <cstdint>
#include <string>

namespace cross {

// The mode byte: tells the file reader and writer and clue derivation what is going on.
enum TWorkMode : std::uint8_t {
    ModePlay = 0,
    ModeEditor = 1,
    ModeLoadPuzzle = 2,
    ModeLoadSavedGame = 3,
    ModeSaveGame = 4,
};

// The sizes at which the grid stays usable. A puzzle is shown within them whatever its file says,
// and the properties dialog brings its values into them.
inline constexpr std::int32_t MinCellSize = 6;
inline constexpr std::int32_t MaxCellSize = 100;
inline constexpr std::int32_t MinFontSize = 4;
inline constexpr std::int32_t MaxFontSize = 72;

struct TPuzzleState {
    TPuzzleState();

    TInfoLines ColumnClues{1, 1}; // above the board: (board column, clue row)
    TInfoLines RowClues{1, 1};    // left of the board: (clue column, board row)
    TMainBoard WorkBoard{1, 1};   // what the board area shows and presses change
    TMainBoard PictureBoard{1, 1}; // the puzzle's picture (its solution)
    TUndoClass UndoHistory;
    // What the clues were last derived from by the cell-change path, so that a change of one cell
    // re-derives only its lines.
    TClueSnapshot ClueSnapshot;
    // The lines of WorkBoard that match their clues, kept by the cell-change path.
    TFinishedLines FinishedLines;

    bool Modified = false;
    std::int32_t CellSize = 20;
    std::int32_t Difficulty = 0; // 0..3
    std::string GameName;
    std::int32_t PlayTime = 0; // seconds
    std::int32_t ClueDepth = 0; // 0 only before the window's start-up sets it to 1
    std::string MusicFile;      // full path of the tune's working file, or empty
    std::uint8_t CurrentColour = 0; // 0 or 4..11
    std::int32_t LastCellX = 0;
    std::int32_t LastCellY = 0;
    std::string GridFontName = "Arial";
    std::int32_t GridFontSize = 12;
    std::string GameAuthor;
    std::string GameDescription;
    TColor SplitColour = clRed;
    TColor NumberColour = clTeal;
    std::array<TColor, 12> CellColours{};
    std::uint8_t WorkMode = ModePlay;
    std::string CurrentFile;

    TColor GridColour = clTeal; // the grid's background: corner cells and beyond the last cell
    std::int32_t GridColCount = 35; // the grid's counts hold the board size (plus ClueDepth)
    std::int32_t GridRowCount = 35;

    bool Editor = false;   // the editor is on
    bool Coloured = false; // the puzzle in use is coloured

    std::int32_t BoardWidth() const { return GridColCount - ClueDepth; }
    std::int32_t BoardHeight() const { return GridRowCount - ClueDepth; }

    // Grid counts from w, h and ClueDepth; clue grids grow to fit; both boards exactly w x h.
    void ResizeBoard(std::int32_t width, std::int32_t height);
    // New depth, same board size.
    void SetClueDepth(std::int32_t depth);
    // Modified, but only while the editor is on.
    bool IsModified() const { return Editor && Modified; }
    // Outside the editor the flag is taken as false.
    void SetModified(bool flag) { Modified = Editor && flag; }
    // What the finished-line check reads of the state: the player's board with its clues.
    operator TBoardLines() const {
        return {WorkBoard, ColumnClues, RowClues, BoardWidth(), BoardHeight(), Editor, Coloured};
    }
};

// The default colour of each cell code.
std::array<TColor, 12> DefaultCellColours();

} // namespace cross
