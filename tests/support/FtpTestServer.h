#pragma once
// A real FTP server for tests: ftp_server.py (pyftpdlib) in a subprocess on 127.0.0.1, a free port
// and a temporary folder. "anonymous" may only read; "writer" with Password() may also write.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cross::test {

class FtpTestServer {
public:
    struct Options {
        QStringList ExtraNames;   // listed in every folder, though no file bears them
        int BytesPerSecond = 0;   // 0: as fast as it goes
        bool RefuseSize = false;  // SIZE is refused, so a download's length is known only at its end
        int StallAfter = -1;      // >= 0: a file sent stops after this many bytes, its connection open
    };

    FtpTestServer() = default;
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;
    ~FtpTestServer() { Stop(); }

    // Starts the server and waits until it listens; a failure to start fails the test.
    void Start() { Start(Options()); }
    void Start(const Options& options) {
        ASSERT_TRUE(Dir_.isValid());
        ASSERT_TRUE(QDir().mkpath(Root()));
        Password_ = QStringLiteral("pw-%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
        QStringList arguments{Script(), QStringLiteral("--root"), Root(), QStringLiteral("--password"), Password_,
                              QStringLiteral("--log"), LogPath()};
        if (!options.ExtraNames.isEmpty()) {
            const QString names = Dir_.filePath(QStringLiteral("extra-names.txt"));
            QFile file(names);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            for (const QString& name : options.ExtraNames)
                file.write(Escaped(name) + '\n');
            file.close();
            arguments << QStringLiteral("--extra-names") << names;
        }
        if (options.StallAfter >= 0)
            arguments << QStringLiteral("--stall-after") << QString::number(options.StallAfter);
        if (options.RefuseSize)
            arguments << QStringLiteral("--refuse-size");
        if (options.BytesPerSecond > 0)
            arguments << QStringLiteral("--limit") << QString::number(options.BytesPerSecond);
        // Debian's interpreter, which has pyftpdlib, whatever python3 comes first on PATH.
        Process_.setProgram(QStringLiteral("/usr/bin/python3"));
        Process_.setArguments(arguments);
        Process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        Process_.start();
        ASSERT_TRUE(Process_.waitForStarted(30000)) << Process_.errorString().toStdString();
        QByteArray line;
        while (!line.contains('\n') && Process_.state() == QProcess::Running)
            if (Process_.waitForReadyRead(30000))
                line += Process_.readAll();
            else
                break;
        ASSERT_TRUE(line.startsWith("PORT ")) << "the FTP server did not start: " << line.toStdString();
        Port_ = line.mid(5).trimmed().toInt();
        ASSERT_GT(Port_, 0);
    }

    void Stop() {
        if (Process_.state() != QProcess::NotRunning) {
            Process_.kill();
            Process_.waitForFinished(30000);
        }
    }

    int Port() const { return Port_; }
    // As the server box takes it.
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(Port_); }
    // An address where no server listens: one that a server had until it stopped.
    static QString AddressOfNoServer() {
        FtpTestServer stopped;
        stopped.Start();
        const QString address = stopped.Address();
        stopped.Stop();
        return address;
    }
    QString Password() const { return Password_; }
    // The folder the server serves.
    QString Root() const { return Dir_.filePath(QStringLiteral("root")); }
    QString PathOf(const QString& relative) const { return Root() + QLatin1Char('/') + relative; }

    void Put(const QString& relative, const QByteArray& bytes) const {
        const QString path = PathOf(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray Get(const QString& relative) const {
        QFile file(PathOf(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // One line per event: "cmd <NAME>", "login <user>", "login-failed <user>", "disconnect", "received <path>".
    QStringList Log() const {
        QFile file(LogPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    int Count(const QString& event) const { return int(Log().filter(event).size()); }

private:
    // From the build, not from __FILE__, which a compiler cache may make relative.
    static QString Script() { return QStringLiteral(JAPCROSS_TEST_SUPPORT "/ftp_server.py"); }
    QString LogPath() const { return Dir_.filePath(QStringLiteral("server.log")); }

    // As Python's "unicode_escape" reads it back: backslashes and control characters escaped.
    static QByteArray Escaped(const QString& name) {
        QByteArray out;
        for (const QChar c : name) {
            if (c == u'\\')
                out += "\\\\";
            else if (c.unicode() < 0x20 || c.unicode() > 0x7E)
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toLatin1();
            else
                out += char(c.unicode());
        }
        return out;
    }

    QTemporaryDir Dir_;
    QProcess Process_;
    QString Password_;
    int Port_ = 0;
};

} // namespace cross::test
