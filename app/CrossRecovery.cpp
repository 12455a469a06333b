// Ending by SIGTERM or SIGINT: the unsaved drawing goes to a recovery copy in the home, and the next
// start offers it back.

#include "CrossMainForm.h"

#include "ApplicationTitle.h"
#include "AtomicFile.h"
#include "CrossError.h"
#include "FileKinds.h"
#include "FileNames.h"
#include "Prompts.h"
#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace cross {

namespace {

// Not under games/ or SAVE/, so that the browser never lists it.
QString RecoveryDir(const TProgramHome& home) { return home.Dir + QStringLiteral("/recovery"); }
const QString kDrawingName = QStringLiteral("drawing");
// The file the drawing was last loaded from or saved to, so that "Сохранить" proposes it again.
const QString kSourceName = QStringLiteral("source.txt");

QString DrawingName(bool coloured) {
    return kDrawingName + QLatin1String(GameFileKind(TFileRole::Puzzle, coloured).Extension);
}

void RemoveRecovery(const TProgramHome& home) {
    QDir dir(RecoveryDir(home));
    for (const bool coloured : {false, true})
        dir.remove(DrawingName(coloured));
    dir.remove(kSourceName);
    QDir(home.Dir).rmdir(QStringLiteral("recovery"));
}

} // namespace

QString TCrossMainForm::RecoveryCopy() const {
    for (const bool coloured : {false, true}) {
        const QString path = RecoveryDir(Home_) + QLatin1Char('/') + DrawingName(coloured);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void TCrossMainForm::WriteRecoveryCopy() {
    RemoveRecovery(Home_);
    QDir().mkpath(RecoveryDir(Home_));
    const QString dir = RecoveryDir(Home_) + QLatin1Char('/');
    WritePuzzleFile(dir + DrawingName(State_.Coloured));
    WriteFileAtomically((dir + kSourceName).toStdString(), State_.CurrentFile);
}

bool TCrossMainForm::OfferRecoveryCopy() {
    const QString copy = RecoveryCopy();
    if (copy.isEmpty())
        return false;
    const bool restore =
        Prompts_->AskYesNo(ApplicationTitle(), QStringLiteral("Восстановить несохранённый рисунок?"), PromptIcon::Question);
    if (!restore) {
        RemoveRecovery(Home_);
        return false;
    }
    // The drawing matters more than the name it came from: without that name it is restored as new.
    std::string original;
    try {
        original = ReadRegularFile((RecoveryDir(Home_) + QLatin1Char('/') + kSourceName).toStdString(), 64 * 1024);
    } catch (const CrossError&) {
    }
    // Asked once: a copy that does not load is not offered again.
    struct TRemoveAtEnd {
        const TProgramHome& Home;
        ~TRemoveAtEnd() { RemoveRecovery(Home); }
    } removeAtEnd{Home_};

    ShowChange(Session_.ChooseKind(IsColouredFile(copy.toStdString())));
    if (!State_.Editor)
        EditItemClick();
    LoadPuzzleFile(copy);
    ShowChange(Session_.Recovered(original));
    return true;
}

void TCrossMainForm::EndBySignal() {
    if (Ending_)
        return;
    Ending_ = true;
    PlayClock->stop();
    if (State_.Editor && IsModified()) {
        // No box: nobody may be there to close it, and the program must end.
        try {
            WriteRecoveryCopy();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "japcross: %s\n", error.what());
        }
    }
    close();
    Quit_();
}

} // namespace cross
