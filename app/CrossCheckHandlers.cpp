// "Проверить кроссворд": the solver decides, on a worker thread, whether the clues of the picture
// being drawn have exactly one solution; the answer comes back to the window as a queued call.

#include "CrossMainForm.h"

#include "DrawGrid.h"
#include "PuzzleSolver.h"

#include <QAction>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>

#include <functional>
#include <thread>

namespace cross {

// One check in flight. Dropping it asks the solver to stop and waits for the worker, which then
// posts nothing.
class TCrossCheckRun {
public:
    TCrossCheckRun(TPuzzleClues clues, std::function<void(const TSolveResult&)> done)
        : Worker_([clues = std::move(clues), done = std::move(done)](std::stop_token stop) {
              const TSolveResult result = SolvePuzzle(clues, stop);
              if (!stop.stop_requested())
                  done(result);
          }) {}

private:
    std::jthread Worker_; // its destructor requests the stop and joins
};

namespace {

const QString kCheckCaption = QStringLiteral("Проверить кроссворд");

} // namespace

void TCrossMainForm::CheckCrossItemClick() {
    if (!State_.Editor)
        return;
    ForgetCrossCheck();
    const std::uint64_t run = ++CheckRunNumber_;
    QPointer<TCrossMainForm> self(this);
    CheckRun_ = std::make_shared<TCrossCheckRun>(CluesOfState(State_), [self, run](const TSolveResult& result) {
        // Runs on the worker; the window takes the result on its own thread.
        QMetaObject::invokeMethod(
            self.data(),
            [self, run, result] {
                if (self)
                    self->Guard([&] { self->CheckCrossFinished(run, result); });
            },
            Qt::QueuedConnection);
    });
    // The window stays usable while the check runs; the cursor says that it does.
    setCursor(Qt::BusyCursor);
}

void TCrossMainForm::CheckCrossFinished(std::uint64_t run, const TSolveResult& result) {
    // A later check or a press on the grid has made this answer stale.
    if (run != CheckRunNumber_ || !CheckRun_ || !State_.Editor)
        return;
    CheckRun_.reset();
    unsetCursor();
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
        text = QStringLiteral("Кроссворд имеет несколько решений.");
        icon = PromptIcon::Warning;
        const TMainBoard& first = result.Solutions.at(0);
        const TMainBoard& second = result.Solutions.at(1);
        CheckDifferenceMask_.assign(std::size_t(first.Width()) * std::size_t(first.Height()), 0);
        for (std::int32_t y = 0; y < first.Height(); ++y)
            for (std::int32_t x = 0; x < first.Width(); ++x)
                if (first.GetCell(x, y) != second.GetCell(x, y)) {
                    CheckDifferences_.emplace_back(x, y);
                    CheckDifferenceMask_[std::size_t(x) + std::size_t(y) * std::size_t(first.Width())] = 1;
                }
        RepaintGrid();
        break;
    }
    case TSolveVerdict::NoSolution:
        text = QStringLiteral("Кроссворд не имеет решения.");
        icon = PromptIcon::Warning;
        break;
    case TSolveVerdict::Cancelled:
        return;
    }
    Prompts_->ShowMessage(kCheckCaption, text, icon);
}

void TCrossMainForm::ForgetCrossCheck() {
    if (CheckRun_)
        unsetCursor();
    CheckRun_.reset();
    ++CheckRunNumber_;
    if (CheckDifferences_.empty())
        return;
    CheckDifferences_.clear();
    CheckDifferenceMask_.clear();
    DrawGrid1->Refresh();
}

void TCrossMainForm::PaintCheckDifference(QPainter& painter, int col, int row, const QRect& rect) {
    if (CheckDifferenceMask_.empty() || !State_.Editor)
        return;
    const int x = col - State_.ClueDepth;
    const int y = row - State_.ClueDepth;
    if (x < 0 || y < 0 || x >= BoardWidth() || y >= BoardHeight())
        return;
    const std::size_t index = std::size_t(x) + std::size_t(y) * std::size_t(BoardWidth());
    if (index >= CheckDifferenceMask_.size() || !CheckDifferenceMask_[index])
        return;
    painter.save();
    painter.fillRect(rect, QColor(255, 0, 0, 90));
    const int pen = std::max(1, rect.width() / 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 0, 0));
    painter.drawRect(QRect(rect.left(), rect.top(), rect.width(), pen));
    painter.drawRect(QRect(rect.left(), rect.bottom() - pen + 1, rect.width(), pen));
    painter.drawRect(QRect(rect.left(), rect.top(), pen, rect.height()));
    painter.drawRect(QRect(rect.right() - pen + 1, rect.top(), pen, rect.height()));
    painter.restore();
}

} // namespace cross
