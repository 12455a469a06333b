#include "GameStart.h"

#include "CellChanges.h"
#include "CrossError.h"

namespace cross {

TPuzzleState StartupState() {
    TPuzzleState state; // a puzzle's defaults, in play
    state.SetClueDepth(1);
    state.ResizeBoard(15, 15);
    return state;
}

void SwitchEditor(TPuzzleState& state) {
    state.Editor = !state.Editor;
    state.UndoHistory.Clear();
    if (state.Editor) {
        state.WorkBoard.Assign(state.PictureBoard);
        state.PlayTime = 0;
        state.LastCellX = -1;
        state.LastCellY = -1;
        state.WorkMode = ModeEditor;
    } else {
        state.WorkMode = ModePlay;
        state.PictureBoard.Assign(state.WorkBoard);
        state.WorkBoard.Clear();
    }
    DeriveCluesAndRemember(state);
}

TPuzzleState EditorStartupState() {
    TPuzzleState state = StartupState();
    SwitchEditor(state);
    return state;
}

void StartNewPicture(TPuzzleState& state) {
    const TPuzzleState fresh;
    state.WorkBoard.Clear();
    state.UndoHistory.Clear();
    state.SetClueDepth(1);
    DeriveCluesAndRemember(state);
    state.GameName.clear();
    state.GameAuthor.clear();
    state.GameDescription.clear();
    state.GridFontName = fresh.GridFontName;
    state.GridFontSize = fresh.GridFontSize;
    state.Difficulty = fresh.Difficulty;
    state.CurrentFile.clear();
}

void StartBlankPicture(TPuzzleState& state, std::int32_t width, std::int32_t height, bool coloured) {
    for (const std::int32_t side : {width, height})
        if (side < BlankPictureMinSide || side > BlankPictureMaxSide)
            ThrowRangeError();
    if (!state.Editor)
        SwitchEditor(state);
    state.Coloured = coloured;
    // The colour cycle's last cell belongs to the picture before.
    state.LastCellX = -1;
    state.LastCellY = -1;
    state.ResizeBoard(width, height);
    state.PictureBoard.Clear();
    StartNewPicture(state);
    state.SetModified(false);
}

} // namespace cross
