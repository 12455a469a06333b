// The puzzle properties dialog, opened from the menu "Редактор", the toolbar, the editor's new game
// and the end of an import, and what its OK changes in the window.

#include "CrossMainForm.h"

#include "AtomicFile.h"
#include "CrossError.h"
#include "CrossOptForm.h"
#include "DialogServices.h"
#include "FileLimits.h"
#include "Prompts.h"
#include "RegularFile.h"

#include <QFileInfo>

namespace cross {

namespace {

QString CanonicalOrEmpty(const QString& path) { return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath(); }

// "Музыка" off drops the tune; on, the chosen file becomes the tune through the working file.
void ApplyTune(TCrossMainForm& window, const TPuzzleProperties& chosen) {
    if (!chosen.Music) {
        window.SetMusicFile(QString());
        return;
    }
    const QString current = QString::fromStdString(window.State().MusicFile);
    // The tune's own working file chosen again: that tune stays as it is.
    if (!current.isEmpty() && !CanonicalOrEmpty(chosen.TuneFile).isEmpty() &&
        CanonicalOrEmpty(chosen.TuneFile) == CanonicalOrEmpty(current))
        return;
    if (chosen.TuneFile.isEmpty())
        throw CrossError("Не выбран файл мелодии");
    // Read first, through the bounded reader (a FIFO or a device is refused, not waited on), so that
    // a tune that cannot be read leaves the current one in place.
    const std::string tune = ReadRegularFile(chosen.TuneFile.toStdString(), MaxTuneBytes);
    window.SetMusicFile(QString());
    const QString work = window.TuneWorkFile();
    WriteFileAtomically(work.toStdString(), tune);
    window.SetMusicFile(work);
}

} // namespace

void ApplyPuzzleProperties(TCrossMainForm& window, const TPuzzleProperties& chosen) {
    TPuzzleState& state = window.State();
    // The font, the names and the cell size.
    state.GridFontName = chosen.FontName;
    state.GridFontSize = chosen.FontSize;
    window.SetGameName(chosen.GameName);
    state.GameAuthor = chosen.Author;
    window.SetCellSize(chosen.CellSize);
    // The colours of the grid and of the cell codes.
    state.GridColour = chosen.GridColour;
    state.NumberColour = chosen.NumberColour;
    state.SplitColour = chosen.SplitColour;
    state.CellColours = chosen.CellColours;
    // A difficulty outside the four items shows none and stays as it was.
    if (chosen.Difficulty >= 0)
        window.SetDifficulty(chosen.Difficulty);
    // The description, the changed mark and the board's size.
    state.GameDescription = chosen.Description;
    window.SetModified(true);
    window.ResizeBoard(chosen.Width, chosen.Height);
    ApplyTune(window, chosen);
    // The palette buttons show the new colours.
    window.ApplyPaletteColours();
}

void TCrossMainForm::GamePropItemsClick() {
    TCrossOptForm dialog(
        State_, DialogContextOf(*this), [this](const TPuzzleProperties& chosen) { ApplyPuzzleProperties(*this, chosen); },
        this);
    if (Prompts_->RunDialog(dialog) == QDialog::Accepted)
        RepaintGrid();
}

} // namespace cross
