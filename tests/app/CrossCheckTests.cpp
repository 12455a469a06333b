// "Проверить кроссворд" through the real window: the answer box for each kind of picture, the cells
// where two solutions differ and their end at the next press, and the item's editor-only availability.

#include "DrawGrid.h"
#include "MainFormFixture.h"

#include <QAction>
#include <QImage>
#include <QTest>

#include <algorithm>

using cross::test::MainFormFixture;

namespace {

class CrossCheck : public MainFormFixture {
protected:
    // The editor on, with the picture drawn ('#' = filled, '.' = empty).
    cross::TCrossMainForm& Editor(const std::vector<std::string>& rows) {
        auto& form = Window();
        form.EditItemClick();
        const int h = int(rows.size());
        const int w = int(rows[0].size());
        form.ResizeBoard(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                form.State().WorkBoard.SetCell(x, y, rows[std::size_t(y)][std::size_t(x)] == '#' ? 1 : 0);
        form.DeriveClues();
        form.show();
        form.RepaintGrid();
        Prompts.Asked.clear();
        return form;
    }

    // Triggers the item and waits for the box the worker's answer brings. The window shows that it
    // is busy until the answer has come (it comes through the event loop, so not before the wait).
    const cross::test::AskedBox& Check(cross::TCrossMainForm& form) {
        form.CheckCrossItem->trigger();
        EXPECT_EQ(form.cursor().shape(), Qt::BusyCursor);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Prompts.Asked.empty(); }, 20000));
        EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
        static const cross::test::AskedBox none;
        return Prompts.Asked.empty() ? none : Prompts.Asked.back();
    }

    QImage GridImage(cross::TCrossMainForm& form) { return form.DrawGrid1->viewport()->grab().toImage(); }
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
        EXPECT_TRUE(form.CheckDifferences().empty());
    }
}

TEST_F(CrossCheck, SeveralSolutionsShowWhereTheyDifferUntilTheNextPress) {
    // The two diagonals of the 2 x 2 corner have the same clues; the rest is empty.
    auto& form = Editor({"#..", ".#.", "..."});
    const QImage before = GridImage(form);
    const auto& box = Check(form);
    EXPECT_EQ(box.Text, QStringLiteral("Кроссворд имеет несколько решений."));
    EXPECT_EQ(box.Icon, cross::PromptIcon::Warning);
    const std::vector<std::pair<int, int>> corner = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    std::vector<std::pair<int, int>> differ = form.CheckDifferences();
    std::sort(differ.begin(), differ.end(), [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    ASSERT_EQ(differ, corner);

    // A differing cell looks different now; a cell both solutions agree on does not.
    const int d = form.State().ClueDepth;
    const QImage marked = GridImage(form);
    const QPoint cell = form.DrawGrid1->CellRect(differ[0].first + d, differ[0].second + d).center();
    EXPECT_NE(marked.pixel(cell), before.pixel(cell));
    const QPoint agreed = form.DrawGrid1->CellRect(d + 2, d + 1).center();
    EXPECT_EQ(marked.pixel(agreed), before.pixel(agreed));

    // A press on the board ends the display (the press itself fills the empty cell (2, 2)).
    const QPoint press = form.DrawGrid1->CellRect(d + 2, d + 2).center();
    QTest::mouseClick(form.DrawGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_TRUE(form.CheckDifferences().empty());
    EXPECT_EQ(GridImage(form).pixel(cell), before.pixel(cell));
}

TEST_F(CrossCheck, OnlyTheEditorOffersTheCheck) {
    auto& form = Window();
    EXPECT_FALSE(form.CheckCrossItem->isEnabled());
    form.EditItemClick();
    EXPECT_TRUE(form.CheckCrossItem->isEnabled());
    form.EditItemClick();
    EXPECT_FALSE(form.CheckCrossItem->isEnabled());
}

} // namespace
