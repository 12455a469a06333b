#include "PuzzleLoad.h"

#include "ClueDerivation.h"
#include "CrossError.h"
#include "FileNames.h"
#include "InfoLines.h"
#include "RegularFile.h"

namespace cross {

TPuzzleReadResult LoadPuzzleImage(TPuzzleState& state, std::string_view image, const std::string& path,
                                  TLoadStart start) {
    const std::string name = FileDisplayName(path);
    TPuzzleState staged = state;
    if (!staged.Editor)
        staged.Coloured = IsColouredFile(path);
    if (start != TLoadStart::AsIs) {
        staged.ColumnClues.ClearFields(InfoClearMask);
        staged.RowClues.ClearFields(InfoClearMask);
    }
    if (start == TLoadStart::NewGame)
        staged.WorkBoard.Clear();
    // The history's records belong to the board they were made on: undoing them on another puzzle
    // would write its cells into this one. Every load starts a new history.
    staged.UndoHistory.Clear();
    const TPuzzleReadResult result = ReadPuzzleImage(staged, image, name);
    try {
        DeriveClues(staged);
    } catch (const CrossError&) {
        // A picture smaller than the board the file gives: the clues cannot be read from it.
        throw CrossError("Файл «" + name + "» повреждён: рисунок меньше размеров доски.");
    }
    state = std::move(staged);
    return result;
}

TPuzzleReadResult LoadPuzzleFromFile(TPuzzleState& state, const std::string& path, TLoadStart start) {
    const std::string image = ReadPuzzleFileBytes(path);
    return LoadPuzzleImage(state, image, path, start);
}

} // namespace cross
