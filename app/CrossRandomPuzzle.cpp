// "Случайный кроссворд…": a puzzle of the size, kind and difficulty asked for, generated and
// started in play at once. It has no file until the player saves it; its description keeps the seed.

#include "CrossMainForm.h"

#include "CrossError.h"
#include "DialogServices.h"
#include "GameSession.h"
#include "Prompts.h"
#include "PuzzleGenerator.h"
#include "RandomPuzzleForm.h"
#include "WorkForm.h"

#include <QScopeGuard>

#include <chrono>
#include <random>

namespace cross {

namespace {

// Past this the generator gives up with a message rather than leave the window waiting.
constexpr auto kMostGenerationTime = std::chrono::seconds(60);

} // namespace

void TCrossMainForm::RandomPuzzleItemClick() {
    TRandomPuzzleForm dialog(DialogContextOf(*this), this);
    if (Prompts_->RunDialog(dialog) != QDialog::Accepted)
        return;
    TGenerateRequest request = dialog.Chosen();
    request.Seed = std::random_device{}() & 0xFFFFFFFFu;
    TSolveLimits limits;
    limits.Deadline = std::chrono::steady_clock::now() + kMostGenerationTime;
    TGeneratedPuzzle puzzle;
    {
        // The generator runs on a worker under a modal window with "Отмена"; the window waits.
        setCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([this] { unsetCursor(); });
        TWorkForm work(this, QStringLiteral("Случайный кроссворд"),
                       QStringLiteral("Составляется кроссворд %1 x %2…").arg(request.Width).arg(request.Height),
                       [&puzzle, request, limits](std::stop_token stop) mutable {
                           limits.Stop = stop;
                           puzzle = GeneratePuzzle(request, limits);
                       });
        if (Prompts_->RunDialog(work) != QDialog::Accepted)
            return; // cancelled: the game goes on
        try {
            work.RethrowFailure();
        } catch (const TSolveUndecided&) {
            throw CrossError("Не удалось составить случайный кроссворд за " +
                             std::to_string(kMostGenerationTime.count()) + " с: " + GeneratedDescription(request));
        } catch (const TSolveCancelled&) {
            return;
        }
    }
    PlaySoundResource("NEW");
    ShowChange(Session_.StartGenerated(request, puzzle));
    ForgetKeptGame();
}

} // namespace cross
