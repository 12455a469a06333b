// "Новая игра": in the editor an empty picture of the size and kind asked ("Новый рисунок…"); in
// play, a puzzle or a saved game from the browser.

#include "CrossMainForm.h"

#include "CrossError.h"
#include "CrossExchangeHandlers.h"
#include "CrossSelectLevelForm.h"
#include "DialogServices.h"
#include "FileKinds.h"
#include "GameStart.h"
#include "NewPictureForm.h"
#include "Prompts.h"

#include <QFileInfo>
#include <QTimer>

namespace cross {

void TCrossMainForm::NewGameClick() {
    if (State_.Editor) {
        NewPictureItemClick();
        return;
    }
    ChooseGame({});
}

void TCrossMainForm::NextGameClick() {
    if (State_.Editor) {
        NewGameClick();
        return;
    }
    TBrowserStart start;
    start.Node = TCrossSelectLevelForm::FolderNodeOf(State_.CurrentFile, State_.Difficulty);
    start.After = State_.CurrentFile;
    ChooseGame(std::move(start));
}

void TCrossMainForm::ChooseGame(TBrowserStart start) {
    PlaySoundResource("NEW");
    std::optional<TKeptGameOffer> kept = KeptGameOffer();
    if (kept) {
        start.KeptGameName = kept->Name;
        start.KeptGameSource = kept->Kept.Source;
    }
    TCrossSelectLevelForm browser(DialogContextOf(*this), this);
    browser.OpenOn(start);
    if (Prompts_->RunDialog(browser) != QDialog::Accepted)
        return;
    if (browser.ContinueChosen && kept) {
        ContinueKeptGame(std::move(*kept));
        return;
    }
    if (browser.RandomChosen) {
        RandomPuzzleItemClick();
        return;
    }
    // By the bytes of its path: a name that is not UTF-8 opens all the same.
    if (!browser.SelectedPath.empty())
        StartGameFile(browser.SelectedPath);
}

void TCrossMainForm::NewPictureItemClick() {
    TNewPictureForm dialog(DialogContextOf(*this),
                           TNewPictureChoice{State_.BoardWidth(), State_.BoardHeight(), State_.Coloured}, this);
    if (Prompts_->RunDialog(dialog) != QDialog::Accepted)
        return;
    const TNewPictureChoice chosen = dialog.Chosen();
    ShowChange(Session_.NewPicture(chosen.Width, chosen.Height, chosen.Coloured));
    if (Switches_.FitWindow)
        FitWindowToGrid();
}

void TCrossMainForm::StartGameFile(const QString& path) { StartGameFile(path.toStdString()); }

void TCrossMainForm::StartGameFile(const std::string& file) {
    // The board, the clues' fields, the history and the tune go with the old game; the load
    // itself takes them from the file, or refuses it and leaves the old game whole.
    LoadNewGame(file);
    ShowChange(Session_.StartClock(true));
    ForgetKeptGame();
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
    if (kind && kind->Role == TFileRole::Exchange) {
        // A puzzle of another program's format: imported into the editor, as "Импорт из..." does.
        const bool wasEditor = State_.Editor;
        if (!wasEditor)
            EditItemClick();
        try {
            ExchangeEntryFor(path, false)->Import(*this, path);
        } catch (...) {
            if (!wasEditor)
                EditItemClick();
            throw;
        }
        return;
    }
    if (!kind)
        throw CrossError("Файл «" + QFileInfo(path).fileName().toStdString() +
                         "» не кроссворд, не сохранённая игра, не файл решения и не кроссворд открытого формата.");
    StartGameFile(path);
}

} // namespace cross
