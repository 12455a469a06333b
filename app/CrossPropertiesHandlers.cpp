// The puzzle properties dialog, opened from the menu "Редактор", the toolbar and the end of an import,
// and what its OK changes in the window.

#include "CrossMainForm.h"

#include "AtomicFile.h"
#include "CrossError.h"
#include "CrossOptForm.h"
#include "DialogServices.h"
#include "FileLimits.h"
#include "Prompts.h"
#include "RegularFile.h"

#include <QFileInfo>

#include <utility>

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
    TPuzzleLook look;
    look.FontName = chosen.FontName;
    look.FontSize = chosen.FontSize;
    look.GameName = chosen.GameName.toStdString();
    look.Author = chosen.Author;
    look.CellSize = chosen.CellSize;
    look.GridColour = chosen.GridColour;
    look.NumberColour = chosen.NumberColour;
    look.SplitColour = chosen.SplitColour;
    look.CellColours = chosen.CellColours;
    look.Difficulty = chosen.Difficulty;
    look.Description = chosen.Description;
    look.Width = chosen.Width;
    look.Height = chosen.Height;
    // The palette buttons show the new colours once the tune is in: a tune that fails leaves them.
    TChangeRecord change = window.Session().ApplyLook(look);
    const bool palette = std::exchange(change.PaletteChanged, false);
    window.ShowChange(change);
    ApplyTune(window, chosen);
    if (palette)
        window.ApplyPaletteColours();
}

void TCrossMainForm::GamePropItemsClick() {
    TCrossOptForm dialog(
        State_, DialogContextOf(*this), [this](const TPuzzleProperties& chosen) { ApplyPuzzleProperties(*this, chosen); },
        this);
    Prompts_->RunDialog(dialog);
}

} // namespace cross
