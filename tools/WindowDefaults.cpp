#include "WindowDefaults.h"

#include "ClueDerivation.h"
#include "PuzzleLoad.h"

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

std::size_t OpenAsSavedGame(TPuzzleState& state, std::string_view image, const std::string& path) {
    state.WorkMode = ModeLoadSavedGame;
    try {
        const TPuzzleReadResult result = LoadPuzzleImage(state, image, path, TLoadStart::SavedGame);
        state.WorkMode = ModePlay;
        return result.MusicChunk ? result.Music.size() : 0;
    } catch (...) {
        state.WorkMode = ModePlay;
        throw;
    }
}

} // namespace crosstool
