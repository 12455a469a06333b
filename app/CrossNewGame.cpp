// "Новая игра": a blank picture in the editor; in play, a puzzle or a saved game from the browser.

#include "CrossMainForm.h"

#include "CrossError.h"
#include "CrossSelectLevelForm.h"
#include "DialogServices.h"
#include "FileKinds.h"
#include "GameStart.h"
#include "Prompts.h"

#include <QFileInfo>
#include <QTimer>

namespace cross {

void TCrossMainForm::NewGameClick() {
    if (State_.Editor) {
        StartNewPicture(State_);
        UpdateUndoButtons();
        CluesDerived();
        SetGameName(QString());
        SetDifficulty(State_.Difficulty);
        SetMusicFile(QString());
        RepaintGrid();
        GamePropItemsClick();
        UpdateCaption();
        return;
    }
    PlaySoundResource("NEW");
    TCrossSelectLevelForm browser(DialogContextOf(*this), this);
    if (Prompts_->RunDialog(browser) == QDialog::Accepted && !browser.SelectedFile.isEmpty())
        StartGameFile(browser.SelectedFile);
    UpdateCaption();
}

void TCrossMainForm::StartGameFile(const QString& path) {
    // The board, the clues' fields, the history and the tune go with the old game; the load
    // itself takes them from the file, or refuses it and leaves the old game whole.
    LoadNewGame(path);
    RepaintGrid();
    SetPlayTime(0);
    Timer1->start();
}

void TCrossMainForm::OpenStartFile(const QString& path) {
    const TFileKind* kind = FindFileKind(path.toStdString());
    if (kind && kind->Role == TFileRole::Solution) {
        // A solution file becomes a picture in the editor, as "Загрузить" imports it there.
        EditItemClick();
        try {
            ImportSolutionFile(path);
        } catch (...) {
            EditItemClick();
            throw;
        }
        return;
    }
    if (!kind)
        throw CrossError("Файл «" + QFileInfo(path).fileName().toStdString() +
                         "» не кроссворд, не сохранённая игра и не файл решения.");
    StartGameFile(path);
    UpdateCaption();
}

} // namespace cross
