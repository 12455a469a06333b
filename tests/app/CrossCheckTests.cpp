// "Проверить кроссворд" through the real window: the modal window "Проверка кроссворда" with its
// progress and "Отмена", the answer box for each kind of picture, the cells where two solutions differ
// and their end at the next press, and the item's editor-only availability.

#include "BoardText.h"
#include "ClueDerivation.h"
#include "CrossCheckForm.h"
#include "DrawGrid.h"
#include "HardPicture.h"
#include "MainFormFixture.h"
#include "RealMouse.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <algorithm>

using cross::test::BoardFromText;
using cross::test::MainFormFixture;
using cross::test::ViewOf;

namespace {

class CrossCheck : public MainFormFixture {
protected:
    // The editor on, with the board text rows drawn as the picture.
    cross::TCrossMainForm& Editor(const std::vector<std::string>& rows) {
        return ShowDrawing(Window(), rows);
    }

    // Triggers the item; the check window runs modally until the worker's answer closes it, and the
    // answer box follows.
    const cross::test::AskedBox& Check(cross::TCrossMainForm& form) {
        Prompts.DialogScripts.push_back([](QDialog& dialog) { return dialog.exec(); });
        ViewOf(form).MenuItem("Редактор", "Проверить кроссворд")->trigger();
        EXPECT_EQ(Prompts.Asked.size(), 2u);
        EXPECT_EQ(Prompts.Asked.at(0).Kind, QStringLiteral("dialog"));
        EXPECT_EQ(Prompts.Asked.at(0).Caption, QStringLiteral("Проверка кроссворда"));
        static const cross::test::AskedBox none;
        return Prompts.Asked.size() < 2 ? none : Prompts.Asked.back();
    }

    QImage GridImage(cross::TCrossMainForm& form) { return ViewOf(form).GridView()->grab().toImage(); }
};

TEST_F(CrossCheck, SaysHowTheUniqueSolutionIsReached) {
    const struct {
        std::vector<std::string> Picture;
        QString Text;
    } cases[] = {
        {{"##.", "#..", "..."}, QStringLiteral("Кроссворд имеет единственное решение.\nРешается логически, без перебора.")},
        {{"#..#", ".##.", "....", "...."}, QStringLiteral("Кроссворд имеет единственное решение.\nДля решения нужен перебор.")},
    };
    for (const auto& c : cases) {
        Form.reset();
        auto& form = Editor(c.Picture);
        const auto& box = Check(form);
        EXPECT_EQ(box.Kind, QStringLiteral("message"));
        EXPECT_EQ(box.Caption, QStringLiteral("Проверить кроссворд"));
        EXPECT_EQ(box.Text, c.Text);
        EXPECT_TRUE(form.Session().CheckDifferences().empty());
    }
}

TEST_F(CrossCheck, SeveralSolutionsShowWhereTheyDifferUntilTheNextPress) {
    // The two diagonals of the 2 x 2 corner have the same clues; the rest is empty.
    auto& form = Editor({"#..", ".#.", "..."});
    const QImage before = GridImage(form);
    const auto& box = Check(form);
    EXPECT_EQ(box.Kind, QStringLiteral("yesno")) << "the answer offers to make it unique";
    EXPECT_EQ(box.Text, QStringLiteral("Кроссворд имеет несколько решений.\nСделать однозначным?"));
    EXPECT_EQ(box.Icon, cross::PromptIcon::Warning);
    const std::vector<std::pair<int, int>> corner = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    std::vector<std::pair<int, int>> differ = form.Session().CheckDifferences();
    std::sort(differ.begin(), differ.end(), [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    ASSERT_EQ(differ, corner);

    // A differing cell looks different now; a cell both solutions agree on does not.
    const int d = form.State().ClueDepth;
    const QImage marked = GridImage(form);
    const QPoint cell = ViewOf(form).BoardCellRect(differ[0].first, differ[0].second, d).center();
    EXPECT_NE(marked.pixel(cell), before.pixel(cell));
    const QPoint agreed = ViewOf(form).Grid().CellRect(d + 2, d + 1).center();
    EXPECT_EQ(marked.pixel(agreed), before.pixel(agreed));

    // A press on the board ends the display (the press itself fills the empty cell (2, 2)).
    const QPoint press = ViewOf(form).Grid().CellRect(d + 2, d + 2).center();
    QTest::mouseClick(ViewOf(form).GridView(), Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_TRUE(form.Session().CheckDifferences().empty());
    EXPECT_EQ(GridImage(form).pixel(cell), before.pixel(cell));
}

TEST_F(CrossCheck, TheDifferencesGoWhenThePictureChangesWithoutAPress) {
    const char* const arrow = "width 3\nheight 3\nrows\n1\n3\n1\ncolumns\n1\n3\n1\ngoal \"010111010\"\n";
    const struct {
        const char* Name;
        std::function<void(cross::TCrossMainForm&)> Change;
    } cases[] = {
        {"undo", [](cross::TCrossMainForm& form) { ViewOf(form).MenuItem("Игра", "Отменить")->trigger(); }},
        {"inversion", [](cross::TCrossMainForm& form) { ViewOf(form).MenuItem("Редактор", "Инверсия")->trigger(); }},
        {"import",
         [&](cross::TCrossMainForm& form) {
             const QString path = HomeDir.filePath("arrow.non");
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(arrow);
             file.close();
             Prompts.FileAnswers.push_back(path);
             Prompts.YesNoAnswers.push_back(true); // the drawing is not saved: replace it
             ViewOf(form).MenuItem({"Редактор", "Экспорт/Импорт", "Импорт из..."})->trigger();
             ASSERT_EQ(form.State().WorkBoard, BoardFromText({".#.", "###", ".#."}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Form.reset();
        // The second cell of the diagonal is drawn by a press, so that there is a step to undo.
        auto& form = Editor({"#..", "...", "..."});
        const int d = form.State().ClueDepth;
        QTest::mouseClick(ViewOf(form).GridView(), Qt::LeftButton, Qt::NoModifier,
                          ViewOf(form).Grid().CellRect(d + 1, d + 1).center());
        ASSERT_EQ(form.State().WorkBoard, BoardFromText({"#..", ".#.", "..."}));
        Prompts.Asked.clear();
        EXPECT_EQ(Check(form).Text, QStringLiteral("Кроссворд имеет несколько решений.\nСделать однозначным?"));
        ASSERT_FALSE(form.Session().CheckDifferences().empty());
        c.Change(form);
        ASSERT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
        EXPECT_NE(form.State().WorkBoard, BoardFromText({"#..", ".#.", "..."}));
        EXPECT_TRUE(form.Session().CheckDifferences().empty());
    }
}

// A picture of this side whose check keeps the solver busy far longer than the test waits.
std::vector<std::string> HardPictureRows(int side) { return cross::test::BoardToText(cross::test::HardPicture(side, 11)); }

TEST_F(CrossCheck, CancelStopsTheCheckAndLeavesThePictureAsItWas) {
    auto& form = Editor(HardPictureRows(200));
    const cross::TMainBoard picture = form.State().WorkBoard;
    const cross::TPuzzleClues clues = cross::CluesOfState(form.State());
    QString phaseSeen;
    bool repainted = false;
    Prompts.DialogScripts.push_back([&](QDialog& dialog) {
        auto& check = dynamic_cast<cross::TCrossCheckForm&>(dialog);
        EXPECT_EQ(check.CancelButton()->text(), QStringLiteral("Отмена"));
        EXPECT_EQ(check.ProgressBar()->maximum(), 200 * 200);
        // While the check runs, the window's event loop turns: the phase text moves on from line
        // logic and the main window repaints when asked.
        QTimer::singleShot(0, &check, [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return check.PhaseLabel()->text() != QStringLiteral("Логика линий"); }, 20000));
            phaseSeen = check.PhaseLabel()->text();
            int paints = 0;
            struct TPaintCounter : QObject {
                int* Count;
                explicit TPaintCounter(int* count) : Count(count) {}
                bool eventFilter(QObject*, QEvent* event) override {
                    if (event->type() == QEvent::Paint)
                        ++*Count;
                    return false;
                }
            } counter(&paints);
            ViewOf(form).GridView()->installEventFilter(&counter);
            ViewOf(form).GridView()->update();
            repainted = QTest::qWaitFor([&] { return paints > 0; }, 5000);
            ViewOf(form).GridView()->removeEventFilter(&counter);
            QTest::mouseClick(check.CancelButton(), Qt::LeftButton);
        });
        return dialog.exec();
    });
    ViewOf(form).MenuItem("Редактор", "Проверить кроссворд")->trigger();
    EXPECT_FALSE(phaseSeen.isEmpty());
    EXPECT_TRUE(repainted);
    // No answer box, no marked cells, and the picture and its clues untouched.
    ASSERT_EQ(Prompts.Asked.size(), 1u);
    EXPECT_EQ(Prompts.Asked[0].Caption, QStringLiteral("Проверка кроссворда"));
    EXPECT_TRUE(form.Session().CheckDifferences().empty());
    EXPECT_EQ(form.State().WorkBoard, picture);
    const cross::TPuzzleClues after = cross::CluesOfState(form.State());
    EXPECT_EQ(after.Columns, clues.Columns);
    EXPECT_EQ(after.Rows, clues.Rows);

    // A check closed at once (the window shut before its answer) stops its worker the same way.
    ViewOf(form).MenuItem("Редактор", "Проверить кроссворд")->trigger();
    EXPECT_EQ(Prompts.Asked.size(), 2u);
    EXPECT_EQ(form.State().WorkBoard, picture);

    // And the next check runs to its answer as before.
    Form.reset();
    auto& small = Editor({"##.", "#..", "..."});
    EXPECT_EQ(Check(small).Text, QStringLiteral("Кроссворд имеет единственное решение.\nРешается логически, без перебора."));
}

TEST_F(CrossCheck, OnlyTheEditorOffersTheCheck) {
    auto& form = Window();
    EXPECT_FALSE(ViewOf(form).MenuItem("Редактор", "Проверить кроссворд")->isEnabled());
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    EXPECT_TRUE(ViewOf(form).MenuItem("Редактор", "Проверить кроссворд")->isEnabled());
    ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    EXPECT_FALSE(ViewOf(form).MenuItem("Редактор", "Проверить кроссворд")->isEnabled());
}

// Drawn with the mouse, two cells added and both taken back with Ctrl+Z: the clues are those of the
// picture on screen again, so the check finds its one solution and marks no cells, and the drawing
// counts as changed.
TEST_F(CrossCheck, AfterUndoingAddedCellsTheCheckSeesThePictureOnScreen) {
    auto& form = Editor({"...", "...", "..."});
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ViewOf(form).Grid().setFocus();
    QWidget* view = ViewOf(form).GridView();
    const auto click = [&](int x, int y) {
        const int d = form.State().ClueDepth;
        cross::test::RealClick(view, ViewOf(form).BoardCellRect(x, y, d).center());
    };
    const auto ctrlZ = [&] {
        QTest::keyClick(form.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
    };
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}}) // unique, by line logic
        click(x, y);
    const cross::TPuzzleState drawn = form.State();
    click(2, 2);
    click(2, 0); // row 0 now reads 2 1: the clues are two deep
    ASSERT_EQ(form.State().ClueDepth, 2);
    Prompts.FileAnswers.push_back(HomeDir.filePath("corner.cwg"));
    ViewOf(form).MenuItem("Редактор", "Сохранить")->trigger();
    ASSERT_FALSE(form.State().IsModified());

    ctrlZ();
    EXPECT_TRUE(form.State().IsModified()) << "the picture changed";
    EXPECT_EQ(ViewOf(form).StatusText(1), QStringLiteral("Изменён"));
    ctrlZ();
    ASSERT_EQ(form.State().WorkBoard, drawn.WorkBoard);
    EXPECT_TRUE(cross::CluesMatchSource(form.State()));
    EXPECT_EQ(form.State().ClueDepth, 1);
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(form.State().ColumnClues.GetNumber(line, 0), drawn.ColumnClues.GetNumber(line, 0)) << line;
        EXPECT_EQ(form.State().RowClues.GetNumber(0, line), drawn.RowClues.GetNumber(0, line)) << line;
    }
    EXPECT_EQ(ViewOf(form).Grid().ColCount(), 4) << "the grid lost the clue column it no longer needs";

    Prompts.Asked.clear();
    EXPECT_EQ(Check(form).Text, QStringLiteral("Кроссворд имеет единственное решение.\nРешается логически, без перебора."));
    EXPECT_TRUE(form.Session().CheckDifferences().empty());

    // Ctrl+Shift+Z brings a cell back, and its clue with it.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(form.windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.State().WorkBoard.GetCell(2, 2), 1);
    EXPECT_EQ(form.State().RowClues.GetNumber(0, 2), 1);
    EXPECT_EQ(form.State().ColumnClues.GetNumber(2, 0), 1);
}

} // namespace
