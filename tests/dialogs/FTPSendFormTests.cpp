// The upload dialog against a real pyftpdlib server.

#include "FTPSendForm.h"

#include "BusyAnimation.h"
#include "FtpClient.h"
#include "FtpTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace cross;
using cross::test::FtpTestServer;

constexpr int kWait = 60000; // a limit for a hung exchange, never a measure of speed
const QString kFolder = QStringLiteral("GAMES/NONOGRAM/UP_GAMES");

class FTPSendFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Local.isValid());
        // A space and Cyrillic letters in the name take the upload through more than plain ASCII.
        Puzzle = Local.filePath(QStringLiteral("Мой кот.cwg"));
        QFile file(Puzzle);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 13 is odd, so 256 steps in a row give each byte value once (i = 20 gives 260, stored as
        // 4). The file thus contains NUL, line ends and high bytes, which a text-mode transfer
        // would spoil.
        for (int i = 0; i < 4000; ++i)
            PuzzleBytes.append(char(i * 13));
        // The bytes are flushed when file is closed at the end of SetUp, before any test uploads
        // it.
        file.write(PuzzleBytes);
    }

    TFTPSendForm& Open(const QString& currentFile, const QString& user, const QString& password) {
        TFtpDefaults defaults;
        defaults.Host = Server.Address();
        Form = std::make_unique<TFTPSendForm>(defaults, currentFile);
        Form->UserID->setText(user);
        Form->Password->setText(password);
        Finished = std::make_unique<QSignalSpy>(Form.get(), &QDialog::finished);
        Form->show();
        return *Form;
    }

    void WaitIdle() { ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->ExchangeActive(); }, kWait)); }

    void ExpectIdleAndOpen() {
        EXPECT_TRUE(Form->OkBtn->isEnabled());
        EXPECT_FALSE(Form->AbortForm());
        EXPECT_EQ(Form->CancelBtn->text(), "Cancel");
        EXPECT_FALSE(Form->SendAnimation->IsRunning());
        EXPECT_EQ(Finished->count(), 0);
        EXPECT_TRUE(Form->isVisible());
    }

    QTemporaryDir Local;
    QString Puzzle;
    QByteArray PuzzleBytes;
    FtpTestServer Server;
    std::unique_ptr<TFTPSendForm> Form;
    std::unique_ptr<QSignalSpy> Finished;
};

TEST_F(FTPSendFormTest, OpensWithItsBoxesAndButtons) {
    Server.Start();
    TFTPSendForm form(TFtpDefaults{}, Puzzle);
    EXPECT_EQ(form.windowTitle(), "FTPSendForm");
    EXPECT_EQ(form.Host->text(), "localhost");
    EXPECT_EQ(form.RemoteDir->text(), "GAMES/NONOGRAM/UP_GAMES");
    EXPECT_EQ(form.UserID->text(), "anonymous");
    EXPECT_EQ(form.Password->text(), "");
    EXPECT_EQ(form.Password->echoMode(), QLineEdit::Password);
    form.Password->setText("secret");
    EXPECT_EQ(form.Password->displayText(), "******") << "a star for each character";
    EXPECT_EQ(form.OkBtn->text(), "OK");
    EXPECT_TRUE(form.OkBtn->isDefault());
    EXPECT_FALSE(form.OkBtn->icon().isNull());
    EXPECT_TRUE(form.OkBtn->isEnabled());
    EXPECT_EQ(form.CancelBtn->text(), "Cancel");
    EXPECT_FALSE(form.SendAnimation->IsRunning());
    EXPECT_TRUE(form.StatusLine->text().isEmpty());
}

TEST_F(FTPSendFormTest, OkBusiesTheDialogAndASuccessfulUploadClosesItWithOk) {
    Server.Start();
    ASSERT_TRUE(QDir().mkpath(Server.PathOf(kFolder)));
    Open(Puzzle, "writer", Server.Password());
    Form->OkBtn->click();
    EXPECT_FALSE(Form->OkBtn->isEnabled());
    EXPECT_TRUE(Form->AbortForm());
    EXPECT_EQ(Form->CancelBtn->text(), "Abort");
    EXPECT_TRUE(Form->SendAnimation->IsRunning());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Finished->count() == 1; }, kWait));
    EXPECT_EQ(Finished->at(0).at(0).toInt(), int(QDialog::Accepted));
    EXPECT_EQ(Server.Get(kFolder + "/Мой кот.cwg"), PuzzleBytes);
    EXPECT_TRUE(Server.Log().contains("cmd STOR Мой кот.cwg"));
}

// After a failure the dialog stays open with the failure's text and takes another try.
TEST_F(FTPSendFormTest, AReaderWhoMayNotWriteGetsUploadFailureAndMayTryAgain) {
    Server.Start();
    ASSERT_TRUE(QDir().mkpath(Server.PathOf(kFolder)));
    Open(Puzzle, "anonymous", "");
    Form->OkBtn->click();
    WaitIdle();
    const QString status = Form->StatusLine->text();
    EXPECT_TRUE(status.startsWith("Upload failure — Не удалось отправить файл «Мой кот.cwg»: ")) << status.toStdString();
    EXPECT_TRUE(status.contains("(ответ сервера: 550 ")) << status.toStdString();
    ExpectIdleAndOpen();
    EXPECT_TRUE(Server.Get(kFolder + "/Мой кот.cwg").isEmpty());

    Form->UserID->setText("writer");
    Form->Password->setText(Server.Password());
    Form->OkBtn->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Finished->count() == 1; }, kWait));
    EXPECT_EQ(Server.Get(kFolder + "/Мой кот.cwg"), PuzzleBytes);
}

// No message box: the status line says what failed, the failed step's text first when it has one,
// then why, with the server's reply when it refused; never the password.
TEST_F(FTPSendFormTest, FailuresLeaveTheDialogOpenInIdleAndSayWhy) {
    Server.Start();
    ASSERT_TRUE(QDir().mkpath(Server.PathOf(kFolder)));
    const QString nobody = FtpTestServer::AddressOfNoServer();
    const struct {
        const char* Name;
        QString CurrentFile;
        QString Host;
        QString Folder;
        bool RightPassword;
        QStringList Status; // what the status line begins with, then holds in this order
    } cases[] = {
        {"no current file", "", "", kFolder, true, {"Upload failure — ", "файл не задан"}},
        {"current file missing", Local.filePath("gone.cwg"), "", kFolder, true,
         {"Upload failure — ", "Не удалось открыть файл «" + Local.filePath("gone.cwg") + "»"}},
        {"folder the server lacks", Puzzle, "", "NO/SUCH", true,
         {"ChangeDir failure — ", "Не удалось перейти в папку «NO/SUCH»", "(ответ сервера: 550 "}},
        {"refused log-in", Puzzle, "", kFolder, false, {"Сервер отказал во входе", "(ответ сервера: 530 "}},
        {"server not running", Puzzle, nobody, kFolder, true, {"Не удалось соединиться с сервером"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString password = c.RightPassword ? Server.Password() : QStringLiteral("wrong-secret-42");
        Open(c.CurrentFile, "writer", password);
        if (!c.Host.isEmpty())
            Form->Host->setText(c.Host);
        Form->RemoteDir->setText(c.Folder);
        Form->OkBtn->click();
        WaitIdle();
        const QString status = Form->StatusLine->text();
        EXPECT_TRUE(status.startsWith(c.Status.front())) << status.toStdString();
        qsizetype at = 0;
        for (const QString& part : c.Status) {
            at = status.indexOf(part, at);
            EXPECT_GE(at, 0) << part.toStdString() << " not in: " << status.toStdString();
        }
        EXPECT_FALSE(status.contains(password));
        ExpectIdleAndOpen();
    }
    EXPECT_TRUE(Server.Log().filter("received").isEmpty());
}

// A failure's reason with the server's reply is longer than the dialog is wide: the status line
// breaks it into lines that show it whole, and the dialog keeps its width, its buttons on the screen.
TEST_F(FTPSendFormTest, ALongReasonWrapsInTheStatusLineAndTheDialogKeepsItsWidth) {
    Server.Start();
    Open(Puzzle, "writer", Server.Password());
    QCoreApplication::processEvents();
    const int width = Form->width();
    const QString folder = QStringLiteral("ИГРЫ/ЯПОНСКИЕ КРОССВОРДЫ/ПРИСЛАННЫЕ ИГРОКАМИ ЗА ЭТОТ ГОД");
    Form->RemoteDir->setText(folder);
    Form->OkBtn->click();
    WaitIdle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form->StatusLine->text().contains("ответ сервера"); }, kWait));
    QCoreApplication::processEvents();
    QLabel& status = *Form->StatusLine;
    EXPECT_TRUE(status.text().contains(folder)) << status.text().toStdString();
    EXPECT_EQ(Form->width(), width);
    EXPECT_LE(status.geometry().right(), Form->rect().right());
    EXPECT_GE(status.contentsRect().height(), status.heightForWidth(status.width()) - 2 * status.frameWidth());
    EXPECT_GE(status.height(), 3 * status.fontMetrics().lineSpacing()) << "a reason this long takes lines";
    EXPECT_LE(Form->CancelBtn->geometry().right(), Form->rect().right());
}

// Abort while connecting ends the exchange: nothing is sent afterwards.
TEST_F(FTPSendFormTest, AbortWhileConnectingSendsNothing) {
    Server.Start();
    ASSERT_TRUE(QDir().mkpath(Server.PathOf(kFolder)));
    Open(Puzzle, "writer", Server.Password());
    Form->OkBtn->click();
    ASSERT_TRUE(Form->AbortForm());
    // While an exchange runs this button aborts it and leaves the dialog open.
    Form->CancelBtn->click();
    // Checked before WaitIdle: the buttons must be back at once and not only when the connection
    // is gone.
    ExpectIdleAndOpen();
    // Once the client has closed its connection, nothing more can reach the server.
    WaitIdle();
    EXPECT_TRUE(Server.Log().filter("cmd STOR").isEmpty());
    EXPECT_FALSE(QFile::exists(Server.PathOf(kFolder + "/Мой кот.cwg")));
    EXPECT_EQ(Finished->count(), 0);
}

TEST_F(FTPSendFormTest, CancelClosesWithCancel) {
    Server.Start();
    Open(Puzzle, "anonymous", "");
    Form->CancelBtn->click();
    // Without an exchange the click closes the dialog directly, so no wait is needed.
    ASSERT_EQ(Finished->count(), 1);
    EXPECT_EQ(Finished->at(0).at(0).toInt(), int(QDialog::Rejected));
}

} // namespace
