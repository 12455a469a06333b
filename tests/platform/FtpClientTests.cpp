// The FTP client against a real pyftpdlib server on loopback.

#include "FtpClient.h"
#include "FtpTestServer.h"
#include "SmallFileSystem.h"
#include "SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace cross;
using cross::test::FtpTestServer;

constexpr int kWait = 60000; // generous: a limit for a hung exchange, never a measure of speed

// The client's notices in the order they arrived: "connect", "item <name>", "success <kind>",
// "failure <kind>", "skipped <name>", "disconnect", "error".
class Notices {
public:
    explicit Notices(TFtpClient& client) {
        QObject::connect(&client, &TFtpClient::OnConnect, [this] { Seen << QStringLiteral("connect"); });
        QObject::connect(&client, &TFtpClient::OnListItem, [this](const QString& name) { Seen << "item " + name; });
        QObject::connect(&client, &TFtpClient::OnSuccess, [this](int kind) { Seen << QStringLiteral("success %1").arg(kind); });
        QObject::connect(&client, &TFtpClient::OnFailure, [this](int kind) { Seen << QStringLiteral("failure %1").arg(kind); });
        QObject::connect(&client, &TFtpClient::OnSkipped, [this](const QString& name, const QString& reason) {
            Seen << "skipped " + name;
            Reasons << reason;
        });
        QObject::connect(&client, &TFtpClient::OnDisconnect, [this] { Seen << QStringLiteral("disconnect"); });
        QObject::connect(&client, &TFtpClient::OnError, [this](const QString& message) {
            Seen << QStringLiteral("error");
            Messages << message;
        });
    }
    // Waits for the notice that ends an exchange.
    bool WaitFor(const QString& last) {
        return QTest::qWaitFor([&] { return Seen.contains(last); }, kWait);
    }
    QStringList Seen;
    QStringList Messages;
    QStringList Reasons; // of the skipped downloads
};

TEST(FtpTexts, KindsZeroToFifteenHaveTextsAndOthersNone) {
    EXPECT_EQ(FtpSuccessText(0), "ChangeDir success");
    EXPECT_EQ(FtpFailureText(0), "ChangeDir failure");
    EXPECT_EQ(FtpSuccessText(8), "Download success");
    EXPECT_EQ(FtpFailureText(9), "Upload failure");
    EXPECT_EQ(FtpSuccessText(13), "NList success");
    EXPECT_EQ(FtpFailureText(15), "CurrentDir failure");
    // -1 and 16 are the nearest values outside the range at either end.
    for (int kind : {-1, 16, 100}) {
        EXPECT_TRUE(FtpSuccessText(kind).isEmpty()) << kind;
        EXPECT_TRUE(FtpFailureText(kind).isEmpty()) << kind;
    }
}

TEST(FtpNames, OnlyPlainFileNamesPass) {
    // Both slashes are refused, not just the local separator, and so are control characters.
    // Leading dots alone do not spoil a name: "..a" passes, while "." and ".." fail. The literal
    // "a\x01" "b" is split because b is a hex digit and would otherwise join the escape. 0x85 is
    // given as a QChar because that byte alone is not valid UTF-8.
    const struct {
        QString Name;
        bool Plain;
    } cases[] = {
        {"a.cwg", true},         {QStringLiteral("Кот.ccw"), true}, {"two words.cwg", true}, {"..a", true},
        {"", false},             {".", false},                      {"..", false},           {"../x", false},
        {"/etc/passwd", false},  {"a/b", false},                    {"a\\b", false},         {"..\\x", false},
        {"a\x01" "b", false},    {"a\tb", false},                   {"a\x7f", false},        {QString(QChar(0x85)) + "x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainFileName(c.Name), c.Plain) << c.Name.toStdString();
}

TEST(FtpServerBox, TakesHostOrHostAndPort) {
    // Without a port the answer is 21, and surrounding spaces are dropped. An IPv6 address needs
    // its brackets and keeps them in the host; bare "::1" is refused. Ports 65535 and 65536 test
    // the two sides of the upper limit, and 0 is refused as well.
    const struct {
        QString Text;
        bool Ok;
        QString Host;
        int Port;
    } cases[] = {
        {"localhost", true, "localhost", 21},
        {" ftp.example.org:2121 ", true, "ftp.example.org", 2121},
        {"127.0.0.1:65535", true, "127.0.0.1", 65535},
        {"[::1]:2100", true, "[::1]", 2100},
        {"[::1]", true, "[::1]", 21},
        {"", false, "", 0},
        {"host:", false, "", 0},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:21x", false, "", 0},
        {"::1", false, "", 0},
        {"user@host", false, "", 0},
        {"host/path", false, "", 0},
        {"host#x", false, "", 0},
    };
    for (const auto& c : cases) {
        QString host;
        // -1 is no valid port, so a successful parse that left the variable alone would show up
        // below. After a refusal the two outputs are not checked.
        int port = -1;
        EXPECT_EQ(ParseFtpServer(c.Text, host, port), c.Ok) << c.Text.toStdString();
        if (c.Ok) {
            EXPECT_EQ(host, c.Host) << c.Text.toStdString();
            EXPECT_EQ(port, c.Port) << c.Text.toStdString();
        }
    }
}

// GoogleTest builds a new fixture for each test, so no server or folder is shared between them.
// SetUp leaves the server stopped because the tests start it with different settings.
class FtpClientTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(Local.isValid()); }
    QString LocalPath(const QString& name) const { return Local.filePath(name); }
    // A file that cannot be opened gives the same empty result as an empty one, so compare only
    // with contents that are not empty.
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Makes repeatable binary data covering all byte values, including zero and line ends, so that
    // a text-mode transfer would damage it. The i / 251 term keeps the pattern from simply
    // repeating every 256 bytes: byte 0 is 0, but byte 256 is (1792 + 1) & 0xFF = 1. A lost or
    // repeated block therefore shifts the values.
    static QByteArray Pattern(int size) {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 7 + i / 251) & 0xFF);
        return bytes;
    }

    FtpTestServer Server;
    QTemporaryDir Local;
};

TEST_F(FtpClientTest, ListsTheFolderInActiveModeAndClosesWithQuit) {
    Server.Start();
    // b is stored before a, yet the list is expected with a first. The file in GAMES must not be
    // listed, which shows that the folder change took effect.
    Server.Put("GAMES/NONOGRAM/UP_GAMES/b.cwg", "b");
    Server.Put("GAMES/NONOGRAM/UP_GAMES/a.ccw", "a");
    Server.Put("GAMES/other.cwg", "x");
    TFtpClient client;
    Notices notices(client);
    QObject::connect(&client, &TFtpClient::OnConnect, [&] { client.ChangeDir("GAMES/NONOGRAM/UP_GAMES"); });
    // Each step is sent from the success of the one before: ChangeDir leads to Nlist, and Nlist to
    // Disconnect. Disconnect itself brings no success notice, only "disconnect".
    QObject::connect(&client, &TFtpClient::OnSuccess, [&](int kind) {
        if (kind == FtpChangeDir)
            client.Nlist();
        else if (kind == FtpNList)
            client.Disconnect();
    });
    client.Connect(Server.Address(), "anonymous", "");
    ASSERT_TRUE(notices.WaitFor("disconnect"));
    EXPECT_EQ(notices.Seen, QStringList({"connect", "success 0", "item a.ccw", "item b.cwg", "success 13", "disconnect"}));
    EXPECT_FALSE(client.IsConnected());
    // The server opened the data connection to us, and the session ended properly.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Server.Count("disconnect") == 1; }, kWait));
    // The log is read only after the server has noted the end of the session, so that QUIT is
    // already in it.
    const QStringList log = Server.Log();
    // With PORT, or its extended form EPRT, the client names the address the server is to connect
    // to. PASV and EPSV would ask for the opposite direction.
    EXPECT_TRUE(log.contains("cmd PORT") || log.contains("cmd EPRT")) << log.join(' ').toStdString();
    EXPECT_FALSE(log.contains("cmd PASV") || log.contains("cmd EPSV"));
    EXPECT_TRUE(log.contains("cmd QUIT"));
}

TEST_F(FtpClientTest, FolderChangesAreRelativeUnlessFromTheRoot) {
    Server.Start();
    Server.Put("A/B/in-b.cwg", "1");
    Server.Put("C/in-c.cwg", "2");
    TFtpClient client;
    Notices notices(client);
    // One step after each success.
    const std::vector<std::function<void()>> steps = {
        [&] { client.ChangeDir("B"); }, [&] { client.Nlist(); }, [&] { client.ChangeDir("/C"); },
        [&] { client.Nlist(); }, [&] { client.Disconnect(); }};
    // The ChangeDir to A is sent from OnConnect, so its success runs step 0, and the fifth success
    // runs Disconnect. The index moves on before the step is called. "B" is found inside A, while
    // "/C" is found although the session is in A/B at that moment.
    std::size_t next = 0;
    QObject::connect(&client, &TFtpClient::OnConnect, [&] { client.ChangeDir("A"); });
    QObject::connect(&client, &TFtpClient::OnSuccess, [&](int) {
        if (next < steps.size())
            steps[next++]();
    });
    client.Connect(Server.Address(), "anonymous", "");
    ASSERT_TRUE(notices.WaitFor("disconnect"));
    EXPECT_EQ(notices.Seen, QStringList({"connect", "success 0", "success 0", "item in-b.cwg", "success 13",
                                         "success 0", "item in-c.cwg", "success 13", "disconnect"}))
        << notices.Messages.join('\n').toStdString();
}

TEST_F(FtpClientTest, TransfersAreByteIdenticalBothWays) {
    Server.Start();
    const QByteArray puzzle = Pattern(70000);
    Server.Put("in/puzzle.cwg", puzzle);
    // Base64 turns the 12345 bytes into 16460 characters, so the upload differs from the download
    // in both size and content.
    const QByteArray mine = Pattern(12345).toBase64();
    {
        // The inner block closes the file, which flushes its bytes to disk before the client reads
        // them.
        QFile file(LocalPath("mine.ccw"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(mine);
    }
    TFtpClient client;
    Notices notices(client);
    QObject::connect(&client, &TFtpClient::OnConnect, [&] {
        // All four steps are queued at once without waiting for successes. The client runs them in
        // order, so both transfers happen inside "in".
        client.ChangeDir("in");
        client.Download("puzzle.cwg", LocalPath("puzzle.cwg"));
        client.Upload(LocalPath("mine.ccw"), "mine.ccw");
        client.Disconnect();
    });
    client.Connect(Server.Address(), "writer", Server.Password());
    ASSERT_TRUE(notices.WaitFor("disconnect"));
    EXPECT_EQ(notices.Seen, QStringList({"connect", "success 0", "success 8", "success 9", "disconnect"}))
        << notices.Messages.join('\n').toStdString();
    EXPECT_EQ(Contents(LocalPath("puzzle.cwg")), puzzle);
    EXPECT_EQ(Server.Get("in/mine.ccw"), mine);
}

// Each failure: its kind if it has one, then the closed connection, then the error; what was queued
// behind it does not run.
TEST_F(FtpClientTest, FailuresReportKindCloseAndEndInAnError) {
    Server.Start();
    Server.Put("in/there.cwg", "x");
    // The parent folder is never created, so the download must fail locally even though there.cwg
    // exists on the server.
    const QString missingLocal = LocalPath("no-such-folder/file.cwg");
    const struct {
        const char* Name;
        QString User;
        // The anonymous cases send the wrong password too and still expect "connect"; only for
        // "writer" does it decide the log-in.
        bool RightPassword;
        std::function<void(TFtpClient&)> Steps;
        // A refused log-in has neither "connect" nor a failure kind. Where a step is queued behind
        // the failing one, the list also proves that it gave no notice.
        QStringList Expected;
    } cases[] = {
        {"missing folder", "anonymous", false, [](TFtpClient& c) { c.ChangeDir("nowhere"); c.Nlist(); },
         {"connect", "failure 0", "disconnect", "error"}},
        {"missing remote file", "anonymous", false,
         [this](TFtpClient& c) { c.ChangeDir("in"); c.Download("gone.cwg", LocalPath("gone.cwg")); },
         {"connect", "success 0", "failure 8", "disconnect", "error"}},
        {"local file cannot be made", "anonymous", false,
         [missingLocal](TFtpClient& c) { c.ChangeDir("in"); c.Download("there.cwg", missingLocal); },
         {"connect", "success 0", "failure 8", "disconnect", "error"}},
        {"reader may not write", "anonymous", false,
         [this](TFtpClient& c) { c.Upload(LocalPath("up.cwg"), "up.cwg"); c.ChangeDir("in"); },
         {"connect", "failure 9", "disconnect", "error"}},
        {"no file to send", "writer", true, [](TFtpClient& c) { c.Upload("", ""); },
         {"connect", "failure 9", "disconnect", "error"}},
        {"refused log-in", "writer", false, [](TFtpClient&) {}, {"disconnect", "error"}},
    };
    {
        // The file to upload does exist, so in the "reader may not write" case the failure comes
        // from the missing right and not from a missing file.
        QFile file(LocalPath("up.cwg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("up");
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFtpClient client;
        Notices notices(client);
        QObject::connect(&client, &TFtpClient::OnConnect, [&] { c.Steps(client); });
        // Whichever password is sent is searched for in the error text below, because a message
        // shown to the user must not reveal it.
        const QString password = c.RightPassword ? Server.Password() : QStringLiteral("wrong-secret-42");
        client.Connect(Server.Address(), c.User, password);
        // "error" is the last notice of a failed exchange, so Seen is complete once it has
        // arrived.
        ASSERT_TRUE(notices.WaitFor("error"));
        EXPECT_EQ(notices.Seen, c.Expected) << notices.Messages.join('\n').toStdString();
        // This one is an ASSERT because the next lines read element 0.
        ASSERT_EQ(notices.Messages.size(), 1);
        EXPECT_FALSE(notices.Messages[0].isEmpty());
        EXPECT_FALSE(notices.Messages[0].contains(password));
        EXPECT_FALSE(client.IsConnected());
    }
    // A failed download leaves nothing under its local name, and a refused upload leaves nothing
    // on the server.
    EXPECT_FALSE(QFile::exists(LocalPath("gone.cwg")));
    EXPECT_FALSE(QFile::exists(missingLocal));
    EXPECT_FALSE(QFile::exists(Server.PathOf("up.cwg")));
}

// The worker may meet a failure before its caller has queued the exchange's next step: a step that
// comes after the failure is dropped with the exchange, and the next Connect starts afresh.
TEST_F(FtpClientTest, StepsSentAfterAFailureAreDroppedUntilTheNextConnect) {
    Server.Start();
    {
        QFile file(LocalPath("up.cwg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("up");
    }
    TFtpClient client;
    Notices notices(client);
    bool first = true;
    QObject::connect(&client, &TFtpClient::OnConnect, [&] {
        // std::exchange yields true only once: the first connection asks for the missing folder,
        // and the second sends nothing from here.
        if (std::exchange(first, false))
            client.ChangeDir("nowhere");
    });
    client.Connect(Server.Address(), "writer", Server.Password());
    ASSERT_TRUE(notices.WaitFor("error"));
    // This upload could succeed, as the file exists and the user may write. Its absence from the
    // server at the end therefore shows that the step was dropped.
    client.Upload(LocalPath("up.cwg"), "up.cwg");
    client.Nlist();
    // Disconnect is queued straight behind Connect without waiting for OnConnect; it belongs to
    // the new exchange and is not dropped.
    client.Connect(Server.Address(), "writer", Server.Password());
    client.Disconnect();
    // WaitFor would return at once here, as the first exchange has already left a "disconnect" in
    // the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.Seen.count("disconnect") == 2; }, kWait));
    EXPECT_EQ(notices.Seen, QStringList({"connect", "failure 0", "disconnect", "error", "connect", "disconnect"}));
    EXPECT_FALSE(QFile::exists(Server.PathOf("up.cwg")));
}

TEST_F(FtpClientTest, NoServerEndsInDisconnectAndError) {
    Server.Start();
    // The address is taken while the server is running and kept for use after Stop.
    const QString address = Server.Address();
    Server.Stop(); // the port is free again, and nobody answers on it
    TFtpClient client;
    Notices notices(client);
    client.Connect(address, "anonymous", "");
    ASSERT_TRUE(notices.WaitFor("error"));
    // There was never a session, yet "disconnect" still comes before the error, so a caller can
    // rely on it to end an attempt.
    EXPECT_EQ(notices.Seen, QStringList({"disconnect", "error"}));
}

// While a slow download runs the user-interface thread goes on handling events, and the file never
// shows under its own name with only part of its bytes.
TEST_F(FtpClientTest, SlowDownloadKeepsEventsFlowingAndNeverShowsAPartialFile) {
    const int size = 600 * 1024;
    Server.Start({{}, 200 * 1024});
    const QByteArray big = Pattern(size);
    Server.Put("big.cwg", big);
    TFtpClient client;
    Notices notices(client);
    const QString target = LocalPath("big.cwg");
    // Counts timer ticks between "connect" and "success 8". The timer runs on the thread that
    // waits below, so a client that blocked this thread during the transfer would leave the count
    // at 0.
    int ticksWhileTransferring = 0;
    bool partialSeen = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (notices.Seen.contains("connect") && !notices.Seen.contains("success 8"))
            ++ticksWhileTransferring;
        // At each tick the target may be absent or have its full 614400 bytes, but nothing in
        // between.
        if (QFile::exists(target) && QFileInfo(target).size() != size)
            partialSeen = true;
    });
    timer.start(20);
    QObject::connect(&client, &TFtpClient::OnConnect, [&] {
        client.Download("big.cwg", target);
        client.Disconnect();
    });
    client.Connect(Server.Address(), "anonymous", "");
    ASSERT_TRUE(notices.WaitFor("disconnect"));
    EXPECT_EQ(notices.Seen, QStringList({"connect", "success 8", "disconnect"}));
    EXPECT_GT(ticksWhileTransferring, 0);
    EXPECT_FALSE(partialSeen);
    EXPECT_EQ(Contents(target), big);
}

TEST_F(FtpClientTest, AbortStopsTheTransferLeavesNoFileAndDisconnectsOnce) {
    Server.Start({{}, 50 * 1024});
    Server.Put("big.cwg", Pattern(2 * 1024 * 1024));
    TFtpClient client;
    Notices notices(client);
    // The upload is queued behind the download to show that Abort also drops the steps still
    // waiting.
    QObject::connect(&client, &TFtpClient::OnConnect, [&] {
        client.Download("big.cwg", LocalPath("big.cwg"));
        client.Upload(LocalPath("big.cwg"), "never.cwg");
    });
    client.Connect(Server.Address(), "writer", Server.Password());
    ASSERT_TRUE(notices.WaitFor("connect"));
    // Let the transfer get going: the server's data connection is up once it logs RETR.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Server.Log().contains("cmd RETR big.cwg"); }, kWait));
    client.Abort();
    // Anything of the stopped transfer was handed over before this last notice.
    ASSERT_TRUE(notices.WaitFor("disconnect"));
    // A stopped transfer is reported neither as a success nor as a failure, and no error follows.
    EXPECT_EQ(notices.Seen, QStringList({"connect", "disconnect"}));
    // Hidden files are listed too, so a leftover partial file with a leading dot would be noticed.
    EXPECT_EQ(QDir(Local.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_FALSE(QFile::exists(Server.PathOf("never.cwg")));
}

// The folder's entries, hidden ones and links included.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// What is at path, without following a link: a link's target, a file's bytes, a folder's entries.
QString EntryAt(const QString& path) {
    const QFileInfo info(path);
    if (info.isSymLink())
        return "link " + info.symLinkTarget();
    if (info.isDir())
        return "folder " + Entries(path).join(' ');
    if (info.isFile()) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? "file " + QString::fromUtf8(file.readAll()) : "unreadable";
    }
    return "nothing";
}

// A full disk fails the download with what the system said, whether it was full before the first
// byte or fills up during the transfer, and nothing of the file stays, neither under its name nor
// staged, so the name is not taken. With room again the same file comes in whole.
TEST_F(FtpClientTest, ADownloadOntoAFullDiskFailsWithTheDiskErrorAndLeavesNoFile) {
    Server.Start();
    const struct {
        const char* Name;
        int Size;
        bool FullBefore;
    } cases[] = {
        {"a small file onto a disk already full", 3000, true},
        {"a file that fills the disk", 64 * 1024, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray bytes = Pattern(c.Size);
        Server.Put("file.cwg", bytes);
        crosstest::TSmallFileSystem disk(2048);
        const QString folder = QString::fromStdString(disk.Dir());
        if (c.FullBefore) {
            QFile filler(folder + "/.filler");
            ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            while (filler.write(QByteArray(1024, 'f')) == 1024) {
            }
        }
        const QStringList before = Entries(folder);
        const QString target = folder + "/file.cwg";
        const QString reason = QString::fromStdString(SystemErrorText(disk.FullError()));
        if (disk.IsTmpfs()) {
            EXPECT_EQ(reason, "на диске нет места");
        }
        for (bool full : {true, false}) {
            SCOPED_TRACE(full ? "full" : "room again");
            if (!full)
                disk.MakeRoomy();
            TFtpClient client;
            Notices notices(client);
            QObject::connect(&client, &TFtpClient::OnConnect, [&] {
                client.Download("file.cwg", target);
                client.Disconnect();
            });
            client.Connect(Server.Address(), "anonymous", "");
            ASSERT_TRUE(notices.WaitFor("disconnect"));
            if (full) {
                ASSERT_TRUE(notices.WaitFor("error"));
                EXPECT_EQ(notices.Seen, QStringList({"connect", "failure 8", "disconnect", "error"}));
                EXPECT_EQ(notices.Messages.value(0), QStringLiteral("Не удалось записать файл «%1»: %2").arg(target, reason));
                EXPECT_EQ(Entries(folder), before);
            } else {
                EXPECT_EQ(notices.Seen, QStringList({"connect", "success 8", "disconnect"}))
                    << notices.Messages.join('\n').toStdString();
                EXPECT_EQ(Contents(target), bytes);
                EXPECT_EQ(Entries(folder), before + QStringList({"file.cwg"}));
            }
        }
    }
}

// Whatever has the name in the folder stays as it is, and nothing is written through a link, also
// one that points nowhere: that download is skipped with its reason, the exchange goes on, and the
// server is not even asked for the file.
TEST_F(FtpClientTest, ADownloadNeverReplacesNorGoesThroughWhatHasItsName) {
    Server.Start();
    Server.Put("good.cwg", "from the server");
    Server.Put("next.cwg", "next");
    QTemporaryDir outside;
    ASSERT_TRUE(QDir().mkpath(outside.filePath("dir")));
    {
        QFile file(outside.filePath("kept.cwg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    const struct {
        const char* Name;
        std::function<bool(const QString& at)> Make;
    } cases[] = {
        {"link to a missing file outside", [&](const QString& at) { return QFile::link(outside.filePath("away.cwg"), at); }},
        {"link to a file outside", [&](const QString& at) { return QFile::link(outside.filePath("kept.cwg"), at); }},
        {"link to a folder outside", [&](const QString& at) { return QFile::link(outside.filePath("dir"), at); }},
        {"link to itself", [](const QString& at) { return QFile::link(at, at); }},
        {"file", [](const QString& at) {
             QFile file(at);
             return file.open(QIODevice::WriteOnly) && file.write("mine") == 4;
         }},
        {"folder", [](const QString& at) { return QDir().mkdir(at); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir folder;
        const QString at = folder.filePath("good.cwg");
        ASSERT_TRUE(c.Make(at));
        const QString before = EntryAt(at);
        const QStringList outsideBefore = Entries(outside.path());
        const int asked = int(Server.Log().filter("cmd RETR good.cwg").size());
        TFtpClient client;
        Notices notices(client);
        QObject::connect(&client, &TFtpClient::OnConnect, [&] {
            client.Download("good.cwg", at);
            client.Download("next.cwg", folder.filePath("next.cwg"));
            client.Disconnect();
        });
        client.Connect(Server.Address(), "anonymous", "");
        ASSERT_TRUE(notices.WaitFor("disconnect"));
        EXPECT_EQ(notices.Seen, QStringList({"connect", "skipped good.cwg", "success 8", "disconnect"}))
            << notices.Messages.join('\n').toStdString();
        EXPECT_EQ(notices.Reasons, QStringList({"в папке уже есть файл или ссылка с этим именем"}));
        EXPECT_EQ(EntryAt(at), before);
        EXPECT_EQ(Entries(outside.path()), outsideBefore);
        EXPECT_EQ(EntryAt(outside.filePath("kept.cwg")), "file kept");
        EXPECT_EQ(EntryAt(outside.filePath("dir")), "folder ");
        EXPECT_EQ(Entries(folder.path()), QStringList({"good.cwg", "next.cwg"}));
        EXPECT_EQ(Server.Log().filter("cmd RETR good.cwg").size(), asked);
    }
}

// A link that appears while the file is coming in keeps the name as well: the file does not take
// it, and nothing reaches the link's target.
TEST_F(FtpClientTest, ALinkMadeDuringTheTransferKeepsItsNameAndTheFileIsDropped) {
    Server.Start({{}, 100 * 1024});
    Server.Put("slow.cwg", Pattern(300 * 1024));
    QTemporaryDir outside;
    const QString away = outside.filePath("away.cwg");
    const QString target = LocalPath("slow.cwg");
    TFtpClient client;
    Notices notices(client);
    QObject::connect(&client, &TFtpClient::OnConnect, [&] {
        client.Download("slow.cwg", target);
        client.Disconnect();
    });
    client.Connect(Server.Address(), "anonymous", "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Server.Log().contains("cmd RETR slow.cwg"); }, kWait));
    ASSERT_TRUE(QFile::link(away, target));
    ASSERT_TRUE(notices.WaitFor("disconnect"));
    EXPECT_EQ(notices.Seen, QStringList({"connect", "skipped slow.cwg", "disconnect"}))
        << notices.Messages.join('\n').toStdString();
    EXPECT_EQ(EntryAt(target), "link " + away);
    EXPECT_EQ(Entries(outside.path()), QStringList());
    EXPECT_EQ(Entries(Local.path()), QStringList({"slow.cwg"}));
}

} // namespace
