// "Импорт из..." and "Экспорт в..." in the editor: the dialogs they ask, what a file of each open
// format becomes in the window, and what is refused without changing the game.

#include "BoardText.h"
#include "MainFormFixture.h"

#include "ExchangeFormats.h"
#include "PictureImport.h"
#include "PuzzleFile.h"
#include "PuzzleSetForm.h"
#include "PuzzleSolver.h"

#include <QAction>
#include <QColor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

using cross::test::BoardFromText;
using cross::test::AskedBox;
using cross::test::MainFormFixture;
using cross::test::ViewOf;

namespace {

using namespace cross;

const char* const Arrow = "title \"Стрелка\"\nby \"Иван\"\nwidth 3\nheight 3\nrows\n1\n3\n1\ncolumns\n1\n3\n1\n"
                          "goal \"010111010\"\n";

const char* const ImportFilter =
    "Все поддерживаемые (*.non *.xml *.png *.PNG *.jpg *.jpeg *.JPG *.JPEG *.bmp *.BMP *.gif *.GIF);;"
    "Кроссворд NON (*.non);;Кроссворд XML (*.xml);;Рисунок PNG (*.png *.PNG);;"
    "Рисунок JPEG (*.jpg *.jpeg *.JPG *.JPEG);;Рисунок BMP (*.bmp *.BMP);;Рисунок GIF (*.gif *.GIF)";
const char* const ExportFilter =
    "Все поддерживаемые (*.non *.xml *.png *.PNG *.svg *.SVG);;Кроссворд NON (*.non);;Кроссворд XML (*.xml);;"
    "Рисунок PNG (*.png *.PNG);;Рисунок SVG (*.svg *.SVG)";

// The submenu "Экспорт/Импорт" of the menu "Редактор".
QAction* ImportItem(TCrossMainForm& form) {
    return ViewOf(form).MenuItem({"Редактор", "Экспорт/Импорт", "Импорт из..."});
}
QAction* ExportItem(TCrossMainForm& form) {
    return ViewOf(form).MenuItem({"Редактор", "Экспорт/Импорт", "Экспорт в..."});
}

class ExchangeCommands : public MainFormFixture {
protected:
    QString PathOf(const QString& name) const { return HomeDir.filePath(name); }
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(PathOf(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return PathOf(name);
    }
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    TCrossMainForm& Editor() {
        auto& form = Window();
        ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
        return form;
    }
    // Chooses path in the next file dialog and runs the menu item as a click does.
    void Choose(QAction* item, const QString& path) {
        Prompts.FileAnswers.push_back(path);
        item->trigger();
    }
    static std::string GameImage(const TCrossMainForm& form) { return WritePuzzleImage(form.State(), std::nullopt); }
};

TEST_F(ExchangeCommands, ImportOffersEveryFormatAndDrawsTheFilesPicture) {
    auto& form = Editor();
    Choose(ImportItem(form), Write("arrow.non", Arrow));
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
    const AskedBox& asked = Prompts.Asked.back();
    EXPECT_EQ(asked.Kind, "open");
    EXPECT_EQ(asked.File.Caption, "Импорт из...");
    EXPECT_EQ(asked.File.Filter, ImportFilter);
    EXPECT_EQ(asked.File.Folder, HomeDir.path() + "/games");

    EXPECT_TRUE(form.State().Editor);
    EXPECT_EQ(form.State().WorkBoard, BoardFromText({".#.", "###", ".#."}));
    EXPECT_EQ(ViewOf(form).StatusText(3), "Стрелка");
    EXPECT_EQ(ViewOf(form).StatusText(1), "Изменён");
    EXPECT_EQ(form.State().GameAuthor, "Иван");
    EXPECT_EQ(form.windowTitle(), "Японский кроссворд - РЕДАКТОР");
}

TEST_F(ExchangeCommands, AColouredXmlFileMakesTheEditorColoured) {
    auto& form = Editor();
    Choose(ImportItem(form), Write("flag.xml", "<puzzleset><puzzle defaultcolor=\"red\">"
                                       "<color name=\"red\" char=\"r\">f00</color><color name=\"blue\" char=\"b\">00f</color>"
                                       "<solution><image>|rb|\n|r.|</image></solution></puzzle></puzzleset>"));
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
    EXPECT_TRUE(form.State().Coloured);
    EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Цветной кросворд")->isChecked());
    EXPECT_FALSE(ViewOf(form).MenuItem("Вид", "Обычная игра")->isChecked());
    for (QAction* action : ViewOf(form).ToolBar()->actions()) {
        if (action->objectName().startsWith("Color") && action->objectName().endsWith("Place")) {
            EXPECT_TRUE(action->isVisible()) << action->objectName().toStdString();
        }
    }
    EXPECT_EQ(form.State().WorkBoard, BoardFromText({"23", "2."}));
    EXPECT_EQ(form.windowTitle(), "Цветной японский кроссворд - РЕДАКТОР");
}

TEST_F(ExchangeCommands, ADamagedFileIsRefusedByNameAndLineAndNothingChanges) {
    auto& form = Editor();
    const std::string before = GameImage(form);
    const struct {
        const char* Name;
        const char* Text;
        const char* Error;
    } cases[] = {
        {"bad.non", "width 2\nheight 1\nrows\n3\ncolumns\n1\n0\n",
         "Файл «bad.non», строка 4: в подсказке строки 1 больше клеток, чем 2: она не помещается."},
        {"bad.xml", "<puzzleset>\n<puzzle>\n<clues type=\"rows\"/>\n</puzzleset>",
         "Файл «bad.xml», строка 4: это не XML (Start-end tags mismatch)."},
        {"picture.tga", "not read", "Файл «picture.tga» не импортируется: его формат не узнать по расширению."},
    };
    for (const auto& c : cases) {
        Prompts.Asked.clear();
        Choose(ImportItem(form), Write(c.Name, c.Text));
        EXPECT_EQ(Prompts.Errors(), QStringList{QString::fromUtf8(c.Error)});
        EXPECT_EQ(GameImage(form), before) << c.Name;
    }
}

TEST_F(ExchangeCommands, AnUnsavedDrawingIsReplacedOnlyWhenTheUserSaysSo) {
    auto& form = Editor();
    form.State().WorkBoard.SetCell(0, 0, CellFilled);
    form.SetModified(true);
    const std::string before = GameImage(form);
    const QString file = Write("arrow.non", Arrow);

    Prompts.YesNoAnswers = {false};
    Choose(ImportItem(form), file);
    EXPECT_EQ(Prompts.Asked.back().Kind, "yesno");
    EXPECT_EQ(Prompts.Asked.back().Text, "Рисунок в редакторе не сохранён. Заменить его импортированным?");
    EXPECT_EQ(GameImage(form), before);

    Prompts.YesNoAnswers = {true};
    Choose(ImportItem(form), file);
    EXPECT_EQ(form.State().WorkBoard, BoardFromText({".#.", "###", ".#."}));
}

TEST_F(ExchangeCommands, CluesWithOneSolutionBecomeAGameToPlay) {
    auto& form = Editor();
    Choose(ImportItem(form), Write("clues.non", "title Угол\nwidth 2\nheight 2\nrows\n2\n1\ncolumns\n2\n1\n"));
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
    EXPECT_FALSE(form.State().Editor);
    EXPECT_FALSE(ViewOf(form).MenuItem("Редактор", "Редактор")->isChecked());
    EXPECT_EQ(form.State().PictureBoard, BoardFromText({"##", "#."}));
    EXPECT_EQ(form.State().WorkBoard, TMainBoard(2, 2));
    EXPECT_TRUE(ViewOf(form).Clock()->isActive());
    EXPECT_EQ(ViewOf(form).StatusText(1), ""); // the clock at 0, as a new game starts
    EXPECT_EQ(form.windowTitle(), "Японский кроссворд");
}

TEST_F(ExchangeCommands, CluesWithoutOneSolutionSaySoAndStayInTheEditor) {
    const struct {
        const char* Text;
        TImportOutcome Outcome;
    } cases[] = {
        {"width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n", TImportOutcome::Several},
        {"width 2\nheight 2\nrows\n2\n0\ncolumns\n0\n1\n", TImportOutcome::NoSolution},
    };
    auto& form = Editor();
    for (const auto& c : cases) {
        Prompts.Asked.clear();
        Choose(ImportItem(form), Write("clues.non", c.Text));
        ASSERT_FALSE(Prompts.Asked.empty());
        EXPECT_EQ(Prompts.Asked.back().Kind, "message");
        EXPECT_EQ(Prompts.Asked.back().Text.toStdString(), ImportOutcomeMessage(c.Outcome));
        EXPECT_TRUE(form.State().Editor);
        EXPECT_EQ(CluesOfState(form.State()).Rows, ReadExchangeFile(*FindExchangeFormat("c.non"),
                                                                    PathOf("clues.non").toStdString(), {}).at(0).Clues.Rows);
        // Saying yes to the next import's question: the drawing was imported, not drawn.
        Prompts.YesNoAnswers = {true};
    }
}

TEST_F(ExchangeCommands, ExportWritesThePuzzleInTheFormatOfTheChosenName) {
    auto& form = Editor();
    Choose(ImportItem(form), Write("arrow.non", Arrow));
    for (const char* name : {"out.xml", "out.non"}) {
        Prompts.Asked.clear();
        const QString path = PathOf(name);
        Choose(ExportItem(form), path);
        ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
        const AskedBox& asked = Prompts.Asked.back();
        EXPECT_EQ(asked.Kind, "save");
        EXPECT_EQ(asked.File.Caption, "Экспорт в...");
        EXPECT_EQ(asked.File.Filter, ExportFilter);
        EXPECT_EQ(asked.File.DefaultExt, "xml");
        EXPECT_EQ(asked.File.FileName, "Стрелка.xml");
        EXPECT_TRUE(asked.File.OverwritePrompt);
        EXPECT_EQ(Contents(path).toStdString(), WriteExchangeText(*FindExchangeFormat(name), form.State(), name));
    }
    // An export is not a save: the drawing still counts as unsaved.
    EXPECT_TRUE(form.State().IsModified());
    EXPECT_TRUE(form.State().CurrentFile.empty());
    const TExchangePuzzle back = ReadExchangeFile(*FindExchangeFormat("out.non"), PathOf("out.non").toStdString(), {}).at(0);
    EXPECT_EQ(*back.Picture, BoardFromText({".#.", "###", ".#."}));
}

TEST_F(ExchangeCommands, AColouredPuzzleGoesOutAsNonAndComesBackTheSame) {
    auto& form = Editor();
    Choose(ImportItem(form), Write("flag.xml", "<puzzleset><puzzle defaultcolor=\"red\">"
                                       "<color name=\"red\" char=\"r\">f00</color><color name=\"blue\" char=\"b\">00f</color>"
                                       "<solution><image>|rb|\n|r.|</image></solution></puzzle></puzzleset>"));
    Choose(ExportItem(form), PathOf("flag.non"));
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
    EXPECT_NE(Contents(PathOf("flag.non")).indexOf("color b #ff0000\ncolor c #0000ff\n"), -1);
    form.State().WorkBoard.Assign(BoardFromText({"..", ".."}));
    Prompts.YesNoAnswers = {true};
    Choose(ImportItem(form), PathOf("flag.non"));
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
    EXPECT_TRUE(form.State().Coloured);
    EXPECT_EQ(form.State().WorkBoard, BoardFromText({"23", "2."}));
}

TEST_F(ExchangeCommands, AnExportTheFormatCannotHoldWritesNothing) {
    auto& form = Editor();
    Choose(ImportItem(form), Write("flag.xml", "<puzzleset><puzzle defaultcolor=\"red\">"
                                       "<color name=\"red\" char=\"r\">f00</color><color name=\"blue\" char=\"b\">00f</color>"
                                       "<solution><image>|rb|</image></solution></puzzle></puzzleset>"));
    // Its two colours made one: a file of it would read back with one colour.
    TPuzzleState& state = form.State();
    state.CellColours[state.WorkBoard.GetCell(1, 0)] = state.CellColours[state.WorkBoard.GetCell(0, 0)];
    Write("old.non", "old");
    Choose(ExportItem(form), PathOf("old.non"));
    Choose(ExportItem(form), PathOf("flag.txt"));
    EXPECT_EQ(Prompts.Errors(),
              (QStringList{"Файл «old.non»: формат .non: цвета 2 и 3 палитры одинаковы, и прочитанный файл их не "
                           "различит. Задайте им разные цвета в свойствах кроссворда.",
                           "Файл «flag.txt» не записан: по его расширению не понять формат. Выберите один из предложенных."}));
    EXPECT_EQ(Contents(PathOf("old.non")), "old");
    EXPECT_FALSE(QFile::exists(PathOf("flag.txt")));
}

} // namespace

TEST_F(ExchangeCommands, AnImageBecomesTheEditorsPictureAndThePictureIsExportedAsAnImage) {
    auto& form = Editor();
    // Dark pixels are ink at the import window's first threshold; the board takes the image's size.
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(0, 0, Qt::black);
    image.setPixelColor(3, 1, QColor(40, 40, 40));
    ASSERT_TRUE(image.save(PathOf("Фото.png")));
    Prompts.DialogScripts.push_back([](QDialog&) { return int(QDialog::Accepted); });
    Choose(ImportItem(form), PathOf("Фото.png"));
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
    EXPECT_EQ(Prompts.Asked.back().Kind, "dialog");
    EXPECT_EQ(form.State().WorkBoard, BoardFromText({"#...", "...#"}));
    EXPECT_EQ(ViewOf(form).StatusText(3), "Фото");
    EXPECT_EQ(ViewOf(form).StatusText(1), "Изменён");

    Choose(ExportItem(form), PathOf("back.png"));
    Choose(ExportItem(form), PathOf("back.svg"));
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
    const QImage back(PathOf("back.png"));
    ASSERT_FALSE(back.isNull());
    const int cell = back.width() / 4;
    EXPECT_EQ(back.height(), 2 * cell);
    EXPECT_EQ(back.pixelColor(cell / 2, cell / 2), QColor(Qt::black));
    EXPECT_EQ(back.pixelColor(cell + cell / 2, cell / 2), QColor(Qt::white));
    EXPECT_EQ(back.pixelColor(3 * cell + cell / 2, cell + cell / 2), QColor(Qt::black));
    EXPECT_TRUE(Contents(PathOf("back.svg")).contains("<svg"));

    // A cancelled import window changes nothing.
    const std::string before = GameImage(form);
    Choose(ImportItem(form), PathOf("Фото.png"));
    EXPECT_EQ(GameImage(form), before);
}

namespace {

const char* const TwoPuzzleSet =
    "<puzzleset><puzzle><title>Угол</title><solution><image>|XX||X.|</image></solution></puzzle>"
    "<puzzle defaultcolor=\"red\"><title>Флаг</title><color name=\"red\" char=\"r\">f00</color>"
    "<color name=\"blue\" char=\"b\">00f</color><solution><image>|rb.|</image></solution></puzzle></puzzleset>";

TEST_F(ExchangeCommands, ASetListsItsPuzzlesAndImportsTheChosenOne) {
    auto& form = Editor();
    const std::string before = GameImage(form);
    std::vector<std::vector<QString>> rows;
    // Cancelled: nothing changes.
    Prompts.DialogScripts.push_back([&](QDialog& dialog) {
        auto& chooser = dynamic_cast<TPuzzleSetForm&>(dialog);
        for (int i = 0; i < chooser.PuzzleList->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = chooser.PuzzleList->topLevelItem(i);
            rows.push_back({item->text(0), item->text(1), item->text(2), item->text(3)});
        }
        return int(QDialog::Rejected);
    });
    Choose(ImportItem(form), Write("set.xml", TwoPuzzleSet));
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
    EXPECT_EQ(Prompts.Asked.back().Kind, "dialog");
    EXPECT_EQ(Prompts.Asked.back().Caption, "Выбор кроссворда");
    EXPECT_EQ(rows, (std::vector<std::vector<QString>>{{"1", "Угол", "2 × 2", "чёрно-белый"},
                                                       {"2", "Флаг", "3 × 1", "цветной"}}));
    EXPECT_EQ(GameImage(form), before);

    // The second one chosen: it is the editor's puzzle.
    Prompts.DialogScripts.push_back([](QDialog& dialog) {
        auto& chooser = dynamic_cast<TPuzzleSetForm&>(dialog);
        chooser.PuzzleList->setCurrentItem(chooser.PuzzleList->topLevelItem(1));
        chooser.Buttons->button(QDialogButtonBox::Ok)->click();
        return dialog.result();
    });
    Choose(ImportItem(form), PathOf("set.xml"));
    ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
    EXPECT_TRUE(form.State().Editor);
    EXPECT_TRUE(form.State().Coloured);
    EXPECT_EQ(form.State().GameName, "Флаг");
    EXPECT_EQ(form.State().BoardWidth(), 3);
    EXPECT_EQ(form.State().BoardHeight(), 1);
}

} // namespace
