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

std::optional<TCrossMainForm::TKeptGameOffer> TCrossMainForm::KeptGameOffer() {
    const std::string dir = KeptGameDir().toStdString();
    std::optional<TKeptGame> kept = FindKeptGame(dir);
    if (!kept)
        return std::nullopt;
    try {
        // Read once: the copy that names the game is the one a "Продолжить" takes.
        TGameSession::TStagedOpen staged = StageKeptGame(Session_, *kept);
        QString name = QString::fromStdString(KeptGameName(staged, *kept));
        return TKeptGameOffer{std::move(*kept), std::move(staged), std::move(name)};
    } catch (const CrossError& error) {
        DropKeptGame(dir);
        Prompts_->ShowMessage(ApplicationTitle(),
                              QStringLiteral("Игру, начатую в прошлый раз, продолжить нельзя: %1\nОна удалена.")
                                  .arg(QString::fromUtf8(error.what())),
                              PromptIcon::Warning);
        return std::nullopt;
    }
}

void TCrossMainForm::ContinueKeptGame(TKeptGameOffer offer) {
    // From here on the game on the board is the one a close keeps; a copy that does not load is
    // said once and not offered again.
    const auto drop = qScopeGuard([this] { ForgetKeptGame(); });
    TakeStagedFile(std::move(offer.Staged));
    ShowChange(KeptGameResumed(Session_, offer.Kept));
    TimeGameOfCurrentFile();
}

void TCrossMainForm::ForgetKeptGame() { DropKeptGame(KeptGameDir().toStdString()); }

} // namespace cross
