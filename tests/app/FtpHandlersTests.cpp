// The main window's server commands: the menu items and the toolbar button open the dialogs with
// the settings file's defaults; sending saves unsaved edits first; files land in games/.

#include "MainFormFixture.h"

#include "CrossSettingsFile.h"
#include "FTPGetForm.h"
#include "FTPSendForm.h"
#include "FtpTestServer.h"

#include <QAction>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using cross::test::FtpTestServer;
using cross::test::MainFormFixture;
using cross::test::ViewOf;

namespace {

using namespace cross;

constexpr int kWait = 60000; // a limit for a hung exchange, never a measure of speed
const QString kFolder = QStringLiteral("GAMES/NONOGRAM/UP_GAMES");

class FtpHandlers : public MainFormFixture {
protected:
    TCrossMainForm& Started() {
        auto& form = Window();
        Prompts.Asked.clear(); // what start-up asked
        return form;
    }
    QStringList AskedKinds() const {
        QStringList kinds;
        for (const auto& box : Prompts.Asked)
            kinds << box.Kind + QLatin1Char(' ') + box.Caption;
        return kinds;
    }
    void WriteIni(const QString& text) {
        QFile file(SettingsFilePath(TProgramHome{HomeDir.path()}));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    // An editor picture with unsaved edits.
    TCrossMainForm& EditedPuzzle() {
        auto& form = Started();
        ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
        form.ResizeBoard(5, 5);
        for (int i = 0; i < 5; ++i)
            form.State().WorkBoard.SetCell(i, i, 1);
        form.DeriveClues();
        form.SetModified(true);
        return form;
    }
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    FtpTestServer Server;
};

TEST_F(FtpHandlers, MenuItemsAndButtonOpenTheDialogsWithTheSettingsDefaults) {
    WriteIni("[FTP]\nHost=games.example.org:2121\nUser=player\n");
    auto& form = Started();
    QStringList hosts;
    QStringList users;
    for (int i = 0; i < 3; ++i)
        Prompts.DialogScripts.push_back([&](QDialog& dialog) {
            if (auto* get = qobject_cast<TFTPGetForm*>(&dialog)) {
                hosts << get->Host->text();
                users << get->UserID->text();
                EXPECT_EQ(get->RemoteDir->text(), kFolder);
                EXPECT_EQ(get->DownloadFolder(), form.Home().GamesDir() + "/");
            } else if (auto* send = qobject_cast<TFTPSendForm*>(&dialog)) {
                hosts << send->Host->text();
                users << send->UserID->text();
                EXPECT_EQ(send->RemoteDir->text(), kFolder);
            }
            return int(QDialog::Rejected);
        });
    ViewOf(form).MenuItem("Система", "Получить с сервера")->trigger();
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger(); // sending is an editor command
    ASSERT_TRUE(ViewOf(form).MenuItem("Система", "Отправить на сервер")->isVisible());
    ASSERT_TRUE(ViewOf(form).ToolButton("Отправить на игровой сервер")->isVisible());
    ViewOf(form).MenuItem("Система", "Отправить на сервер")->trigger();
    ViewOf(form).ToolButton("Отправить на игровой сервер")->trigger();
    EXPECT_EQ(AskedKinds(), QStringList({"dialog Загрузка новых игр", "dialog FTPSendForm", "dialog FTPSendForm"}));
    EXPECT_EQ(hosts, QStringList(3, "games.example.org:2121"));
    EXPECT_EQ(users, QStringList(3, "player"));
}

TEST_F(FtpHandlers, WithoutSettingsTheServerIsLocalhost) {
    auto& form = Started();
    QString host;
    Prompts.DialogScripts.push_back([&](QDialog& dialog) {
        host = static_cast<TFTPGetForm&>(dialog).Host->text();
        return int(QDialog::Rejected);
    });
    ViewOf(form).MenuItem("Система", "Получить с сервера")->trigger();
    EXPECT_EQ(host, "localhost");
}

TEST_F(FtpHandlers, DownloadedPuzzlesLandInTheLibraryFolder) {
    Server.Start();
    Server.Put(kFolder + "/new.cwg", "puzzle bytes");
    auto& form = Started();
    ASSERT_TRUE(QDir().mkpath(form.Home().GamesDir()));
    Prompts.DialogScripts.push_back([&](QDialog& dialog) {
        auto& get = static_cast<TFTPGetForm&>(dialog);
        get.Host->setText(Server.Address());
        get.GetDirBtn->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return get.GetFilesBtn->isEnabled(); }, kWait));
        get.FileList->selectAll();
        get.GetFilesBtn->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !get.ExchangeActive(); }, kWait));
        return int(QDialog::Rejected);
    });
    ViewOf(form).MenuItem("Система", "Получить с сервера")->trigger();
    EXPECT_EQ(Contents(form.Home().GamesDir() + "/new.cwg"), "puzzle bytes");
}

// Unsaved edits bring the save dialog first; the file saved is the one sent, and the password typed
// for it is kept nowhere.
TEST_F(FtpHandlers, SendingSavesUnsavedEditsFirstAndSendsThatFile) {
    Server.Start();
    ASSERT_TRUE(QDir().mkpath(Server.PathOf(kFolder)));
    auto& form = EditedPuzzle();
    const QString saved = HomeDir.filePath("diagonal.cwg");
    Prompts.FileAnswers.push_back(saved);
    int result = -1;
    Prompts.DialogScripts.push_back([&](QDialog& dialog) {
        auto& send = static_cast<TFTPSendForm&>(dialog);
        send.Host->setText(Server.Address());
        send.UserID->setText("writer");
        send.Password->setText(Server.Password());
        QObject::connect(&send, &QDialog::finished, [&](int code) { result = code; });
        send.OkBtn->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return result != -1; }, kWait));
        return result;
    });
    ViewOf(form).MenuItem("Система", "Отправить на сервер")->trigger();
    ASSERT_EQ(AskedKinds().size(), 2);
    EXPECT_EQ(Prompts.Asked[0].Kind, "save");
    EXPECT_EQ(Prompts.Asked[1].Kind, "dialog");
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_FALSE(form.State().IsModified());
    const QByteArray bytes = Contents(saved);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(Server.Get(kFolder + "/diagonal.cwg"), bytes);

    Form.reset(); // the window writes its settings as it goes
    const QByteArray secret = Server.Password().toUtf8();
    QDirIterator files(HomeDir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        EXPECT_FALSE(Contents(path).contains(secret)) << path.toStdString();
    }
}

TEST_F(FtpHandlers, WithoutUnsavedEditsNoSaveIsOffered) {
    auto& form = EditedPuzzle();
    form.SetModified(false);
    ViewOf(form).MenuItem("Система", "Отправить на сервер")->trigger();
    EXPECT_EQ(AskedKinds(), QStringList({"dialog FTPSendForm"}));
}

// A save that does not happen leaves the edits unsaved: no send dialog opens, and the stored,
// unedited file never reaches the server.
TEST_F(FtpHandlers, ACancelledOrFailedSaveOpensNoSendDialogAndUploadsNothing) {
    Server.Start();
    ASSERT_TRUE(QDir().mkpath(Server.PathOf(kFolder)));
    const struct {
        const char* Name;
        QString Answer; // the save dialog's answer; empty: cancelled
        QStringList Asked;
    } cases[] = {
        {"cancelled", QString(), {"save"}},
        {"failed", HomeDir.filePath("no-such-folder/stored.cwg"), {"save", "error"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Form.reset();
        Prompts.Asked.clear();
        auto& form = EditedPuzzle();
        const QString stored = HomeDir.filePath("stored.cwg");
        form.SavePuzzleFile(stored);
        form.State().WorkBoard.SetCell(0, 4, 1); // an edit after the last save
        form.SetModified(true);
        const QByteArray before = Contents(stored);
        Prompts.Asked.clear();
        if (!c.Answer.isEmpty())
            Prompts.FileAnswers.push_back(c.Answer);
        // Were the send dialog opened, OK would send at once.
        Prompts.DialogScripts.push_back([&](QDialog& dialog) {
            auto& send = static_cast<TFTPSendForm&>(dialog);
            send.Host->setText(Server.Address());
            send.UserID->setText("writer");
            send.Password->setText(Server.Password());
            send.OkBtn->click();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !send.ExchangeActive(); }, kWait));
            return int(QDialog::Accepted);
        });
        ViewOf(form).MenuItem("Система", "Отправить на сервер")->trigger();
        QStringList kinds;
        for (const auto& box : Prompts.Asked)
            kinds << box.Kind;
        EXPECT_EQ(kinds, c.Asked);
        EXPECT_EQ(Prompts.Asked.front().File.FileName, stored);
        EXPECT_TRUE(form.State().IsModified());
        EXPECT_EQ(Contents(stored), before);
        EXPECT_FALSE(QFile::exists(Server.PathOf(kFolder + "/stored.cwg")));
        EXPECT_EQ(Server.Count("cmd STOR"), 0);
        Prompts.DialogScripts.clear();
    }
}

} // namespace
