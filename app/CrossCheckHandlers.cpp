// "Проверить кроссворд": the solver decides, on a worker thread under the modal window
// "Проверка кроссворда", whether the clues of the picture being drawn have exactly one solution.

#include "CrossMainForm.h"

#include "CrossCheckForm.h"
#include "DrawGrid.h"
#include "PuzzleSolver.h"


namespace cross {

namespace {

const QString kCheckCaption = QStringLiteral("Проверить кроссворд");

} // namespace

void TCrossMainForm::CheckCrossItemClick() {
    if (!State_.Editor)
        return;
    ForgetCrossCheck();
    // The check runs on the window's worker; the modal window shows its progress and offers
    // "Отмена", which leaves the picture as it was.
    TCrossCheckForm form(this, CluesOfState(State_));
    if (Prompts_->RunDialog(form) != QDialog::Accepted || !form.Result())
        return;
    CheckCrossFinished(*form.Result());
}

void TCrossMainForm::CheckCrossFinished(const TSolveResult& result) {
    QString text;
    PromptIcon icon = PromptIcon::Information;
    switch (result.Verdict) {
    case TSolveVerdict::UniqueByLines:
        text = QStringLiteral("Кроссворд имеет единственное решение.\nРешается логически, без перебора.");
        break;
    case TSolveVerdict::UniqueBySearch:
        text = QStringLiteral("Кроссворд имеет единственное решение.\nДля решения нужен перебор.");
        break;
    case TSolveVerdict::Several: {
        ShowChange(Session_.SetCheckDifferences(result.Solutions.at(0), result.Solutions.at(1)));
        // The red cells show where the solutions differ; the question offers to end that.
        if (Prompts_->AskYesNo(kCheckCaption, QStringLiteral("Кроссворд имеет несколько решений.\nСделать однозначным?"),
                               PromptIcon::Warning))
            OfferMakeUnique();
        return;
    }
    case TSolveVerdict::NoSolution:
        text = QStringLiteral("Кроссворд не имеет решения.");
        icon = PromptIcon::Warning;
        break;
    case TSolveVerdict::Undecided:
        text = QStringLiteral("Проверка не закончена: ей не хватило памяти (предел %1 МБ).\n"
                              "Единственность решения не установлена.")
                   .arg(DefaultSolveMemoryBound >> 20);
        icon = PromptIcon::Warning;
        break;
    case TSolveVerdict::Cancelled:
        return;
    }
    Prompts_->ShowMessage(kCheckCaption, text, icon);
}

void TCrossMainForm::ForgetCrossCheck() { ShowChange(Session_.ForgetCheck()); }

} // namespace cross
