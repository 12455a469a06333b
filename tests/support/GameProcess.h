#pragma once
// The game's own executable run as a user runs it, offscreen and silent, for tests that end it the
// way the system does.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <csignal>

#include <sys/types.h>

#ifndef JAPCROSS_GAME
#error "JAPCROSS_GAME must name the game's executable"
#endif

namespace cross::test {

// Starts the game with arguments, with no display (Qt's offscreen platform) and SDL's dummy audio.
inline void StartGameProcess(QProcess& game, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("SDL_AUDIODRIVER", "dummy");
    game.setProcessEnvironment(env);
    game.start(QStringLiteral(JAPCROSS_GAME), arguments);
}

// Sends signal to the running game. True when it ended within 10 s; otherwise it is killed.
inline bool EndedBySignal(QProcess& game, int signal) {
    ::kill(pid_t(game.processId()), signal);
    if (game.waitForFinished(10000))
        return true;
    game.kill();
    game.waitForFinished(5000);
    return false;
}

} // namespace cross::test
