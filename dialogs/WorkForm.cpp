#include "WorkForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace cross {

TWorkForm::TWorkForm(QWidget* parent, const QString& title, const QString& text, std::function<void(std::stop_token)> job)
    : QDialog(parent), Text_(new QLabel(text, this)), Cancel_(new QPushButton(QStringLiteral("Отмена"), this)) {
    setObjectName(QStringLiteral("WorkForm"));
    setWindowTitle(title);
    setModal(true);
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0); // no measure of how far the job is: the bar only moves
    bar->setMinimumWidth(320);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text_);
    layout->addWidget(bar);
    layout->addLayout(buttons);
    connect(Cancel_, &QPushButton::clicked, this, &TWorkForm::reject);

    Worker_ = std::jthread([this, job = std::move(job)](std::stop_token stop) {
        std::exception_ptr failure;
        try {
            job(stop);
        } catch (...) {
            failure = std::current_exception();
        }
        if (stop.stop_requested())
            return;
        // The window takes the end on its own thread; a window already gone drops the call.
        QMetaObject::invokeMethod(this, [this, failure] { Finished(failure); }, Qt::QueuedConnection);
    });
}

TWorkForm::~TWorkForm() {
    Worker_.request_stop();
    if (Worker_.joinable())
        Worker_.join();
}

void TWorkForm::RethrowFailure() const {
    if (Failure_)
        std::rethrow_exception(Failure_);
}

void TWorkForm::Finished(std::exception_ptr failure) {
    if (Worker_.get_stop_token().stop_requested())
        return; // "Отмена" came first
    Failure_ = std::move(failure);
    accept();
}

void TWorkForm::reject() {
    Worker_.request_stop();
    Failure_ = nullptr;
    QDialog::reject();
}

} // namespace cross
