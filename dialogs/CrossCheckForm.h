#pragma once
// "Проверка кроссворда": the modal window of the uniqueness check. The solver runs on a worker
// thread the window owns; the window shows its phase and how many cells are decided, and "Отмена"
// stops it. The window closes itself (accepted) when the solver has an answer.

#include "PuzzleSolver.h"

#include <QDialog>

#include <mutex>
#include <optional>
#include <thread>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace cross {

class TCrossCheckForm : public QDialog {
    Q_OBJECT
public:
    // Starts the check at once; limits.Stop and limits.Progress are the window's own.
    TCrossCheckForm(QWidget* parent, TPuzzleClues clues, TSolveLimits limits = {});
    // Stops the check, if it still runs, and waits for the worker (it stops within milliseconds).
    ~TCrossCheckForm() override;

    // The answer, once the window has been accepted; none after "Отмена".
    const std::optional<TSolveResult>& Result() const { return Result_; }

    QLabel* PhaseLabel() const { return Phase_; }
    QProgressBar* ProgressBar() const { return Bar_; }
    QPushButton* CancelButton() const { return Cancel_; }

    void reject() override;

private:
    void ShowProgress();
    void Finished(const TSolveResult& result);

    QLabel* Phase_;
    QProgressBar* Bar_;
    QPushButton* Cancel_;
    QTimer* Timer_;
    std::optional<TSolveResult> Result_;
    std::mutex ProgressLock_;
    std::optional<TSolveProgress> Latest_; // under ProgressLock_
    // Last member: stopped and joined first, so nothing it touches is gone while it runs.
    std::jthread Worker_;
};

} // namespace cross
