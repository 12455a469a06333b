// Opening and saving puzzles and games through the window's commands, with real files in a
// temporary program home.

#include "BoardText.h"
#include "DrawGrid.h"
#include "GridCellPainter.h"
#include "MainFormFixture.h"
#include "RealMouse.h"

#include "PuzzleFile.h"
#include "SmallFileSystem.h"
#include "SystemErrorText.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using cross::test::BoardFromText;
using cross::test::MainFormFixture;
using cross::test::ViewOf;

namespace {

using namespace cross;

class FileCommands : public MainFormFixture {
protected:
    QString PathOf(const QString& name) const { return HomeDir.filePath(name); }

    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // In the editor, draws the board text rows as the picture.
    TCrossMainForm& EditorWith(const std::vector<std::string>& rows) {
        auto& form = Window();
        ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
        form.ResizeBoard(int(rows[0].size()), int(rows.size()));
        form.State().WorkBoard.Assign(BoardFromText(rows));
        form.DeriveClues();
        return form;
    }

    // Everything the file would hold, as a saved game: equal images mean an unchanged game.
    static std::string GameImage(const TCrossMainForm& form) {
        TPuzzleState copy = form.State();
        copy.WorkMode = ModeSaveGame;
        copy.Editor = false;
        return WritePuzzleImage(copy, std::nullopt);
    }
};

TEST_F(FileCommands, EachCommandUsesItsOwnDialogSettings) {
    auto& form = Window();
    const QString games = HomeDir.path() + "/games";
    const QString saved = HomeDir.path() + "/SAVE";
    using D = TCrossMainForm::TFileDialog;
    const struct {
        D Which;
        const char* Filter;
        const char* Ext;
        QString Folder;
        bool Overwrite;
    } cases[] = {
        {D::OpenGame, "Файл японского кроссворда (*.cwg);;Файлы решения (импорт) (*.jcw)", "cwg", games, false},
        {D::SaveGame, "Файл японского кроссворда (*.cwg)", "cwg", games, true},
        {D::OpenColorGame, "Цветной японский кроссворд (*.ccw)", "ccw", games, false},
        {D::SaveColorGame, "Цветной японский кроссворд (*.ccw)", "ccw", games, true},
        {D::OpenCurGameDialog, "Японский кроссворд. Сохранялка (*.scg)", "scg", saved, false},
        {D::SaveCurGameDialog, "Японский кроссворд. Сохранялка (*.scg)", "scg", saved, false},
        {D::OpenUserColor, "Японский цветной кроссворд. Сохранялка (*.scc)", "scc", saved, false},
        {D::SaveUserColor, "Японский цветной кроссворд. Сохранялка (*.scc)", "scc", saved, false},
    };
    // A folder the player removed is made again: no dialog falls back to the working folder.
    QDir(saved).removeRecursively();
    for (const auto& c : cases) {
        const FileDialogSpec request = form.FileDialog(c.Which);
        EXPECT_TRUE(QFileInfo(request.Folder).isDir()) << c.Ext;
        EXPECT_EQ(request.Filter, QString::fromUtf8(c.Filter));
        EXPECT_EQ(request.DefaultExt, QString::fromUtf8(c.Ext));
        EXPECT_EQ(request.Folder, c.Folder);
        EXPECT_EQ(request.OverwritePrompt, c.Overwrite) << c.Ext;
    }
}

TEST_F(FileCommands, PuzzleSavedInTheEditorPlaysWithItsPictureAndClues) {
    auto& form = EditorWith({"##.", "..#"});
    form.SetGameName(QStringLiteral("Кот"));
    Prompts.FileAnswers.push_back(PathOf("cat.cwg"));
    ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger();
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join("\n").toStdString();
    EXPECT_EQ(Prompts.Asked.back().File.FileName, QStringLiteral("Кот.cwg"));
    EXPECT_FALSE(form.State().IsModified());
    EXPECT_EQ(form.State().CurrentFile, PathOf("cat.cwg").toStdString());

    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger(); // leave the editor: a blank board
    form.State().PictureBoard.Clear();
    form.LoadPuzzleFile(PathOf("cat.cwg"));
    EXPECT_EQ(form.State().PictureBoard.GetCell(1, 0), 1);
    EXPECT_EQ(form.State().PictureBoard.GetCell(2, 1), 1);
    EXPECT_EQ(form.State().WorkBoard.GetCell(1, 0), 0);
    EXPECT_EQ(form.State().ColumnClues.GetNumber(2, 0), 1);
    EXPECT_EQ(ViewOf(form).StatusText(3), QStringLiteral("Кот"));
    EXPECT_EQ(form.State().WorkMode, ModePlay);
}

// Every opened file shows its own palette on the colour buttons, in every state of the window,
// whether the buttons showed the same colours already or others.
TEST_F(FileCommands, EachOpenedPuzzleShowsItsPaletteColours) {
    auto& form = Window();
    const auto write = [&](const QString& name, TColor second) {
        TPuzzleState state = form.State();
        state.Editor = true;
        state.Coloured = true;
        state.CellColours[5] = second;
        const std::string image = WritePuzzleImage(state, std::nullopt);
        Write(PathOf(name), QByteArray(image.data(), qsizetype(image.size())));
    };
    write(QStringLiteral("red.ccw"), clRed);
    write(QStringLiteral("lime.ccw"), clLime);
    write(QStringLiteral("plain.cwg"), clRed);
    const struct {
        const char* File;
        TColor Second;
    } opened[] = {{"red.ccw", clRed}, {"red.ccw", clRed}, {"lime.ccw", clLime}, {"plain.cwg", clRed}, {"lime.ccw", clLime}};
    for (const auto& o : opened) {
        SCOPED_TRACE(o.File);
        form.LoadPuzzleFile(PathOf(QString::fromLatin1(o.File)));
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            EXPECT_EQ(ViewOf(form).PaletteButton(2)->palette().color(group, QPalette::ButtonText), ToQColor(o.Second));
        EXPECT_EQ(ViewOf(form).PaletteButton(1)->palette().color(QPalette::ButtonText),
                  ToQColor(form.State().CellColours[4]));
    }
}

TEST_F(FileCommands, SavedGameOpensWithItsMarksCrossingsAndTimeAndTheClockRuns) {
    auto& form = EditorWith({"##.", "..#"});
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    form.State().WorkBoard.SetCell(0, 0, 1);
    form.State().WorkBoard.SetCell(2, 0, 2);
    form.State().RowClues.SetCrossed(0, 1, 1);
    form.SetPlayTime(3725);
    Prompts.FileAnswers.push_back(PathOf("SAVE/game.scg"));
    QDir(HomeDir.path()).mkpath("SAVE");
    ViewOf(form).MenuItem("Игра", "Сохранить текущую")->trigger();
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join("\n").toStdString();
    EXPECT_EQ(form.State().WorkMode, ModePlay);

    form.State().WorkBoard.Clear();
    form.State().RowClues.SetCrossed(0, 1, 0);
    form.SetPlayTime(0);
    Prompts.FileAnswers.push_back(PathOf("SAVE/game.scg"));
    ViewOf(form).MenuItem("Игра", "Открыть")->trigger();
    EXPECT_EQ(form.State().WorkBoard.GetCell(0, 0), 1);
    EXPECT_EQ(form.State().WorkBoard.GetCell(2, 0), 2);
    EXPECT_EQ(form.State().RowClues.GetCrossed(0, 1), 1);
    EXPECT_EQ(form.State().RowClues.GetNumber(0, 1), 1);
    EXPECT_EQ(form.State().PlayTime, 3725);
    EXPECT_EQ(ViewOf(form).StatusText(1), QStringLiteral("01:02:05"));
    EXPECT_TRUE(ViewOf(form).Clock()->isActive());
    EXPECT_EQ(form.State().WorkMode, ModePlay);
}

// Whatever the clue grids were left holding, a saved game's clue chunks are those of its picture.
TEST_F(FileCommands, ASavedGameHoldsTheCluesOfItsPicture) {
    auto& form = EditorWith({"##.", "..#"});
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    form.State().RowClues.SetNumber(0, 1, 3); // row 1 has one cell
    form.State().ColumnClues.SetNumber(1, 0, 0);
    Prompts.FileAnswers.push_back(PathOf("SAVE/game.scg"));
    QDir(HomeDir.path()).mkpath("SAVE");
    ViewOf(form).MenuItem("Игра", "Сохранить текущую")->trigger();
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join("\n").toStdString();

    QFile file(PathOf("SAVE/game.scg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray image = file.readAll();
    cross::TPuzzleState read;
    read.ClueDepth = 1;
    read.ResizeBoard(15, 15);
    read.WorkMode = ModeLoadSavedGame;
    cross::ReadPuzzleImage(read, std::string_view(image.constData(), std::size_t(image.size())), "game.scg");
    EXPECT_EQ(read.RowClues.GetNumber(0, 0), 2);
    EXPECT_EQ(read.RowClues.GetNumber(0, 1), 1);
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(read.ColumnClues.GetNumber(x, 0), 1) << x;
}

TEST_F(FileCommands, LoadTakesOnlyExactLowerCaseExtensionsAndImportsSolutionsInTheEditor) {
    auto& form = EditorWith({"#"});
    Write(PathOf("PIC.JCW"), QByteArray("\x02\x02\x02\x02\x02\x02", 6));
    Write(PathOf("pic.jcw"), QByteArray("\x10\x0f", 2) + QByteArray(16 * 15, '\x02'));
    const std::string before = GameImage(form);
    Prompts.FileAnswers.push_back(PathOf("PIC.JCW"));
    ViewOf(form).MenuItem("Редактор", "Загрузить")->trigger();
    EXPECT_EQ(GameImage(form), before);

    Prompts.FileAnswers.push_back(PathOf("pic.jcw"));
    ViewOf(form).MenuItem("Редактор", "Загрузить")->trigger();
    EXPECT_EQ(form.State().BoardWidth(), 16);
    EXPECT_EQ(form.State().BoardHeight(), 15);
    EXPECT_EQ(form.State().WorkBoard.GetCell(15, 14), 1);
    EXPECT_EQ(ViewOf(form).StatusText(2), QStringLiteral("Средне"));
    EXPECT_EQ(ViewOf(form).StatusText(3), QString());
    // The import ends in the properties dialog, for the name, the author and the rest.
    EXPECT_EQ(Prompts.Asked.back().Kind, QStringLiteral("dialog"));
    EXPECT_EQ(Prompts.Asked.back().Caption, QStringLiteral("Параметры"));
}

TEST_F(FileCommands, DamagedFileIsRefusedByNameAndTheGameStaysAsItWas) {
    auto& form = EditorWith({"#.#", ".#."});
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    form.State().WorkBoard.SetCell(1, 1, 1);
    form.SetPlayTime(42);
    QByteArray fontOfThreeBytes;
    fontOfThreeBytes.append("\x04\0\0\0\x03\0\0\0abc", 11);
    // A 10 x 10 board whose picture has 2 x 2 cells.
    QByteArray smallPicture;
    smallPicture.append("\x08\0\0\0\x10\0\0\0\x0a\0\0\0\x0a\0\0\0\0\0\0\0\0\0\0\0", 24);
    smallPicture.append("\x12\0\0\0\x0c\0\0\0\x02\0\0\0\x02\0\0\0\x01\x01\x01\x01", 20);
    for (const QByteArray& damaged : {fontOfThreeBytes, smallPicture}) {
        Write(PathOf("broken.scg"), damaged);
        const std::string before = GameImage(form);
        Prompts.Asked.clear();
        Prompts.FileAnswers.push_back(PathOf("broken.scg"));
        ViewOf(form).MenuItem("Игра", "Открыть")->trigger();
        ASSERT_EQ(Prompts.Errors().size(), 1);
        EXPECT_TRUE(Prompts.Errors()[0].contains(QStringLiteral("broken.scg"))) << Prompts.Errors()[0].toStdString();
        EXPECT_EQ(GameImage(form), before);
        EXPECT_EQ(ViewOf(form).StatusText(1), QStringLiteral("00:00:42"));
        EXPECT_EQ(form.State().WorkMode, ModePlay);
    }
}

// The files of an attack on the window, opened with "Открыть" over a game in play: each is refused
// with one message naming it, in the reader's words, and the board stays pixel for pixel as it was.
// A FIFO or a link to /dev/zero must neither hang the window nor fill its memory.
TEST_F(FileCommands, SpecialFilesAndImpossibleSizesAreRefusedAndTheBoardStaysAsItWas) {
    auto& form = EditorWith({"#.#", ".#."});
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    form.State().WorkBoard.SetCell(1, 1, 1);
    form.SetPlayTime(42);
    form.show();
    const auto chunk = [](int tag, const QByteArray& payload) {
        QByteArray bytes;
        for (const qint32 v : {qint32(tag), qint32(payload.size())})
            bytes.append(reinterpret_cast<const char*>(&v), 4);
        return bytes + payload;
    };
    const auto ints = [](std::initializer_list<qint32> values) {
        QByteArray bytes;
        for (const qint32 v : values)
            bytes.append(reinterpret_cast<const char*>(&v), 4);
        return bytes;
    };
    QByteArray tallClues = ints({20, 500});
    tallClues.append(QByteArray(20 * 500 * 12, '\0'));
    const QString saves = PathOf("SAVE/");
    QDir(HomeDir.path()).mkpath("SAVE");
    ASSERT_EQ(::mkfifo(QFile::encodeName(saves + "fifo.scg").constData(), 0644), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", saves + "z.scg"));
    ASSERT_TRUE(QFile::link(saves + "gone.scg", saves + "dangling.scg"));
    Write(saves + "empty.scg", {});
    Write(saves + "noise.scg", QByteArray("\x01\x02\x03", 3));
    Write(saves + "info-0x0.scg", chunk(8, ints({0, 0, 0, 0})));
    Write(saves + "clues-20x500.scg", chunk(8, ints({20, 20, 0, 0})) + chunk(16, tallClues));

    const struct {
        const char* Name;
        QString Message;
    } cases[] = {
        {"fifo.scg", "Не удалось открыть файл «" + saves + "fifo.scg»: это не обычный файл"},
        {"z.scg", "Не удалось открыть файл «" + saves + "z.scg»: это не обычный файл"},
        {"dangling.scg", "Не удалось открыть файл «" + saves + "dangling.scg»: ссылка ведёт на несуществующий файл"},
        {"empty.scg", "Файл «empty.scg» не содержит кроссворда"},
        {"noise.scg", "Файл «noise.scg» не содержит кроссворда"},
        {"info-0x0.scg", "Файл «info-0x0.scg» повреждён: невозможный размер доски 0 × 0."},
        {"clues-20x500.scg", "Файл «clues-20x500.scg» повреждён: подсказки столбцов размером 20 × 500 не подходят к доске 20 × 20."},
    };
    const QImage grid = ViewOf(form).GridView()->grab().toImage();
    const std::string before = GameImage(form);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Prompts.Asked.clear();
        Prompts.FileAnswers.push_back(saves + c.Name);
        ViewOf(form).MenuItem("Игра", "Открыть")->trigger();
        ASSERT_EQ(Prompts.Errors().size(), 1);
        EXPECT_EQ(Prompts.Errors()[0], c.Message);
        EXPECT_EQ(GameImage(form), before);
        EXPECT_EQ(ViewOf(form).GridView()->grab().toImage(), grid);
        EXPECT_EQ(ViewOf(form).StatusText(1), QStringLiteral("00:00:42"));
    }
}

// Bytes after the last whole chunk, fewer than a header, are the end of the file.
TEST_F(FileCommands, GameWithAFewBytesAfterItsLastChunkOpens) {
    auto& form = EditorWith({"##.", "..#"});
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    form.State().WorkBoard.SetCell(2, 0, 2);
    QDir(HomeDir.path()).mkpath("SAVE");
    Prompts.FileAnswers.push_back(PathOf("SAVE/g.scg"));
    ViewOf(form).MenuItem("Игра", "Сохранить текущую")->trigger();
    const QByteArray saved = Contents(PathOf("SAVE/g.scg"));
    for (const int extra : {3, 12}) {
        SCOPED_TRACE(extra);
        Write(PathOf("SAVE/g.scg"), saved + QByteArray(extra, '\0'));
        form.State().WorkBoard.Clear();
        Prompts.FileAnswers.push_back(PathOf("SAVE/g.scg"));
        ViewOf(form).MenuItem("Игра", "Открыть")->trigger();
        EXPECT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join("\n").toStdString();
        EXPECT_EQ(form.State().WorkBoard.GetCell(2, 0), 2);
    }
}

TEST_F(FileCommands, SaveOntoAFullDiskSaysSoAndLeavesTheOldFileWhole) {
    auto& form = EditorWith(std::vector<std::string>(200, std::string(200, '#')));
    crosstest::TSmallFileSystem disk(16 * 1024);
    const QString path = QString::fromStdString(disk.Dir()) + "/target.cwg";
    Write(path, QByteArray("old contents"));
    form.SetModified(true);
    Prompts.FileAnswers.push_back(path);
    ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger();
    ASSERT_EQ(Prompts.Errors().size(), 1);
    EXPECT_EQ(Prompts.Errors()[0], "Не удалось записать файл «" + path + "»: " +
                                       QString::fromStdString(SystemErrorText(disk.FullError())));
    EXPECT_EQ(Contents(path), QByteArray("old contents"));
    EXPECT_TRUE(form.State().IsModified());
    EXPECT_EQ(QDir(QString::fromStdString(disk.Dir())).entryList(QDir::Files | QDir::Hidden), QStringList{"target.cwg"});
}

TEST_F(FileCommands, FailedSaveLeavesTheOldFileWholeAndThePuzzleModified) {
    auto& form = EditorWith({"##", "##"});
    const QString path = PathOf("keep.cwg");
    Write(path, QByteArray("old contents"));
    form.SetModified(true);

    // Files may not grow past a few bytes: the new image cannot be written.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    Prompts.FileAnswers.push_back(path);
    ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(Prompts.Errors().size(), 1);
    EXPECT_EQ(Contents(path), QByteArray("old contents"));
    EXPECT_TRUE(form.State().IsModified());
    EXPECT_EQ(QDir(HomeDir.path()).entryList({"keep.cwg*"}, QDir::Files), QStringList{"keep.cwg"});
}

TEST_F(FileCommands, SizesThatWouldMakeTheGridUnusableAreShownInRangeAndSavedAsRead) {
    auto& form = EditorWith({"#."});
    form.State().CellSize = 100000;
    form.State().GridFontSize = -3;
    Prompts.FileAnswers.push_back(PathOf("odd.cwg"));
    ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger();
    const QByteArray saved = Contents(PathOf("odd.cwg"));
    form.SetCellSize(20);
    form.LoadPuzzleFile(PathOf("odd.cwg"));
    EXPECT_EQ(ViewOf(form).Grid().DefaultSize(), MaxCellSize);
    EXPECT_EQ(form.CellPitchX(), MaxCellSize + 1);
    EXPECT_EQ(form.State().CellSize, 100000);
    Prompts.FileAnswers.push_back(PathOf("again.cwg"));
    ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger();
    EXPECT_EQ(Contents(PathOf("again.cwg")), saved);
}

TEST_F(FileCommands, TuneTravelsWithTheFileAndAnEmptyTuneChunkDropsIt) {
    auto& form = EditorWith({"#"});
    Write(form.TuneWorkFile(), QByteArray("MThd-tune"));
    form.State().MusicFile = form.TuneWorkFile().toStdString();
    Prompts.FileAnswers.push_back(PathOf("tune.cwg"));
    ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger();
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join("\n").toStdString();

    form.SetMusicFile(QString());
    EXPECT_FALSE(QFile::exists(form.TuneWorkFile()));
    form.LoadPuzzleFile(PathOf("tune.cwg"));
    EXPECT_EQ(form.State().MusicFile, form.TuneWorkFile().toStdString());
    EXPECT_EQ(Contents(form.TuneWorkFile()), QByteArray("MThd-tune"));

    QByteArray silent = Contents(PathOf("tune.cwg"));
    silent.append("\x0d\0\0\0\0\0\0\0", 8);
    Write(PathOf("silent.cwg"), silent);
    form.LoadPuzzleFile(PathOf("silent.cwg"));
    EXPECT_TRUE(form.State().MusicFile.empty());
    EXPECT_FALSE(QFile::exists(form.TuneWorkFile()));
}

TEST_F(FileCommands, AFileWhoseTuneCannotBeWrittenIsRefusedAndTheGameStaysWhole) {
    auto& form = EditorWith({"#."});
    Write(form.TuneWorkFile(), QByteArray("MThd-new"));
    form.State().MusicFile = form.TuneWorkFile().toStdString();
    Prompts.FileAnswers.push_back(PathOf("tuned.cwg"));
    ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger();
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join("\n").toStdString();

    // The game on screen: another drawing with a tune of its own ("Новый рисунок" answered with OK).
    Prompts.DialogScripts.push_back([](QDialog& dialog) {
        dialog.accept();
        return dialog.result();
    });
    ViewOf(form).MenuItem("Игра", "Новая игра")->trigger();
    form.State().WorkBoard.SetCell(1, 0, CellFilled);
    form.DeriveClues();
    Write(form.TuneWorkFile(), QByteArray("MThd-old"));
    form.State().MusicFile = form.TuneWorkFile().toStdString();
    const TMainBoard board = form.State().WorkBoard;
    const TInfoLines rows = form.State().RowClues;
    // Where the file's tune would be written first, a folder is in the way.
    ASSERT_TRUE(QDir().mkpath(form.TuneWorkFile() + QStringLiteral(".next")));

    EXPECT_THROW(form.LoadPuzzleFile(PathOf("tuned.cwg")), CrossError);
    EXPECT_EQ(form.State().WorkBoard, board);
    EXPECT_EQ(form.State().RowClues, rows);
    EXPECT_EQ(form.State().CurrentFile, std::string());
    EXPECT_EQ(form.State().MusicFile, form.TuneWorkFile().toStdString());
    EXPECT_EQ(Contents(form.TuneWorkFile()), QByteArray("MThd-old"));

    ASSERT_TRUE(QDir(form.TuneWorkFile() + QStringLiteral(".next")).removeRecursively());
    form.LoadPuzzleFile(PathOf("tuned.cwg"));
    EXPECT_EQ(form.State().CurrentFile, PathOf("tuned.cwg").toStdString());
    EXPECT_EQ(Contents(form.TuneWorkFile()), QByteArray("MThd-new"));
    EXPECT_FALSE(QFile::exists(form.TuneWorkFile() + QStringLiteral(".next")));
}

} // namespace

namespace {

using namespace cross;

// Presses board cell (x, y) through the window system, as a player's click arrives.
void ClickBoard(TCrossMainForm& form, int x, int y) {
    const int d = form.State().ClueDepth;
    cross::test::RealClick(ViewOf(form).GridView(), ViewOf(form).BoardCellRect(x, y, d).center());
}

TEST_F(FileCommands, OpeningASavedGameStartsAnEmptyHistory) {
    QDir(HomeDir.path()).mkpath("SAVE");
    auto& form = EditorWith({"##.", "..#"});
    Prompts.FileAnswers.push_back(PathOf("first.cwg"));
    ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger();
    form.State().WorkBoard.Clear();
    form.State().WorkBoard.SetCell(1, 1, 1);
    form.DeriveClues();
    Prompts.FileAnswers.push_back(PathOf("second.cwg"));
    ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger();
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    form.show();

    form.LoadNewGame(PathOf("first.cwg"));
    ClickBoard(form, 0, 0);
    Prompts.FileAnswers.push_back(PathOf("SAVE/first.scg"));
    ViewOf(form).MenuItem("Игра", "Сохранить текущую")->trigger();
    form.LoadNewGame(PathOf("second.cwg"));
    for (int x = 0; x < 3; ++x)
        ClickBoard(form, x, 1);
    ASSERT_TRUE(ViewOf(form).MenuItem("Игра", "Отменить")->isEnabled());

    Prompts.FileAnswers.push_back(PathOf("SAVE/first.scg"));
    ViewOf(form).MenuItem("Игра", "Открыть")->trigger();
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join("\n").toStdString();
    const std::string opened = GameImage(form);
    const auto ui = ViewOf(form);
    for (QAction* action : {ui.MenuItem("Игра", "Отменить"), ui.ToolButton("Отменить"), ui.MenuItem("Игра", "Востановить"),
                            ui.ToolButton("Востановить")})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    for (int i = 0; i < 3; ++i)
        form.UndoBtnClick();
    EXPECT_EQ(GameImage(form), opened) << "undo after opening changes nothing";
    EXPECT_EQ(form.State().WorkBoard.GetCell(0, 0), 1);
}

TEST_F(FileCommands, SaveCurrentInTheEditorWritesTheDrawingBeingMade) {
    QDir(HomeDir.path()).mkpath("SAVE");
    auto& form = EditorWith({"...", "..."});
    form.SetModified(false);
    form.show();
    ClickBoard(form, 0, 0);
    ClickBoard(form, 2, 1);
    ASSERT_TRUE(form.State().IsModified());

    Prompts.FileAnswers.push_back(PathOf("SAVE/drawing.scg"));
    ViewOf(form).MenuItem("Игра", "Сохранить текущую")->trigger();
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join("\n").toStdString();
    EXPECT_FALSE(form.State().IsModified());
    EXPECT_EQ(ViewOf(form).StatusText(1), QString());

    TPuzzleState read;
    read.Editor = true;
    const QByteArray bytes = Contents(PathOf("SAVE/drawing.scg"));
    ReadPuzzleImage(read, std::string_view(bytes.constData(), std::size_t(bytes.size())), "drawing.scg");
    EXPECT_EQ(read.WorkBoard.GetCell(0, 0), 1);
    EXPECT_EQ(read.WorkBoard.GetCell(2, 1), 1);
    EXPECT_EQ(read.WorkBoard.GetCell(1, 0), 0);
}

// A title comes from a file: the name proposed for it stays in the folder the dialog opens on,
// for the save and for the export alike.
TEST_F(FileCommands, ATitleWithSlashesIsProposedAsANameInTheDialogsOwnFolder) {
    auto& form = EditorWith({"#."});
    QDir().mkpath(HomeDir.filePath("games"));
    const struct {
        const char* Title;
        const char* Proposed; // without the extension
    } cases[] = {{"../../.config/autostart/x", "..-..-.config-autostart-x"}, {"..", "Без названия"},
                 {"Кот/пёс", "Кот-пёс"}, {"Кот", "Кот"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        form.SetGameName(QString::fromUtf8(c.Title));
        form.State().CurrentFile.clear();
        Prompts.FileAnswers.push_back(QString()); // cancelled: only the proposal is looked at
        ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger();
        EXPECT_EQ(Prompts.Asked.back().File.FileName, QString::fromUtf8(c.Proposed) + ".cwg");
        Prompts.FileAnswers.push_back(QString());
        ViewOf(form).MenuItem({"Редактор", "Экспорт/Импорт", "Экспорт в..."})->trigger();
        EXPECT_EQ(Prompts.Asked.back().File.FileName, QString::fromUtf8(c.Proposed) + ".xml");
    }
}

TEST_F(FileCommands, PuzzleWithoutATitleIsProposedAVisibleNameAndNoNameWithoutABaseIsWritten) {
    auto& form = EditorWith({"#."});
    form.SetGameName(QString());
    const QString games = HomeDir.filePath("games");
    QDir().mkpath(games);
    Prompts.FileAnswers.push_back(games + "/Без названия.cwg");
    ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger();
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join("\n").toStdString();
    EXPECT_EQ(Prompts.Asked.back().File.FileName, QStringLiteral("Без названия.cwg"));

    form.State().CurrentFile.clear(); // as for a new picture
    Prompts.FileAnswers.push_back(games + "/.cwg"); // the user typed only the extension
    ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger();
    EXPECT_EQ(Prompts.Asked[Prompts.Asked.size() - 2].File.FileName, QStringLiteral("Без названия 2.cwg"));
    ASSERT_EQ(Prompts.Errors().size(), 1);
    EXPECT_TRUE(Prompts.Errors()[0].contains(QStringLiteral("«.cwg»")));
    EXPECT_FALSE(QFileInfo::exists(games + "/.cwg"));
    EXPECT_TRUE(form.State().CurrentFile.empty());
}

} // namespace
