// The download dialog against a real pyftpdlib server, with a real download folder.

#include "FTPGetForm.h"

#include "BusyAnimation.h"
#include "FileLimits.h"
#include "FtpClient.h"
#include "FtpTestServer.h"
#include "Prompts.h"
#include "ScriptedPrompts.h"
#include "SmallFileSystem.h"
#include "SystemErrorText.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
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
// The dialog's own default remote folder, so tests that leave RemoteDir alone still list the place
// where they put files.
const QString kFolder = QStringLiteral("GAMES/NONOGRAM/UP_GAMES");

// Keeps row order, so a comparison with a literal list checks the order as well as the names.
QStringList Names(const QListWidget& list) {
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.item(i)->text();
    return names;
}

// Each chunk holds the tag, the offset where it starts, a NUL and 0xFF, so a lost or swapped
// chunk, a text conversion or a cut at a NUL shows in a comparison. Whole chunks are added, so the
// result may exceed size: tag "big" gives chunks starting "big0", "big6" and so on.
QByteArray Bytes(const QString& tag, int size = 3000) {
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += tag.toUtf8() + QByteArray::number(bytes.size()) + '\x00' + '\xFF';
    return bytes;
}

class FTPGetFormTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
    // folders.
    void SetUp() override {
        ASSERT_TRUE(Home.isValid());
        // The download folder is one level below Home, so a test can also look beside it for files
        // that landed outside.
        ASSERT_TRUE(QDir().mkpath(Games()));
    }

    QString Games() const { return Home.filePath(QStringLiteral("games")); }
    QString Local(const QString& name) const { return Games() + QLatin1Char('/') + name; }
    // Hidden files are included so that leftovers with a leading dot are seen too. Sorting by name
    // makes the result comparable with a literal list, but says nothing about the order of
    // fetching.
    QStringList LocalFiles() const { return QDir(Games()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // A file that is missing or can't be opened gives the same empty array as an empty file.
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Four bytes, so a local copy also differs in size from a server file made by Bytes.
    void PutLocal(const QString& name) {
        QFile file(Local(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }

    // A null host means the test server's address; any other value goes to the dialog as it is. On
    // a repeated call the new dialog is built before the old one is destroyed.
    TFTPGetForm& Open(const QString& host = {}) {
        TFtpDefaults defaults;
        defaults.Host = host.isNull() ? Server.Address() : host;
        Form = std::make_unique<TFTPGetForm>(defaults, Games() + QLatin1Char('/'), Prompts);
        Form->show();
        return *Form;
    }

    // "Оглавление", then wait until the list is shown or the exchange has ended.
    void ListFolder() {
        // Either outcome ends the wait: with new names the exchange stays active and GetFilesBtn
        // becomes enabled, while a failure or an empty result ends the exchange. The caller has to
        // check which one it got. A failed ASSERT leaves only this helper, not the test.
        Form->GetDirBtn->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->ExchangeActive() || Form->GetFilesBtn->isEnabled(); }, kWait));
    }
    // qWaitFor keeps processing events, which lets the dialog's exchange go on while the test
    // waits.
    void WaitIdle() { ASSERT_TRUE(QTest::qWaitFor([&] { return !Form->ExchangeActive(); }, kWait)); }

    // Idle as after every disconnect.
    void ExpectIdle() {
        EXPECT_FALSE(Form->ExchangeActive());
        EXPECT_TRUE(Form->GetDirBtn->isEnabled());
        EXPECT_FALSE(Form->GetFilesBtn->isEnabled());
        EXPECT_FALSE(Form->SearchAnimation->IsRunning());
        EXPECT_FALSE(Form->CopyAnimation->IsRunning());
        EXPECT_TRUE(Form->GetFileName->text().isEmpty());
    }

    QTemporaryDir Home;
    FtpTestServer Server;
    ScriptedPrompts Prompts;
    // Declared last and so destroyed first, while the prompts, the server and the folder it works
    // with still exist.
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
    EXPECT_EQ(form.OnlyNewBox->text(), "Только новые");
    EXPECT_FALSE(form.OnlyNewBox->isChecked());
    EXPECT_EQ(form.GetDirBtn->text(), "Оглавление");
    EXPECT_TRUE(form.GetDirBtn->isEnabled());
    EXPECT_EQ(form.GetFilesBtn->text(), "Получить");
    EXPECT_FALSE(form.GetFilesBtn->isEnabled());
    EXPECT_EQ(form.CancelButton->text(), "Cancel");
    EXPECT_EQ(form.FileList->count(), 0);
    EXPECT_EQ(form.FileList->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_FALSE(form.SearchAnimation->IsRunning());
    EXPECT_FALSE(form.CopyAnimation->IsRunning());
    EXPECT_TRUE(form.GetFileName->text().isEmpty());
    EXPECT_TRUE(form.StatusLine->text().isEmpty());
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
    EXPECT_EQ(Names(*Form->FileList), QStringList({"new1.ccw", "new2.cwg", "readme.txt"}));
    EXPECT_TRUE(Form->ExchangeActive());
    EXPECT_TRUE(Form->FtpConnection->IsConnected());
    EXPECT_TRUE(Form->GetFilesBtn->isEnabled());
    EXPECT_FALSE(Form->GetDirBtn->isEnabled());
    EXPECT_FALSE(Form->SearchAnimation->IsRunning());
    EXPECT_EQ(Form->StatusLine->text(), "NList success");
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
    EXPECT_EQ(Form->FileList->count(), 0);
    ExpectIdle();
    EXPECT_EQ(Form->StatusLine->text(), "NList success");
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
    ASSERT_EQ(Names(*Form->FileList), names);
    for (int row : {4, 1, 2})
        Form->FileList->item(row)->setSelected(true);
    Form->GetFilesBtn->click();
    WaitIdle();
    const QStringList wanted{"p2.ccw", "p3.cwg", QStringLiteral("Кошка.ccw")};
    EXPECT_EQ(LocalFiles(), wanted);
    for (const QString& name : wanted)
        EXPECT_EQ(Contents(Local(name)), Server.Get(kFolder + "/" + name)) << name.toStdString();
    const QStringList fetched = Server.Log().filter("cmd RETR");
    EXPECT_EQ(fetched, QStringList({"cmd RETR p2.ccw", "cmd RETR p3.cwg", QStringLiteral("cmd RETR Кошка.ccw")}));
    EXPECT_EQ(Names(*Form->FileList), names);
    ExpectIdle();
    EXPECT_EQ(Form->StatusLine->text(), "Download success");
    EXPECT_TRUE(Prompts.Asked.empty());
}

TEST_F(FTPGetFormTest, GetWithNothingSelectedFetchesNothingAndDisconnects) {
    Server.Start();
    Server.Put(kFolder + "/one.cwg", "1");
    Server.Put(kFolder + "/two.cwg", "2");
    Open();
    ListFolder();
    ASSERT_EQ(Form->FileList->count(), 2);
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
    ASSERT_TRUE(Form->FtpConnection->IsConnected());
    bool connectedAtClose = true;
    QSignalSpy finished(Form.get(), &QDialog::finished);
    QObject::connect(Form.get(), &QDialog::finished, [&] { connectedAtClose = Form->FtpConnection->IsConnected(); });
    Form->CancelButton->click();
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
    Form->CancelButton->click();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(Server.Count("login"), 0);
}

// A failed listing ends in idle without a message box, and the status line says what failed: the
// step's failure text, or for a failure before any step (no server, a refused log-in) what went
// wrong with the server's reply, so that an empty list is never taken for "no new games".
TEST_F(FTPGetFormTest, ListingFailuresEndInIdleAndTheStatusLineSaysWhatFailed) {
    Server.Start();
    Server.Put("GAMES/elsewhere.cwg", "x");
    const QString nobody = FtpTestServer::AddressOfNoServer();
    const struct {
        const char* Name;
        QString Host;
        QString Folder;
        QString User;
        QStringList Status; // what the status line holds, in order
    } cases[] = {
        {"missing folder", Server.Address(), kFolder, "anonymous", {"ChangeDir failure"}},
        {"refused log-in", Server.Address(), kFolder, "writer", {"Сервер отказал во входе", "ответ сервера: 530"}},
        {"server not running", nobody, kFolder, "anonymous", {"Не удалось соединиться с сервером"}},
        {"unusable server box", "user@host/x", kFolder, "anonymous", {"Неверный адрес сервера FTP"}},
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
        const QString status = Form->StatusLine->text();
        qsizetype at = 0;
        for (const QString& part : c.Status) {
            at = status.indexOf(part, at);
            EXPECT_GE(at, 0) << part.toStdString() << " not in: " << status.toStdString();
        }
        EXPECT_FALSE(status.contains("not-the-password"));
        EXPECT_EQ(Form->FileList->count(), 0);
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
    ASSERT_EQ(Form->StatusLine->text(), "ChangeDir failure");
    Form->RemoteDir->setText(kFolder);
    ListFolder();
    EXPECT_EQ(Names(*Form->FileList), QStringList({"one.cwg"}));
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
    EXPECT_EQ(Names(*Form->FileList), QStringList({"good.cwg"}));
    Form->FileList->selectAll();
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
    ASSERT_EQ(Form->FileList->count(), 3);
    Form->FileList->selectAll();
    ASSERT_TRUE(QFile::remove(Server.PathOf(kFolder + "/second.cwg")));
    Form->GetFilesBtn->click();
    WaitIdle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Prompts.Errors().isEmpty(); }, kWait));
    ExpectIdle();
    EXPECT_EQ(Form->StatusLine->text(), "Download failure");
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
    ASSERT_EQ(Form->FileList->count(), 1);
    Form->FileList->selectAll();
    QSet<int> framesWhileFetching;
    bool partialSeen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (Form->GetFileName->text() == "big.cwg")
            framesWhileFetching.insert(Form->CopyAnimation->Frame());
        const QFileInfo local(Local("big.cwg"));
        if (local.exists() && local.size() != expected.size())
            partialSeen = true;
    });
    watch.start(10);
    Form->GetFilesBtn->click();
    EXPECT_TRUE(Form->CopyAnimation->IsRunning());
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
    Form->FileList->selectAll();
    Form->GetFilesBtn->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Server.Log().contains("cmd RETR big.cwg"); }, kWait));
    QSignalSpy finished(Form.get(), &QDialog::finished);
    Form->CancelButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, kWait));
    EXPECT_TRUE(LocalFiles().isEmpty());
    EXPECT_TRUE(Prompts.Asked.empty());
}

// A failed step's own result and the server's reply make the message, never a note that libcurl
// left from a step that went well (setting up active mode, say).
TEST_F(FTPGetFormTest, AFolderEntryFetchedSaysTheServerRefusedItAndNothingElse) {
    Server.Start();
    Server.Put(kFolder + "/sub/inner.cwg", "x");
    Open();
    ListFolder();
    ASSERT_EQ(Names(*Form->FileList), QStringList({"sub"}));
    Form->FileList->selectAll();
    Form->GetFilesBtn->click();
    WaitIdle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Prompts.Errors().isEmpty(); }, kWait));
    const QString message = Prompts.Errors().front();
    EXPECT_TRUE(message.startsWith("Не удалось получить файл «sub»: ")) << message.toStdString();
    EXPECT_TRUE(message.contains("(ответ сервера: 550 ")) << message.toStdString();
    for (const char* stale : {"inet_ntop", "errno", "sa_addr"})
        EXPECT_FALSE(message.contains(stale)) << message.toStdString();
    EXPECT_EQ(Form->StatusLine->text(), "Download failure");
    EXPECT_TRUE(LocalFiles().isEmpty());
}

TEST_F(FTPGetFormTest, ThePasswordShowsAStarForEachCharacter) {
    // Giving a host means the server's address is not needed, so this test runs without starting
    // the server.
    Open(QStringLiteral("localhost"));
    Form->Password->setText("secret");
    // displayText returns what is drawn, so this also fixes the mask character, which would
    // otherwise depend on the style.
    EXPECT_EQ(Form->Password->displayText(), "******");
}

// Nothing larger than a puzzle file can be is stored, whether the server tells the size before
// the transfer or only sends and sends; the run stops with a clear error and leaves no file.
TEST_F(FTPGetFormTest, AFileLargerThanAnyPuzzleIsStoppedAndNotStored) {
    const QByteArray huge = Bytes("huge", int(MaxPuzzleFileSize()) + 1);
    for (bool sizeTold : {true, false}) {
        SCOPED_TRACE(sizeTold ? "size told" : "size not told");
        FtpTestServer server;
        FtpTestServer::Options options;
        options.RefuseSize = !sizeTold;
        server.Start(options);
        server.Put(kFolder + "/huge.cwg", huge);
        server.Put(kFolder + "/small.cwg", "small");
        Prompts.Asked.clear();
        Open(server.Address());
        ListFolder();
        ASSERT_EQ(Names(*Form->FileList), QStringList({"huge.cwg", "small.cwg"}));
        Form->FileList->selectAll();
        Form->GetFilesBtn->click();
        WaitIdle();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Prompts.Errors().isEmpty(); }, kWait));
        const QString message = Prompts.Errors().front();
        EXPECT_TRUE(message.contains(QStringLiteral("Файл «huge.cwg» на сервере больше %1 байт").arg(MaxPuzzleFileSize())))
            << message.toStdString();
        EXPECT_TRUE(message.contains("файл не сохранён")) << message.toStdString();
        EXPECT_EQ(Form->StatusLine->text(), "Download failure");
        EXPECT_TRUE(LocalFiles().isEmpty()) << LocalFiles().join(' ').toStdString();
    }
}

// A transfer that stops moving ends with an error that says so, and nothing partial stays.
TEST_F(FTPGetFormTest, AStalledTransferEndsWithAClearError) {
    FtpTestServer::Options options;
    options.StallAfter = 100;
    Server.Start(options);
    Server.Put(kFolder + "/slow.cwg", Bytes("slow", 5000));
    Open();
    Form->FtpConnection->SetStallLimit(4, 2); // the window's 30 s, shortened for the test
    ListFolder();
    ASSERT_EQ(Form->FileList->count(), 1);
    Form->FileList->selectAll();
    Form->GetFilesBtn->click();
    WaitIdle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Prompts.Errors().isEmpty(); }, kWait));
    const QString message = Prompts.Errors().front();
    EXPECT_TRUE(message.contains("Не удалось получить файл «slow.cwg»: передача остановилась: меньше 4 байт в секунду "
                                 "в течение 2 с"))
        << message.toStdString();
    EXPECT_EQ(Form->StatusLine->text(), "Download failure");
    EXPECT_TRUE(LocalFiles().isEmpty());
}

// A name the download folder cannot hold is passed over; the rest of the run goes on, and one note
// at its end names what was skipped and why.
TEST_F(FTPGetFormTest, ANameTooLongForTheFolderIsSkippedWithANoteAtTheEnd) {
    const QString longName = QString(300, u'д') + ".cwg";
    Server.Start({{longName}, 0});
    Server.Put(kFolder + "/first.cwg", "1");
    Server.Put(kFolder + "/last.cwg", "2");
    Open();
    ListFolder();
    ASSERT_EQ(Form->FileList->count(), 3);
    Form->FileList->selectAll();
    Form->GetFilesBtn->click();
    WaitIdle();
    EXPECT_EQ(LocalFiles(), QStringList({"first.cwg", "last.cwg"}));
    EXPECT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    const auto& note = Prompts.Asked.front();
    EXPECT_EQ(note.Kind, "message");
    EXPECT_EQ(note.Caption, "Загрузка новых игр");
    EXPECT_TRUE(note.Text.contains(longName + " — имя длиннее")) << note.Text.toStdString();
    EXPECT_FALSE(note.Text.contains("first.cwg"));
    EXPECT_TRUE(Server.Log().filter("cmd RETR д").isEmpty()) << "nothing was asked for it";
}

// The real error box of a failed download sits over the exchange window, not the main window.
TEST_F(FTPGetFormTest, TheDownloadErrorBoxBelongsToTheExchangeWindow) {
    Server.Start();
    Server.Put(kFolder + "/gone.cwg", "x");
    QWidget mainWindow;
    mainWindow.show();
    QtPrompts prompts(&mainWindow);
    TFtpDefaults defaults;
    defaults.Host = Server.Address();
    TFTPGetForm form(defaults, Games() + QLatin1Char('/'), prompts, &mainWindow);
    form.setWindowModality(Qt::ApplicationModal); // as exec() shows it
    form.show();
    QWidget* boxParent = nullptr;
    QString boxText;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxParent = box->parentWidget();
            boxText = box->text();
            box->accept();
        }
    });
    watch.start(10);
    form.GetDirBtn->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.GetFilesBtn->isEnabled(); }, kWait));
    ASSERT_TRUE(QFile::remove(Server.PathOf(kFolder + "/gone.cwg")));
    form.FileList->selectAll();
    form.GetFilesBtn->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxParent != nullptr; }, kWait));
    EXPECT_EQ(boxParent, &form);
    EXPECT_TRUE(boxText.contains("gone.cwg")) << boxText.toStdString();
}

// The folder's entries as a listing of the folder shows them: hidden ones and links too, also
// links that point nowhere.
QStringList AllEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A full disk fails the transfer with the disk's reason in the error box: no empty or partial file
// stays, what came before stays whole, and once there is room the next listing offers the name
// again.
TEST_F(FTPGetFormTest, ADownloadOntoAFullDiskIsAFailedTransferThatLeavesNoFile) {
    Server.Start();
    Server.Put(kFolder + "/a-small.cwg", Bytes("small", 1000));
    Server.Put(kFolder + "/b-big.cwg", Bytes("big", 64 * 1024));
    Server.Put(kFolder + "/c-after.cwg", Bytes("after", 1000));
    crosstest::TSmallFileSystem disk(16 * 1024);
    const QString games = QString::fromStdString(disk.Dir());
    TFtpDefaults defaults;
    defaults.Host = Server.Address();
    Form = std::make_unique<TFTPGetForm>(defaults, games + QLatin1Char('/'), Prompts);
    Form->show();
    ListFolder();
    ASSERT_EQ(Names(*Form->FileList), QStringList({"a-small.cwg", "b-big.cwg", "c-after.cwg"}));
    Form->FileList->selectAll();
    Form->GetFilesBtn->click();
    WaitIdle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Prompts.Errors().isEmpty(); }, kWait));
    ExpectIdle();
    EXPECT_EQ(Form->StatusLine->text(), "Download failure");
    const QString reason = QString::fromStdString(SystemErrorText(disk.FullError()));
    EXPECT_EQ(Prompts.Errors(), QStringList({QStringLiteral("Не удалось записать файл «%1/b-big.cwg»: %2").arg(games, reason)}));
    if (disk.IsTmpfs()) {
        EXPECT_TRUE(Prompts.Errors().front().endsWith("на диске нет места"));
    }
    EXPECT_EQ(AllEntries(games), QStringList({"a-small.cwg"}));
    EXPECT_EQ(Contents(games + "/a-small.cwg"), Server.Get(kFolder + "/a-small.cwg"));
    EXPECT_TRUE(Server.Log().filter("cmd RETR c-after").isEmpty());

    disk.MakeRoomy();
    ListFolder();
    EXPECT_EQ(Names(*Form->FileList), QStringList({"b-big.cwg", "c-after.cwg"}));
}

// A link in the download folder is a file there, also one that points nowhere: its name is not
// offered, and a link that appears after the listing keeps its name and is not written through;
// the run's note names it.
TEST_F(FTPGetFormTest, ALinkInTheFolderCountsAsPresentAndIsNeverWrittenThrough) {
    Server.Start();
    for (const char* name : {"good.cwg", "later.cwg", "other.cwg"})
        Server.Put(kFolder + "/" + name, Bytes(name));
    QTemporaryDir outside;
    ASSERT_TRUE(QFile::link(outside.filePath("good.cwg"), Local("good.cwg")));
    Open();
    ListFolder();
    EXPECT_EQ(Names(*Form->FileList), QStringList({"later.cwg", "other.cwg"}));
    ASSERT_TRUE(QFile::link(outside.filePath("later.cwg"), Local("later.cwg")));
    Form->FileList->selectAll();
    Form->GetFilesBtn->click();
    WaitIdle();
    ExpectIdle();
    EXPECT_EQ(AllEntries(outside.path()), QStringList());
    EXPECT_EQ(AllEntries(Games()), QStringList({"good.cwg", "later.cwg", "other.cwg"}));
    EXPECT_EQ(QFileInfo(Local("later.cwg")).symLinkTarget(), outside.filePath("later.cwg"));
    EXPECT_EQ(Contents(Local("other.cwg")), Server.Get(kFolder + "/other.cwg"));
    EXPECT_EQ(Server.Log().filter("cmd RETR"), QStringList({"cmd RETR other.cwg"}));
    EXPECT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_TRUE(Prompts.Asked.front().Text.contains("later.cwg — в папке уже есть файл или ссылка с этим именем"))
        << Prompts.Asked.front().Text.toStdString();
    EXPECT_EQ(Form->StatusLine->text(), "Download success");
}

} // namespace
