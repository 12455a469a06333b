#include "EndSignals.h"

#include "CrossError.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdio>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace cross {

namespace {

int gPipe[2] = {-1, -1};

void OnSignal(int number) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // A full pipe already holds a request to end; losing this byte loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &byte, 1);
    errno = saved;
}

void Handle(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, nullptr);
}

} // namespace

TEndSignals::TEndSignals(QObject* parent) : QObject(parent) {
    if (gPipe[0] >= 0)
        throw CrossError("Обработчик сигналов завершения уже установлен.");
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        // Without the pipe the signals keep their default action: the program ends at once.
        std::perror("japcross: pipe2");
        gPipe[0] = gPipe[1] = -1;
        return;
    }
    Notifier_ = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(Notifier_, &QSocketNotifier::activated, this, &TEndSignals::ReadPipe);
    Handle(SIGTERM, OnSignal);
    Handle(SIGINT, OnSignal);
    // The terminal the game was started from closed: its default action would end the program
    // there and then, and lose the game on the board.
    Handle(SIGHUP, OnSignal);
}

TEndSignals::~TEndSignals() {
    if (!Notifier_)
        return;
    Handle(SIGTERM, SIG_DFL);
    Handle(SIGINT, SIG_DFL);
    Handle(SIGHUP, SIG_DFL);
    delete Notifier_;
    ::close(gPipe[0]);
    ::close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

void TEndSignals::ReadPipe() {
    unsigned char byte = 0;
    int last = 0;
    while (::read(gPipe[0], &byte, 1) == 1)
        last = byte;
    if (last == 0)
        return;
    ++Count_;
    emit EndRequested(last);
}

} // namespace cross
