// The upload dialog against a real pyftpdlib server.

#include "FTPSendForm.h"

#include "BusyAnimation.h"
#include "FtpClient.h"
#include "FtpTestServer.h"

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
        Puzzle = Local.filePath(QStringLiteral("Мой кот.cwg"));
        QFile file(Puzzle);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 4000; ++i)
            PuzzleBytes.append(char(i * 13));
        file.write(PuzzleBytes);
    }

    TFTPSendForm& Open(const QString& currentFile, const QString& user, const QString& password) {
        TFtpDefaults defaults;
        defaults.Host = Server.Address();
        Form = std::make_unique<TFTPSendForm>(defaults, currentFile);
        Form->UserID->setText(user);
        Form->Edit4->setText(password);
        Finished = std::make_unique<QSignalSpy>(Form.get(), &QDialog::finished);
        Form->show();
        return *Form;
    }

    void WaitIdle() { ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->ExchangeActive(); }, kWait)); }

    void ExpectIdleAndOpen() {
        EXPECT_TRUE(Form->OkBtn->isEnabled());
        EXPECT_FALSE(Form->AbortForm());
        EXPECT_EQ(Form->CancelBtn->text(), "Cancel");
        EXPECT_FALSE(Form->Animate1->IsRunning());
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
    EXPECT_EQ(form.Edit1->text(), "localhost");
    EXPECT_EQ(form.Edit2->text(), "GAMES/NONOGRAM/UP_GAMES");
    EXPECT_EQ(form.UserID->text(), "anonymous");
    EXPECT_EQ(form.Edit4->text(), "");
    EXPECT_EQ(form.Edit4->echoMode(), QLineEdit::Password);
    form.Edit4->setText("secret");
    EXPECT_EQ(form.Edit4->displayText(), "******") << "a star for each character";
    EXPECT_EQ(form.OkBtn->text(), "OK");
    EXPECT_TRUE(form.OkBtn->isDefault());
    EXPECT_FALSE(form.OkBtn->icon().isNull());
    EXPECT_TRUE(form.OkBtn->isEnabled());
    EXPECT_EQ(form.CancelBtn->text(), "Cancel");
    EXPECT_FALSE(form.Animate1->IsRunning());
    EXPECT_TRUE(form.Label1->text().isEmpty());
}

TEST_F(FTPSendFormTest, OkBusiesTheDialogAndASuccessfulUploadClosesItWithOk) {
    Server.Start();
    ASSERT_TRUE(QDir().mkpath(Server.PathOf(kFolder)));
    Open(Puzzle, "writer", Server.Password());
    Form->OkBtn->click();
    EXPECT_FALSE(Form->OkBtn->isEnabled());
    EXPECT_TRUE(Form->AbortForm());
    EXPECT_EQ(Form->CancelBtn->text(), "Abort");
    EXPECT_TRUE(Form->Animate1->IsRunning());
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
    EXPECT_EQ(Form->Label1->text(), "Upload failure");
    // The server's refusal says why.
    EXPECT_TRUE(Form->ReasonLabel->text().contains("ответ сервера: 550")) << Form->ReasonLabel->text().toStdString();
    ExpectIdleAndOpen();
    EXPECT_TRUE(Server.Get(kFolder + "/Мой кот.cwg").isEmpty());

    Form->UserID->setText("writer");
    Form->Edit4->setText(Server.Password());
    Form->OkBtn->click();
    EXPECT_FALSE(Form->ReasonLabel->isVisibleTo(Form.get())) << "a new try forgets the last one's reason";
    ASSERT_TRUE(QTest::qWaitFor([&] { return Finished->count() == 1; }, kWait));
    EXPECT_EQ(Server.Get(kFolder + "/Мой кот.cwg"), PuzzleBytes);
}

TEST_F(FTPSendFormTest, FailuresLeaveTheDialogOpenInIdle) {
    Server.Start();
    ASSERT_TRUE(QDir().mkpath(Server.PathOf(kFolder)));
    const QString nobody = FtpTestServer::AddressOfNoServer();
    const struct {
        const char* Name;
        QString CurrentFile;
        QString Host;
        QString Folder;
        bool RightPassword;
        QString Status;
        QString Reason; // under the boxes: why the upload failed; nothing for the other failures
    } cases[] = {
        {"no current file", "", "", kFolder, true, "Upload failure", "файл не задан"},
        {"current file missing", Local.filePath("gone.cwg"), "", kFolder, true, "Upload failure", "gone.cwg"},
        {"folder the server lacks", Puzzle, "", "NO/SUCH", true, "ChangeDir failure", ""},
        {"refused log-in", Puzzle, "", kFolder, false, "", ""},
        {"server not running", Puzzle, nobody, kFolder, true, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Open(c.CurrentFile, "writer", c.RightPassword ? Server.Password() : QStringLiteral("wrong"));
        if (!c.Host.isEmpty())
            Form->Edit1->setText(c.Host);
        Form->Edit2->setText(c.Folder);
        Form->OkBtn->click();
        WaitIdle();
        EXPECT_EQ(Form->Label1->text(), c.Status);
        EXPECT_EQ(Form->ReasonLabel->isVisibleTo(Form.get()), !c.Reason.isEmpty());
        if (!c.Reason.isEmpty()) {
            EXPECT_TRUE(Form->ReasonLabel->text().contains(c.Reason)) << Form->ReasonLabel->text().toStdString();
        }
        ExpectIdleAndOpen();
    }
    EXPECT_TRUE(Server.Log().filter("received").isEmpty());
}

// Abort while connecting ends the exchange: nothing is sent afterwards.
TEST_F(FTPSendFormTest, AbortWhileConnectingSendsNothing) {
    Server.Start();
    ASSERT_TRUE(QDir().mkpath(Server.PathOf(kFolder)));
    Open(Puzzle, "writer", Server.Password());
    Form->OkBtn->click();
    ASSERT_TRUE(Form->AbortForm());
    Form->CancelBtn->click();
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
    ASSERT_EQ(Finished->count(), 1);
    EXPECT_EQ(Finished->at(0).at(0).toInt(), int(QDialog::Rejected));
}

} // namespace
