#pragma once
// A modal window for a long job of the model: the job runs on a worker thread the window owns, the
// window shows what is under way with a moving bar, and "Отмена" asks the job to stop through its
// stop token. The window closes itself (accepted) when the job returns or throws.

#include <QDialog>
#include <QString>

#include <exception>
#include <functional>
#include <stop_token>
#include <thread>

class QLabel;
class QPushButton;

namespace cross {

class TWorkForm : public QDialog {
    Q_OBJECT
public:
    // Starts job at once. The job must end soon after its token asks it to stop.
    TWorkForm(QWidget* parent, const QString& title, const QString& text, std::function<void(std::stop_token)> job);
    // Asks the job to stop, if it still runs, and waits for it.
    ~TWorkForm() override;

    // After the window was accepted: throws what the job threw, if it did.
    void RethrowFailure() const;

    QPushButton* CancelButton() const { return Cancel_; }

    void reject() override;

private:
    void Finished(std::exception_ptr failure);

    QLabel* Text_;
    QPushButton* Cancel_;
    std::exception_ptr Failure_;
    // Last member: stopped and joined first, so nothing it touches is gone while it runs.
    std::jthread Worker_;
};

} // namespace cross
