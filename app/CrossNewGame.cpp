// "Новая игра": a blank picture in the editor; in play, a puzzle or a saved game from the browser.

#include "CrossMainForm.h"

#include "CrossSelectLevelForm.h"
#include "Prompts.h"

#include <QFileInfo>
#include <QTimer>

namespace cross {

void TCrossMainForm::NewGameClick() {
    if (State_.Editor) {
        // A new puzzle of the same size and look: nothing of the one before stays, neither its
        // texts, font, difficulty, clues and tune nor its file, which a save would overwrite.
        const TPuzzleState fresh;
        State_.WorkBoard.Clear();
        State_.UndoHistory.Clear();
        UpdateUndoButtons();
        SetClueDepth(1);
        DeriveClues();
        SetGameName(QString());
        State_.GameAuthor.clear();
        State_.GameDescription.clear();
        State_.GridFontName = fresh.GridFontName;
        State_.GridFontSize = fresh.GridFontSize;
        SetDifficulty(fresh.Difficulty);
        State_.CurrentFile.clear();
        SetMusicFile(QString());
        RepaintGrid();
        GamePropItemsClick();
        UpdateCaption();
        return;
    }
    PlaySoundResource("NEW");
    TCrossSelectLevelForm browser(*this, this);
    if (Prompts_->RunDialog(browser) == QDialog::Accepted && !browser.SelectedFile.isEmpty()) {
        const QString suffix = QLatin1Char('.') + QFileInfo(browser.SelectedFile).suffix();
        const bool savedGame = suffix == QLatin1String(".scg") || suffix == QLatin1String(".scc");
        // The board, the clues' fields, the history and the tune go with the old game; the load
        // itself takes them from the file, or refuses it and leaves the old game whole.
        LoadNewGame(browser.SelectedFile, savedGame ? ModeLoadSavedGame : ModeLoadPuzzle);
        RepaintGrid();
        SetPlayTime(0);
        Timer1->start();
    }
    UpdateCaption();
}

} // namespace cross
