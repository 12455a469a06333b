#pragma once
// The game's own server (japcross-server of the build, with the build's japcross-tool) on 127.0.0.1,
// a free port and a temporary folder: the served tree in Root(), the private folder beside it.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace cross::test {

class GameServer {
public:
    GameServer() = default;
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;
    ~GameServer() { Stop(); }

    static QString Folder() { return QStringLiteral("GAMES/NONOGRAM/UP_GAMES"); }

    // Starts the server with arguments beside its folders and waits until it listens.
    void Start(const QStringList& arguments = {}) {
        ASSERT_TRUE(Dir_.isValid());
        QStringList all{QStringLiteral(JAPCROSS_SERVER), QStringLiteral("--root"), Root(), QStringLiteral("--private"),
                        Private(), QStringLiteral("--address"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                        QStringLiteral("0")};
        all << arguments;
        // Debian's interpreter, which has pyftpdlib, whatever python3 comes first on PATH.
        Process_.setProgram(QStringLiteral("/usr/bin/python3"));
        Process_.setArguments(all);
        Process_.setStandardOutputFile(LogPath(), QIODevice::Append);
        Process_.setStandardErrorFile(LogPath(), QIODevice::Append);
        Process_.start();
        ASSERT_TRUE(Process_.waitForStarted(30000)) << Process_.errorString().toStdString();
        static const QRegularExpression listening(QStringLiteral("слушаю 127\\.0\\.0\\.1:(\\d+)"));
        QRegularExpressionMatch match;
        const bool started = QTest::qWaitFor(
            [&] {
                match = listening.match(Log());
                return match.hasMatch() || Process_.state() != QProcess::Running;
            },
            30000);
        ASSERT_TRUE(started && match.hasMatch()) << "the game server did not start: " << Log().toStdString();
        Port_ = match.captured(1).toInt();
    }

    void Stop() {
        if (Process_.state() != QProcess::NotRunning) {
            Process_.terminate();
            if (!Process_.waitForFinished(10000)) {
                Process_.kill();
                Process_.waitForFinished(10000);
            }
        }
    }

    int Port() const { return Port_; }
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(Port_); }
    QString Root() const { return Dir_.filePath(QStringLiteral("root")); }
    QString Private() const { return Dir_.filePath(QStringLiteral("private")); }
    QString Base() const { return Dir_.path(); }
    QString Published(const QString& name) const { return Root() + QLatin1Char('/') + Folder() + QLatin1Char('/') + name; }
    QByteArray PublishedBytes(const QString& name) const {
        QFile file(Published(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every file under the temporary folder but the log, as paths relative to it.
    QStringList Files() const {
        QStringList files;
        QDirIterator it(Dir_.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path != LogPath())
                files << QDir(Dir_.path()).relativeFilePath(path);
        }
        files.sort();
        return files;
    }

    QString Log() const {
        QFile file(LogPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QString LogPath() const { return Dir_.filePath(QStringLiteral("server.log")); }

    QTemporaryDir Dir_;
    QProcess Process_;
    int Port_ = 0;
};

} // namespace cross::test
