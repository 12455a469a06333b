#pragma once
// SIGTERM, SIGINT and SIGHUP as a Qt signal on the user-interface thread. The system's handler only writes
// the signal's number into a pipe (nothing else is safe there); a socket notifier on the pipe's other
// end brings it into the event loop, where the program can end through its normal close path.

#include <QObject>

class QSocketNotifier;

namespace cross {

class TEndSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; one object at a time.
    explicit TEndSignals(QObject* parent = nullptr);
    // Restores the default handlers.
    ~TEndSignals() override;

    TEndSignals(const TEndSignals&) = delete;
    TEndSignals& operator=(const TEndSignals&) = delete;

    // True once a signal has come (and been passed on through EndRequested).
    bool Requested() const { return Count_ > 0; }

signals:
    void EndRequested(int signalNumber);

private:
    void ReadPipe();

    QSocketNotifier* Notifier_ = nullptr;
    int Count_ = 0;
};

} // namespace cross
