// Batch conversion through the real dialog, opened from the editor's menu, on real folders.

#include "GroupConvForm.h"
#include "MainFormFixture.h"

#include "CodePage1251.h"
#include "PuzzleFile.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include <fstream>

using cross::test::MainFormFixture;
using cross::test::ViewOf;

namespace {

using namespace cross;

class GroupConv : public MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        ASSERT_TRUE(Source.isValid());
        ASSERT_TRUE(Dest.isValid());
    }

    // A w x h solution with its first column filled.
    void WriteSolution(const QString& name, int w, int h) {
        QByteArray bytes;
        bytes.append(char(w)).append(char(h));
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y)
                bytes.append(x == 0 ? '\x02' : '\x00');
        QFile file(Source.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Opens the dialog from the menu; script runs on it while it is shown.
    void RunDialog(const std::function<void(TGroupConvForm&)>& script) {
        auto& form = Window();
        if (!form.State().Editor)
            ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
        Prompts.DialogScripts.push_back([this, script](QDialog& dialog) {
            auto& conv = dynamic_cast<TGroupConvForm&>(dialog);
            conv.SetSourceFolder(Source.path());
            conv.SetDestFolder(Dest.path());
            script(conv);
            LastResult = conv.result();
            Progress = {conv.ProgressBar->value(), conv.ProgressBar->maximum()};
            return conv.result();
        });
        ViewOf(form).MenuItem({"Редактор", "Экспорт/Импорт", "Групповые операции"})->trigger();
    }

    static void Select(TGroupConvForm& conv, const QStringList& names) {
        for (int row = 0; row < conv.SourceFileList->count(); ++row)
            conv.SourceFileList->item(row)->setSelected(names.contains(conv.SourceFileList->item(row)->text()));
    }

    std::string TitleOf(const QString& path) {
        std::ifstream in(path.toStdString(), std::ios::binary);
        std::string name;
        EXPECT_TRUE(ReadStringChunk(in, ChunkGameName, name)) << path.toStdString();
        return Cp1251ToUtf8(name);
    }

    QTemporaryDir Source;
    QTemporaryDir Dest;
    int LastResult = -1;
    std::pair<int, int> Progress;
};

TEST_F(GroupConv, SelectedFilesAreConvertedWithTheirTitlesAndExistingTargetsSkipped) {
    WriteSolution("cat.jcw", 3, 2);
    WriteSolution("a.b.jcw", 4, 4);
    WriteSolution("old.jcw", 2, 2);
    WriteSolution("left.jcw", 2, 2);
    QFile existing(Dest.filePath("old.cwg"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
    existing.close();
    Window().State().GameAuthor = "Автор";
    Window().State().CellColours[1] = 0x112233;

    RunDialog([](TGroupConvForm& conv) {
        Select(conv, {"cat.jcw", "a.b.jcw", "old.jcw"});
        conv.ConvertButton->click();
    });
    EXPECT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join("\n").toStdString();
    EXPECT_EQ(LastResult, QDialog::Accepted);
    EXPECT_EQ(Progress, std::make_pair(3, 3));
    EXPECT_EQ(QDir(Dest.path()).entryList(QDir::Files, QDir::Name), (QStringList{"a.b.cwg", "cat.cwg", "old.cwg"}));
    EXPECT_EQ(TitleOf(Dest.filePath("cat.cwg")), "cat");
    EXPECT_EQ(TitleOf(Dest.filePath("a.b.cwg")), "a");
    {
        QFile file(Dest.filePath("old.cwg"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("keep"));
    }

    // The editor's author and colours went into the files, and the last puzzle stays in the editor.
    TPuzzleState read;
    read.ClueDepth = 1;
    read.Editor = true;
    QFile cat(Dest.filePath("a.b.cwg"));
    ASSERT_TRUE(cat.open(QIODevice::ReadOnly));
    const QByteArray bytes = cat.readAll();
    ReadPuzzleImage(read, std::string_view(bytes.constData(), std::size_t(bytes.size())), "a.b.cwg");
    EXPECT_EQ(read.GameAuthor, "Автор");
    EXPECT_EQ(read.CellColours[1], 0x112233u);
    EXPECT_EQ(read.WorkBoard.GetCell(0, 3), 1);
    // List order is by name: cat.jcw was the last one written.
    EXPECT_EQ(Window().State().BoardWidth(), 3);
    EXPECT_EQ(Window().State().CurrentFile, Dest.filePath("cat.cwg").toStdString());
    EXPECT_FALSE(Window().State().IsModified());
}

TEST_F(GroupConv, ConvertAllWithTheBoxTickedReplacesExistingTargets) {
    WriteSolution("one.jcw", 2, 2);
    WriteSolution("two.jcw", 3, 3);
    QFile existing(Dest.filePath("one.cwg"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    RunDialog([](TGroupConvForm& conv) {
        conv.ReplaceExisting->setChecked(true);
        conv.ConvertAllButton->click();
    });
    EXPECT_EQ(LastResult, TGroupConvForm::AllResult);
    EXPECT_EQ(Progress, std::make_pair(2, 2));
    EXPECT_EQ(TitleOf(Dest.filePath("one.cwg")), "one");
    EXPECT_EQ(TitleOf(Dest.filePath("two.cwg")), "two");
}

TEST_F(GroupConv, NothingSelectedWritesNothingAndCloses) {
    WriteSolution("one.jcw", 2, 2);
    RunDialog([](TGroupConvForm& conv) {
        Select(conv, {});
        conv.ConvertButton->click();
    });
    EXPECT_EQ(LastResult, QDialog::Accepted);
    EXPECT_TRUE(QDir(Dest.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(GroupConv, DamagedFileEndsTheRunWithTheErrorBoxAndTheDialogStaysOpen) {
    WriteSolution("a.jcw", 2, 2);
    {
        QFile bad(Source.filePath("b.jcw"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("\x05\x05\x02", 3); // 25 cells promised, one given
    }
    WriteSolution("c.jcw", 2, 2);
    RunDialog([](TGroupConvForm& conv) { conv.ConvertAllButton->click(); });
    ASSERT_EQ(Prompts.Errors().size(), 1);
    EXPECT_TRUE(Prompts.Errors()[0].contains(QStringLiteral("b.jcw")));
    EXPECT_EQ(LastResult, QDialog::Rejected); // still open when the script ended
    EXPECT_EQ(QDir(Dest.path()).entryList(QDir::Files), QStringList{"a.cwg"});
}

} // namespace

namespace {

using namespace cross;

TEST_F(GroupConv, UnsavedEditorWorkIsReplacedOnlyAfterTheUserAgrees) {
    WriteSolution("one.jcw", 2, 2);
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree ? "Да" : "Нет");
        auto& form = Window();
        if (!form.State().Editor)
            ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
        form.ResizeBoard(5, 5);
        form.State().WorkBoard.SetCell(4, 4, 1);
        form.SetGameName(QStringLiteral("Мой рисунок"));
        form.SetModified(true);
        Prompts.Asked.clear();
        Prompts.YesNoAnswers = {agree};

        RunDialog([](TGroupConvForm& conv) { conv.ConvertAllButton->click(); });
        ASSERT_EQ(Prompts.Asked.size(), 2u); // the dialog, then the question
        EXPECT_EQ(Prompts.Asked[1].Kind, QStringLiteral("yesno"));
        EXPECT_TRUE(Prompts.Asked[1].Text.contains(QStringLiteral("«Мой рисунок»")));
        EXPECT_TRUE(Prompts.Asked[1].Text.contains(QStringLiteral("будут потеряны")));
        EXPECT_EQ(QFileInfo::exists(Dest.filePath("one.cwg")), agree);
        EXPECT_EQ(form.State().IsModified(), !agree);
        EXPECT_EQ(form.State().BoardWidth(), agree ? 2 : 5);
        if (!agree) {
            EXPECT_EQ(form.State().WorkBoard.GetCell(4, 4), 1);
            EXPECT_EQ(LastResult, QDialog::Rejected) << "the dialog stays open";
        }
    }

    // Nothing unsaved: no question.
    Prompts.Asked.clear();
    RunDialog([](TGroupConvForm& conv) { conv.ConvertAllButton->click(); });
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(LastResult, TGroupConvForm::AllResult);
}

} // namespace
