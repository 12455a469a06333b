// The game's own upload and download dialogs against the game's own server (japcross-server).

#include "EditorPuzzle.h"
#include "FTPGetForm.h"
#include "FTPSendForm.h"
#include "GameServer.h"
#include "ScriptedPrompts.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace cross;
using cross::test::GameServer;

constexpr int kWait = 60000; // a limit for a hung exchange, never a measure of speed

QByteArray Bytes(const std::string& image) { return QByteArray(image.data(), qsizetype(image.size())); }

// A 5 x 5 plus sign: its clues allow this picture alone.
QByteArray PlusSign() {
    return Bytes(test::EditorPuzzleImage(
        5, 5, {{2, 0, 1}, {2, 1, 1}, {0, 2, 1}, {1, 2, 1}, {2, 2, 1}, {3, 2, 1}, {4, 2, 1}, {2, 3, 1}, {2, 4, 1}},
        "Крест"));
}

// Two cells on a diagonal of a 2 x 2 board: the other diagonal has the same clues.
QByteArray Diagonal() { return Bytes(test::EditorPuzzleImage(2, 2, {{0, 0, 1}, {1, 1, 1}}, "Диагональ")); }

// A chunk of a tag that carries no meaning, which readers skip: it makes a file large, not damaged.
QByteArray Padding(int size) {
    QByteArray chunk(8 + size, '\0');
    chunk[0] = 7;
    const auto length = std::uint32_t(size);
    for (int i = 0; i < 4; ++i)
        chunk[4 + i] = char((length >> (8 * i)) & 0xFF);
    return chunk;
}

struct TUpload {
    bool Accepted = false;
    QString Status; // the status line
    QString Reason; // the status line's reason, after the failed step
};

class GameServerExchangeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Local.isValid()); }

    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = Local.filePath(QStringLiteral("sent/") + name);
        EXPECT_TRUE(QDir().mkpath(Local.filePath(QStringLiteral("sent"))));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    // Sends file through the upload dialog as a user would: boxes, then OK, until the dialog closes
    // or the exchange has ended.
    TUpload Send(const QString& file, const QString& folder = GameServer::Folder(), const QString& user = "anonymous",
                 const QString& password = {}, const QString& certificate = {}) {
        TFtpDefaults defaults;
        defaults.Host = Server.Address();
        defaults.Certificate = certificate;
        TFTPSendForm form(defaults, file);
        form.RemoteDir->setText(folder);
        form.UserID->setText(user);
        form.Password->setText(password);
        QSignalSpy finished(&form, &QDialog::finished);
        form.show();
        form.OkBtn->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty() || !form.ExchangeActive(); }, kWait));
        QTest::qWait(50); // a closing dialog's last notice
        TUpload upload;
        upload.Accepted = !finished.isEmpty() && finished.at(0).at(0).toInt() == QDialog::Accepted;
        upload.Status = form.StatusLine->text();
        // The status line gives the failed step, then why it failed.
        const qsizetype dash = upload.Status.indexOf(QStringLiteral(" — "));
        upload.Reason = dash < 0 ? QString() : upload.Status.mid(dash + 3);
        return upload;
    }

    QTemporaryDir Local;
    GameServer Server;
};

TEST_F(GameServerExchangeTest, AHostileUploadTableLeavesOnlyTheGoodPuzzlePublishedAndWhole) {
    Server.Start({"--max-size", "65536"});
    const QByteArray good = PlusSign();
    const TUpload first = Send(Write("Крест.cwg", good));
    ASSERT_TRUE(first.Accepted) << first.Reason.toStdString() << Server.Log().toStdString();
    ASSERT_EQ(Server.PublishedBytes("Крест.cwg"), good);

    const struct {
        const char* Case;
        QString Name;
        QByteArray Bytes;
        QString Folder;
        QString Reason; // what the refusal must say
    } cases[] = {
        {"damaged", "Сломан.cwg", good.left(good.size() / 2), GameServer::Folder(), "повреждён"},
        {"a letter, not a puzzle", "Письмо.cwg", QByteArray("Привет! Это не кроссворд, а письмо.\n"),
         GameServer::Folder(), "«Письмо.cwg»"},
        {"nothing but zeros", "Нули.ccw", QByteArray(300, '\0'), GameServer::Folder(), "не содержит кроссворда"},
        {"larger than the limit", "Большой.cwg", good + Padding(70000), GameServer::Folder(), "больше 65536 байт"},
        {"a name that is taken", "Крест.cwg", Diagonal(), GameServer::Folder(), "уже есть на сервере"},
        {"not a puzzle's extension", "Крест.txt", good, GameServer::Folder(), "принимаются только файлы кроссвордов"},
        {"a hidden name", ".Крест.cwg", good, GameServer::Folder(), "начинается с точки"},
        {"the served root", "Корень.cwg", good, "/", "только в папку /GAMES/NONOGRAM/UP_GAMES"},
        {"up and out of the folder", "Выше.cwg", good, GameServer::Folder() + "/../..", "только в папку"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const TUpload upload = Send(Write(c.Name, c.Bytes), c.Folder);
        EXPECT_FALSE(upload.Accepted);
        EXPECT_TRUE(upload.Status.startsWith("Upload failure — ")) << upload.Status.toStdString();
        // The server's own words reach the author in the dialog.
        EXPECT_TRUE(upload.Reason.contains("сервер не принял файл (ответ сервера: 55")) << upload.Reason.toStdString();
        EXPECT_TRUE(upload.Reason.contains(c.Reason)) << upload.Reason.toStdString();
        EXPECT_TRUE(Server.Log().contains(QStringLiteral("отказ «%1»").arg(c.Name))) << Server.Log().toStdString();
    }
    // Nothing of the refused files stays anywhere, and the published puzzle is the one first sent.
    EXPECT_EQ(Server.Files(), QStringList{"root/GAMES/NONOGRAM/UP_GAMES/Крест.cwg"});
    EXPECT_EQ(Server.PublishedBytes("Крест.cwg"), good);
}

TEST_F(GameServerExchangeTest, APuzzleSentFromOneHomeIsFetchedByAnother) {
    Server.Start();
    const QByteArray coloured = Bytes(test::EditorPuzzleImage(3, 1, {{0, 0, 4}, {2, 0, 5}}, "Две точки"));
    ASSERT_TRUE(Send(Write("Крест.cwg", PlusSign())).Accepted);
    ASSERT_TRUE(Send(Write("Точки.ccw", coloured)).Accepted);
    EXPECT_TRUE(Server.Log().contains("опубликован «Точки.ccw» (127.0.0.1, anonymous)"));

    const QString games = Local.filePath("second/games/");
    ASSERT_TRUE(QDir().mkpath(games));
    test::ScriptedPrompts prompts;
    TFtpDefaults defaults;
    defaults.Host = Server.Address();
    TFTPGetForm form(defaults, games, prompts);
    form.show();
    form.GetDirBtn->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.GetFilesBtn->isEnabled(); }, kWait)) << Server.Log().toStdString();
    ASSERT_EQ(form.FileList->count(), 2);
    form.FileList->selectAll();
    form.GetFilesBtn->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.ExchangeActive(); }, kWait));
    QFile cross(games + "Крест.cwg");
    QFile dots(games + "Точки.ccw");
    ASSERT_TRUE(cross.open(QIODevice::ReadOnly));
    ASSERT_TRUE(dots.open(QIODevice::ReadOnly));
    EXPECT_EQ(cross.readAll(), PlusSign());
    EXPECT_EQ(dots.readAll(), coloured);
}

TEST_F(GameServerExchangeTest, RequireUniqueRefusesAPuzzleWithTwoSolutions) {
    Server.Start({"--require-unique"});
    const TUpload twoWays = Send(Write("Диагональ.cwg", Diagonal()));
    EXPECT_FALSE(twoWays.Accepted);
    EXPECT_TRUE(twoWays.Reason.contains("не одно решение")) << twoWays.Reason.toStdString();
    EXPECT_TRUE(twoWays.Reason.contains("только кроссворды с единственным решением"));
    EXPECT_TRUE(Send(Write("Крест.cwg", PlusSign())).Accepted);
    EXPECT_EQ(Server.Files(), QStringList{"root/GAMES/NONOGRAM/UP_GAMES/Крест.cwg"});
}

// With a certificate the server offers TLS and lets an account in only over it; the game takes it up.
TEST_F(GameServerExchangeTest, AnAuthorLogsInOverTlsWhenTheServerOffersIt) {
    const QString key = Local.filePath("server.key");
    const QString certificate = Local.filePath("server.crt");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-keyout", key, "-out",
                              certificate, "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    ASSERT_TRUE(openssl.waitForFinished(60000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    const QString accounts = Local.filePath("accounts");
    QProcess addUser;
    addUser.start("/usr/bin/python3", {JAPCROSS_SERVER, "add-user", "--accounts", accounts, "author"});
    ASSERT_TRUE(addUser.waitForStarted());
    addUser.write("тайное слово\n");
    addUser.closeWriteChannel();
    ASSERT_TRUE(addUser.waitForFinished(60000));
    ASSERT_EQ(addUser.exitCode(), 0) << addUser.readAllStandardError().toStdString();
    Server.Start({"--certificate", certificate, "--key", key, "--accounts", accounts});

    // A certificate the game was not told to trust ends the exchange before the log-in.
    const TUpload unknown = Send(Write("Крест.cwg", PlusSign()), GameServer::Folder(), "author", "тайное слово");
    EXPECT_FALSE(unknown.Accepted);
    EXPECT_FALSE(Server.Log().contains("author")) << Server.Log().toStdString();

    const TUpload wrong =
        Send(Write("Крест.cwg", PlusSign()), GameServer::Folder(), "author", "не то слово", certificate);
    EXPECT_FALSE(wrong.Accepted);
    const TUpload trusted =
        Send(Write("Крест.cwg", PlusSign()), GameServer::Folder(), "author", "тайное слово", certificate);
    EXPECT_TRUE(trusted.Accepted) << trusted.Reason.toStdString() << Server.Log().toStdString();
    EXPECT_TRUE(Server.Log().contains("опубликован «Крест.cwg» (127.0.0.1, author)")) << Server.Log().toStdString();
    EXPECT_EQ(Server.PublishedBytes("Крест.cwg"), PlusSign());
}

} // namespace
