#include "CrossCheckForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cross {

namespace {

QString PhaseText(TSolvePhase phase) {
    switch (phase) {
    case TSolvePhase::Lines: return QStringLiteral("Логика линий");
    case TSolvePhase::Probing: return QStringLiteral("Пробы клеток");
    case TSolvePhase::Search: return QStringLiteral("Перебор");
    case TSolvePhase::Sat: return QStringLiteral("Поиск решений SAT-решателем");
    }
    return {};
}

} // namespace

TCrossCheckForm::TCrossCheckForm(QWidget* parent, TPuzzleClues clues, TSolveLimits limits)
    : QDialog(parent), Phase_(new QLabel(PhaseText(TSolvePhase::Lines), this)), Bar_(new QProgressBar(this)),
      Cancel_(new QPushButton(QStringLiteral("Отмена"), this)), Timer_(new QTimer(this)) {
    setWindowTitle(QStringLiteral("Проверка кроссворда"));
    setModal(true);
    const std::int64_t cells = std::int64_t(clues.Width) * clues.Height;
    Bar_->setRange(0, int(std::max<std::int64_t>(cells, 1)));
    Bar_->setValue(0);
    Bar_->setFormat(QStringLiteral("решено %v из %m клеток"));
    Bar_->setMinimumWidth(320);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Phase_);
    layout->addWidget(Bar_);
    layout->addLayout(buttons);
    connect(Cancel_, &QPushButton::clicked, this, &TCrossCheckForm::reject);
    connect(Timer_, &QTimer::timeout, this, &TCrossCheckForm::ShowProgress);
    Timer_->start(100);

    Worker_ = std::jthread([this, clues = std::move(clues), limits = std::move(limits)](std::stop_token stop) mutable {
        limits.Stop = stop;
        limits.Progress = [this](const TSolveProgress& report) {
            const std::lock_guard lock(ProgressLock_);
            Latest_ = report;
        };
        const TSolveResult result = SolvePuzzle(clues, limits);
        if (stop.stop_requested())
            return;
        // The window takes the answer on its own thread; a window already gone drops the call.
        QMetaObject::invokeMethod(this, [this, result] { Finished(result); }, Qt::QueuedConnection);
    });
}

TCrossCheckForm::~TCrossCheckForm() {
    Worker_.request_stop();
    if (Worker_.joinable())
        Worker_.join();
}

void TCrossCheckForm::ShowProgress() {
    std::optional<TSolveProgress> report;
    {
        const std::lock_guard lock(ProgressLock_);
        report = Latest_;
    }
    if (!report)
        return;
    QString text = PhaseText(report->Phase);
    if (report->Branches > 0)
        text += QStringLiteral(", ветвей: %1").arg(report->Branches);
    Phase_->setText(text);
    Bar_->setValue(int(report->Decided));
}

void TCrossCheckForm::Finished(const TSolveResult& result) {
    if (Worker_.get_stop_token().stop_requested())
        return; // "Отмена" came first
    Timer_->stop();
    Result_ = result;
    accept();
}

void TCrossCheckForm::reject() {
    Worker_.request_stop();
    Timer_->stop();
    Result_.reset();
    QDialog::reject();
}

} // namespace cross
