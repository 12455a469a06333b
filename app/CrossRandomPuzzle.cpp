// "Случайный кроссворд…": a puzzle of the size, kind and difficulty asked for, generated and
// started in play at once. It has no file until the player saves it; its description keeps the seed.

#include "CrossMainForm.h"

#include "CrossError.h"
#include "DialogServices.h"
#include "GameSession.h"
#include "Prompts.h"
#include "PuzzleGenerator.h"
#include "RandomPuzzleForm.h"

#include <QApplication>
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
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        try {
            puzzle = GeneratePuzzle(request, limits);
        } catch (const TSolveUndecided&) {
            throw CrossError("Не удалось составить случайный кроссворд за " +
                             std::to_string(kMostGenerationTime.count()) + " с: " + GeneratedDescription(request));
        }
    }
    PlaySoundResource("NEW");
    ShowChange(Session_.StartGenerated(request, puzzle));
}

} // namespace cross
