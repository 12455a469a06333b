// A game in progress is never lost: a close of any kind (the close button, "Выход", Ctrl+Q, a
// signal) keeps it in the home, and the next browser offers to go on with it.

#include "CrossMainForm.h"

#include "ApplicationTitle.h"
#include "CrossError.h"
#include "KeptGame.h"
#include "Prompts.h"

#include <QScopeGuard>

namespace cross {

QString TCrossMainForm::KeptGameDir() const { return Home_.Dir + QStringLiteral("/kept-game"); }

void TCrossMainForm::KeepGameInProgress() {
    if (IsGameInProgress(State_))
        KeepGame(Session_, KeptGameDir().toStdString());
}

QString TCrossMainForm::KeptGameOffer() {
    const std::string dir = KeptGameDir().toStdString();
    const std::optional<TKeptGame> kept = FindKeptGame(dir);
    if (!kept)
        return {};
    try {
        return QString::fromStdString(KeptGameName(Session_, *kept));
    } catch (const CrossError& error) {
        DropKeptGame(dir);
        Prompts_->ShowMessage(ApplicationTitle(),
                              QStringLiteral("Игру, начатую в прошлый раз, продолжить нельзя: %1\nОна удалена.")
                                  .arg(QString::fromUtf8(error.what())),
                              PromptIcon::Warning);
        return {};
    }
}

void TCrossMainForm::ContinueKeptGame() {
    const std::string dir = KeptGameDir().toStdString();
    const std::optional<TKeptGame> kept = FindKeptGame(dir);
    if (!kept)
        return;
    // From here on the game on the board is the one a close keeps; a copy that does not load is
    // said once and not offered again.
    const auto drop = qScopeGuard([&dir] { DropKeptGame(dir); });
    LoadPuzzleFile(kept->File, TLoadStart::SavedGame);
    ShowChange(KeptGameResumed(Session_, *kept));
    TimeGameOfCurrentFile();
}

void TCrossMainForm::ForgetKeptGame() { DropKeptGame(KeptGameDir().toStdString()); }

} // namespace cross
