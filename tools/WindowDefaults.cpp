#include "WindowDefaults.h"

#include "ClueDerivation.h"
#include "PuzzleFile.h"

namespace crosstool {

using namespace cross;

TPuzzleState WindowStartupState() {
    TPuzzleState state;
    state.WorkMode = ModePlay;
    state.CellSize = 20;
    state.SetClueDepth(1);
    state.ResizeBoard(15, 15);
    state.GridFontName = "Arial";
    state.GridFontSize = 12;
    state.NumberColour = clTeal;
    state.SplitColour = clRed;
    state.CellColours = DefaultCellColours();
    return state;
}

TPuzzleState EditorStartupState() {
    TPuzzleState state = WindowStartupState();
    state.Editor = true;
    state.UndoHistory.Clear();
    state.WorkBoard.Assign(state.PictureBoard);
    state.PlayTime = 0;
    state.LastCellX = -1;
    state.LastCellY = -1;
    state.WorkMode = ModeEditor;
    DeriveClues(state);
    return state;
}

std::size_t OpenAsSavedGame(TPuzzleState& state, std::string_view image, const std::string& extension,
                            const std::string& fileName) {
    TPuzzleState staged = state;
    staged.Coloured = extension == FileKindExtensions[1] || extension == FileKindExtensions[3];
    staged.WorkMode = ModeLoadSavedGame;
    staged.ColumnClues.ClearFields(InfoClearMask);
    staged.RowClues.ClearFields(InfoClearMask);
    const TPuzzleReadResult result = ReadPuzzleImage(staged, image, fileName);
    DeriveClues(staged);
    staged.WorkMode = ModePlay;
    state = std::move(staged);
    return result.MusicChunk ? result.Music.size() : 0;
}

} // namespace crosstool
