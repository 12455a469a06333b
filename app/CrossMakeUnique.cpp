// "Сделать однозначным": after a check that found several solutions, the few cell changes that leave
// one solution, shown on the board (green) and applied as one undo step when the user agrees.

#include "CrossMainForm.h"

#include "CrossError.h"
#include "Prompts.h"
#include "WorkForm.h"

#include <QScopeGuard>

#include <chrono>

namespace cross {

namespace {

const QString kMakeUniqueCaption = QStringLiteral("Сделать однозначным");

// The search checks the picture again after each change it tries; past this it gives up.
constexpr auto kMostSearchTime = std::chrono::seconds(60);

} // namespace

void TCrossMainForm::OfferMakeUnique() {
    TSolveLimits limits;
    limits.Deadline = std::chrono::steady_clock::now() + kMostSearchTime;
    TUniqueProposal found;
    {
        // The search runs on a worker under a modal window with "Отмена"; it only reads the picture,
        // which the modal window keeps as it is.
        setCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([this] { unsetCursor(); });
        TWorkForm work(this, kMakeUniqueCaption,
                       QStringLiteral("Подбираются клетки, после изменения которых решение единственное…"),
                       [this, &found, limits](std::stop_token stop) mutable {
                           limits.Stop = stop;
                           found = Session_.FindUniqueChanges(limits);
                       });
        if (Prompts_->RunDialog(work) != QDialog::Accepted) {
            ShowChange(Session_.ForgetCheck());
            return;
        }
        try {
            work.RethrowFailure();
        } catch (const TSolveUndecided&) {
            throw CrossError("Не удалось сделать кроссворд однозначным за " + std::to_string(kMostSearchTime.count()) +
                             " с.");
        } catch (const TSolveCancelled&) {
            return;
        }
    }
    TChangeRecord proposed = Session_.ShowUniqueProposal(std::move(found));
    const std::string message = std::exchange(proposed.Message, std::string());
    ShowChange(proposed);
    const auto& changes = Session_.UniqueProposal();
    if (changes.empty()) {
        Prompts_->ShowMessage(kMakeUniqueCaption, QString::fromStdString(message), PromptIcon::Information);
        return;
    }
    int fills = 0;
    for (const TCellChange& change : changes)
        fills += change.Code != 0 ? 1 : 0;
    const QString question =
        QStringLiteral("Чтобы решение стало единственным, изменить клеток: %1\n"
                       "(закрасить — %2, отмечены зелёным; очистить — %3, перечёркнуты).\n\nИзменить?")
            .arg(changes.size())
            .arg(fills)
            .arg(qsizetype(changes.size()) - fills);
    if (Prompts_->AskYesNo(kMakeUniqueCaption, question, PromptIcon::Question))
        ShowChange(Session_.ApplyUniqueProposal());
    else
        ShowChange(Session_.ForgetCheck());
}

} // namespace cross
