// The download dialog against a real pyftpdlib server, with a real download folder.

#include "FTPGetForm.h"

#include "BusyAnimation.h"
#include "FtpClient.h"
#include "FtpTestServer.h"
#include "ScriptedPrompts.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QSet>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace cross;
using cross::test::FtpTestServer;
using cross::test::ScriptedPrompts;

constexpr int kWait = 60000; // a limit for a hung exchange, never a measure of speed
const QString kFolder = QStringLiteral("GAMES/NONOGRAM/UP_GAMES");

QStringList Names(const QListWidget& list) {
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.item(i)->text();
    return names;
}

QByteArray Bytes(const QString& tag, int size = 3000) {
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += tag.toUtf8() + QByteArray::number(bytes.size()) + '\x00' + '\xFF';
    return bytes;
}

class FTPGetFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Home.isValid());
        ASSERT_TRUE(QDir().mkpath(Games()));
    }

    QString Games() const { return Home.filePath(QStringLiteral("games")); }
    QString Local(const QString& name) const { return Games() + QLatin1Char('/') + name; }
    QStringList LocalFiles() const { return QDir(Games()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void PutLocal(const QString& name) {
        QFile file(Local(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }

    TFTPGetForm& Open(const QString& host = {}) {
        TFtpDefaults defaults;
        defaults.Host = host.isNull() ? Server.Address() : host;
        Form = std::make_unique<TFTPGetForm>(defaults, Games() + QLatin1Char('/'), Prompts);
        Form->show();
        return *Form;
    }

    // "Оглавление", then wait until the list is shown or the exchange has ended.
    void ListFolder() {
        Form->GetDirBtn->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->ExchangeActive() || Form->GetFilesBtn->isEnabled(); }, kWait));
    }
    void WaitIdle() { ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->ExchangeActive(); }, kWait)); }

    // Idle as after every disconnect.
    void ExpectIdle() {
        EXPECT_FALSE(Form->ExchangeActive());
        EXPECT_TRUE(Form->GetDirBtn->isEnabled());
        EXPECT_FALSE(Form->GetFilesBtn->isEnabled());
        EXPECT_FALSE(Form->Animate1->IsRunning());
        EXPECT_FALSE(Form->Animate2->IsRunning());
        EXPECT_TRUE(Form->GetFileName->text().isEmpty());
    }

    QTemporaryDir Home;
    FtpTestServer Server;
    ScriptedPrompts Prompts;
    std::unique_ptr<TFTPGetForm> Form;
};

TEST_F(FTPGetFormTest, OpensWithItsBoxesAndButtons) {
    Server.Start();
    TFtpDefaults defaults;
    TFTPGetForm form(defaults, Games() + "/", Prompts);
    EXPECT_EQ(form.windowTitle(), "Загрузка новых игр");
    EXPECT_EQ(form.Host->text(), "localhost");
    EXPECT_EQ(form.RemoteDir->text(), "GAMES/NONOGRAM/UP_GAMES");
    EXPECT_EQ(form.UserID->text(), "anonymous");
    EXPECT_EQ(form.Password->text(), "");
    EXPECT_EQ(form.Password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form.CheckBox1->text(), "Только новые");
    EXPECT_FALSE(form.CheckBox1->isChecked());
    EXPECT_EQ(form.GetDirBtn->text(), "Оглавление");
    EXPECT_TRUE(form.GetDirBtn->isEnabled());
    EXPECT_EQ(form.GetFilesBtn->text(), "Получить");
    EXPECT_FALSE(form.GetFilesBtn->isEnabled());
    EXPECT_EQ(form.BitBtn1->text(), "Cancel");
    EXPECT_EQ(form.ListBox1->count(), 0);
    EXPECT_EQ(form.ListBox1->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_FALSE(form.Animate1->IsRunning());
    EXPECT_FALSE(form.Animate2->IsRunning());
    EXPECT_TRUE(form.GetFileName->text().isEmpty());
    EXPECT_TRUE(form.Label1->text().isEmpty());
    EXPECT_EQ(form.DownloadFolder(), Games() + "/");
    EXPECT_FALSE(form.ExchangeActive());
}

TEST_F(FTPGetFormTest, OffersOnlyNamesMissingLocallyAndKeepsTheConnectionForThem) {
    Server.Start();
    for (const char* name : {"old.cwg", "new1.ccw", "new2.cwg", "readme.txt", "same-name-other-size.cwg"})
        Server.Put(kFolder + "/" + name, Bytes(name));
    PutLocal("old.cwg");
    PutLocal("same-name-other-size.cwg");
    Open();
    ListFolder();
    // Names are not filtered by extension; local ones are left out whatever their size.
    EXPECT_EQ(Names(*Form->ListBox1), QStringList({"new1.ccw", "new2.cwg", "readme.txt"}));
    EXPECT_TRUE(Form->ExchangeActive());
    EXPECT_TRUE(Form->NMFTP1->IsConnected());
    EXPECT_TRUE(Form->GetFilesBtn->isEnabled());
    EXPECT_FALSE(Form->GetDirBtn->isEnabled());
    EXPECT_FALSE(Form->Animate1->IsRunning());
    EXPECT_EQ(Form->Label1->text(), "NList success");
    EXPECT_EQ(Server.Count("disconnect"), 0);
}

TEST_F(FTPGetFormTest, AFolderWithNothingNewClosesTheConnectionAtOnce) {
    Server.Start();
    for (const char* name : {"a.cwg", "b.ccw"}) {
        Server.Put(kFolder + "/" + name, "x");
        PutLocal(name);
    }
    Open();
    ListFolder();
    WaitIdle();
    EXPECT_EQ(Form->ListBox1->count(), 0);
    ExpectIdle();
    EXPECT_EQ(Form->Label1->text(), "NList success");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Server.Count("disconnect") == 1; }, kWait));
    EXPECT_TRUE(Server.Log().contains("cmd QUIT"));
}

TEST_F(FTPGetFormTest, FetchesTheSelectedNamesInListOrderAndKeepsTheList) {
    Server.Start();
    const QStringList names{"p1.cwg", "p2.ccw", "p3.cwg", "p4.cwg", QStringLiteral("Кошка.ccw")};
    for (const QString& name : names)
        Server.Put(kFolder + "/" + name, Bytes(name, 5000 + int(name.size())));
    Open();
    ListFolder();
    ASSERT_EQ(Names(*Form->ListBox1), names);
    for (int row : {4, 1, 2})
        Form->ListBox1->item(row)->setSelected(true);
    Form->GetFilesBtn->click();
    WaitIdle();
    const QStringList wanted{"p2.ccw", "p3.cwg", QStringLiteral("Кошка.ccw")};
    EXPECT_EQ(LocalFiles(), wanted);
    for (const QString& name : wanted)
        EXPECT_EQ(Contents(Local(name)), Server.Get(kFolder + "/" + name)) << name.toStdString();
    const QStringList fetched = Server.Log().filter("cmd RETR");
    EXPECT_EQ(fetched, QStringList({"cmd RETR p2.ccw", "cmd RETR p3.cwg", QStringLiteral("cmd RETR Кошка.ccw")}));
    EXPECT_EQ(Names(*Form->ListBox1), names);
    ExpectIdle();
    EXPECT_EQ(Form->Label1->text(), "Download success");
    EXPECT_TRUE(Prompts.Asked.empty());
}

TEST_F(FTPGetFormTest, GetWithNothingSelectedFetchesNothingAndDisconnects) {
    Server.Start();
    Server.Put(kFolder + "/one.cwg", "1");
    Server.Put(kFolder + "/two.cwg", "2");
    Open();
    ListFolder();
    ASSERT_EQ(Form->ListBox1->count(), 2);
    Form->GetFilesBtn->click();
    WaitIdle();
    ExpectIdle();
    EXPECT_TRUE(LocalFiles().isEmpty());
    EXPECT_TRUE(Server.Log().filter("cmd RETR").isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Server.Count("disconnect") == 1; }, kWait));
}

TEST_F(FTPGetFormTest, CancelWhileTheListIsShownDisconnectsBeforeTheDialogCloses) {
    Server.Start();
    Server.Put(kFolder + "/one.cwg", "1");
    Open();
    ListFolder();
    ASSERT_TRUE(Form->NMFTP1->IsConnected());
    bool connectedAtClose = true;
    QSignalSpy finished(Form.get(), &QDialog::finished);
    QObject::connect(Form.get(), &QDialog::finished, [&] { connectedAtClose = Form->NMFTP1->IsConnected(); });
    Form->BitBtn1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, kWait));
    EXPECT_EQ(finished.takeFirst().at(0).toInt(), int(QDialog::Rejected));
    EXPECT_FALSE(connectedAtClose);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Server.Count("disconnect") == 1; }, kWait));
    EXPECT_TRUE(Server.Log().contains("cmd QUIT"));
}

TEST_F(FTPGetFormTest, CancelWhenIdleClosesAtOnce) {
    Server.Start();
    Open();
    QSignalSpy finished(Form.get(), &QDialog::finished);
    Form->BitBtn1->click();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(Server.Count("login"), 0);
}

// A failed listing ends in idle without a message box; only a refused folder has a status text.
TEST_F(FTPGetFormTest, ListingFailuresReturnToIdleQuietly) {
    Server.Start();
    Server.Put("GAMES/elsewhere.cwg", "x");
    FtpTestServer stopped;
    stopped.Start();
    const QString nobody = stopped.Address();
    stopped.Stop();
    const struct {
        const char* Name;
        QString Host;
        QString Folder;
        QString User;
        QString Status;
    } cases[] = {
        {"missing folder", Server.Address(), kFolder, "anonymous", "ChangeDir failure"},
        {"refused log-in", Server.Address(), kFolder, "writer", ""},
        {"server not running", nobody, kFolder, "anonymous", ""},
        {"unusable server box", "user@host/x", kFolder, "anonymous", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Open(c.Host);
        Form->RemoteDir->setText(c.Folder);
        Form->UserID->setText(c.User);
        Form->Password->setText("not-the-password");
        ListFolder();
        WaitIdle();
        ExpectIdle();
        EXPECT_EQ(Form->Label1->text(), c.Status);
        EXPECT_EQ(Form->ListBox1->count(), 0);
        EXPECT_TRUE(Prompts.Asked.empty());
        EXPECT_TRUE(Form->isVisible());
    }
}

TEST_F(FTPGetFormTest, AfterAFailedListingTheNextOneWorks) {
    Server.Start();
    Server.Put(kFolder + "/one.cwg", "1");
    Open();
    Form->RemoteDir->setText("NO/SUCH");
    ListFolder();
    WaitIdle();
    ASSERT_EQ(Form->Label1->text(), "ChangeDir failure");
    Form->RemoteDir->setText(kFolder);
    ListFolder();
    EXPECT_EQ(Names(*Form->ListBox1), QStringList({"one.cwg"}));
    EXPECT_TRUE(Form->GetFilesBtn->isEnabled());
    EXPECT_TRUE(Form->ExchangeActive());
}

TEST_F(FTPGetFormTest, NamesThatAreNotPlainFileNamesAreNeverOfferedNorWritten) {
    Server.Start({{"../x", "/etc/passwd", "a/b", "..\\up.cwg", "c:\\win.cwg", ".", "..", "tab\tname.cwg"}, 0});
    Server.Put(kFolder + "/good.cwg", "good");
    Server.Put(kFolder + "/back\\slash.cwg", "bs");
    Server.Put(kFolder + QString("/ctl") + QChar(1) + ".cwg", "ctl");
    Open();
    ListFolder();
    EXPECT_EQ(Names(*Form->ListBox1), QStringList({"good.cwg"}));
    Form->ListBox1->selectAll();
    Form->GetFilesBtn->click();
    WaitIdle();
    EXPECT_EQ(LocalFiles(), QStringList({"good.cwg"}));
    // Nothing beside or above the download folder.
    EXPECT_EQ(QDir(Home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"games"}));
    EXPECT_TRUE(QDir(Games()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// A failed transfer says so, closes the connection and reports the server's error; what was
// fetched before stays.
TEST_F(FTPGetFormTest, AFailedTransferEndsTheRunWithTheErrorBox) {
    Server.Start();
    for (const char* name : {"first.cwg", "second.cwg", "third.cwg"})
        Server.Put(kFolder + "/" + name, Bytes(name));
    Open();
    ListFolder();
    ASSERT_EQ(Form->ListBox1->count(), 3);
    Form->ListBox1->selectAll();
    ASSERT_TRUE(QFile::remove(Server.PathOf(kFolder + "/second.cwg")));
    Form->GetFilesBtn->click();
    WaitIdle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Prompts.Errors().isEmpty(); }, kWait));
    ExpectIdle();
    EXPECT_EQ(Form->Label1->text(), "Download failure");
    EXPECT_EQ(LocalFiles(), QStringList({"first.cwg"}));
    ASSERT_EQ(Prompts.Errors().size(), 1);
    EXPECT_TRUE(Prompts.Errors()[0].contains("550")) << Prompts.Errors()[0].toStdString();
    EXPECT_TRUE(Server.Log().filter("cmd RETR third").isEmpty());
}

// While a slow file comes in, the dialog goes on handling events: its copy animation moves, and no
// file with only part of the bytes ever carries the final name.
TEST_F(FTPGetFormTest, TheDialogStaysResponsiveDuringALongTransfer) {
    const int size = 500 * 1024;
    Server.Start({{}, 160 * 1024});
    Server.Put(kFolder + "/big.cwg", Bytes("big", size));
    const QByteArray expected = Server.Get(kFolder + "/big.cwg");
    Open();
    ListFolder();
    ASSERT_EQ(Form->ListBox1->count(), 1);
    Form->ListBox1->selectAll();
    QSet<int> framesWhileFetching;
    bool partialSeen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (Form->GetFileName->text() == "big.cwg")
            framesWhileFetching.insert(Form->Animate2->Frame());
        const QFileInfo local(Local("big.cwg"));
        if (local.exists() && local.size() != expected.size())
            partialSeen = true;
    });
    watch.start(10);
    Form->GetFilesBtn->click();
    EXPECT_TRUE(Form->Animate2->IsRunning());
    WaitIdle();
    EXPECT_GE(framesWhileFetching.size(), 3);
    EXPECT_FALSE(partialSeen);
    EXPECT_EQ(Contents(Local("big.cwg")), expected);
}

TEST_F(FTPGetFormTest, CancelDuringATransferStopsItAndLeavesNoFile) {
    Server.Start({{}, 64 * 1024});
    Server.Put(kFolder + "/big.cwg", Bytes("big", 3 * 1024 * 1024));
    Open();
    ListFolder();
    Form->ListBox1->selectAll();
    Form->GetFilesBtn->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Server.Log().contains("cmd RETR big.cwg"); }, kWait));
    QSignalSpy finished(Form.get(), &QDialog::finished);
    Form->BitBtn1->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, kWait));
    EXPECT_TRUE(LocalFiles().isEmpty());
    EXPECT_TRUE(Prompts.Asked.empty());
}

} // namespace
