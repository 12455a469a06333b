// "Сделать однозначным", offered by the check's answer when the picture has several solutions: the
// proposed cells shown on the board in green, applied as one undo step or taken away.

#include "BoardText.h"
#include "DrawGrid.h"
#include "MakeUnique.h"
#include "MainFormFixture.h"
#include "PuzzleSolver.h"
#include "WindowView.h"

#include <QAction>
#include <QImage>

#include <functional>

using cross::test::BoardFromText;
using cross::test::ViewOf;

namespace {

// The scripted answers, with a look at the window whenever a question is asked.
class WatchingPrompts final : public cross::IPrompts {
public:
    explicit WatchingPrompts(cross::test::ScriptedPrompts& script) : Script_(script) {}
    std::function<void(const QString& text)> OnQuestion;

    bool AskYesNo(const QString& caption, const QString& text, cross::PromptIcon icon) override {
        if (OnQuestion)
            OnQuestion(text);
        return Script_.AskYesNo(caption, text, icon);
    }
    void ShowMessage(const QString& caption, const QString& text, cross::PromptIcon icon) override {
        Script_.ShowMessage(caption, text, icon);
    }
    void ShowError(const QString& text) override { Script_.ShowError(text); }
    QString ChooseOpenFile(const cross::FileDialogSpec& request) override { return Script_.ChooseOpenFile(request); }
    QString ChooseSaveFile(const cross::FileDialogSpec& request) override { return Script_.ChooseSaveFile(request); }
    int RunDialog(QDialog& dialog) override { return Script_.RunDialog(dialog); }

private:
    cross::test::ScriptedPrompts& Script_;
};

bool Greenish(QRgb pixel) { return qGreen(pixel) > qRed(pixel) + 40 && qGreen(pixel) > qBlue(pixel) + 40; }

class MakeUnique : public cross::test::MainFormFixture {
protected:
    void SetUp() override {
        MainFormFixture::SetUp();
        Switches.ShowStartupNew = false;
    }

    cross::TCrossMainForm& Editor(const std::vector<std::string>& rows) {
        Form = std::make_unique<cross::TCrossMainForm>(Switches, cross::TProgramHome{HomeDir.path()},
                                                       cross::TMainFormServices{&Watching, &Sound, nullptr});
        return ShowDrawing(*Form, rows);
    }

    // The check's window, then, if the offer is taken, the search's window, each run to its end.
    void Check(cross::TCrossMainForm& form) {
        Prompts.DialogScripts.push_back([](QDialog& dialog) { return dialog.exec(); });
        Prompts.DialogScripts.push_back([](QDialog& dialog) { return dialog.exec(); });
        for (QAction* action : form.findChildren<QAction*>())
            if (action->text() == QStringLiteral("Проверить кроссворд"))
                action->trigger();
    }

    QImage GridImage() { return ViewOf(*Form).GridView()->grab().toImage(); }
    QPoint FramePoint(int x, int y) {
        const QRect rect = ViewOf(*Form).BoardCellRect(x, y, Form->State().ClueDepth);
        return QPoint(rect.left() + 1, rect.center().y());
    }

    WatchingPrompts Watching{Prompts};
};

const std::vector<std::string> kDiagonal = {"#...", ".#..", "....", "...."};

TEST_F(MakeUnique, AgreeingAppliesTheGreenCellsAsOneUndoStep) {
    auto& form = Editor(kDiagonal);
    const cross::TMainBoard drawn = form.State().WorkBoard;
    std::vector<cross::TCellChange> shown;
    QImage marked;
    Watching.OnQuestion = [&](const QString& text) {
        if (!text.startsWith(QStringLiteral("Чтобы решение стало единственным")))
            return;
        shown = form.Session().UniqueProposal();
        marked = GridImage();
    };
    Prompts.YesNoAnswers = {true, true};
    Check(form);

    ASSERT_FALSE(shown.empty()) << "the proposal was on the board when the question came";
    ASSERT_EQ(Prompts.Asked.back().Kind, QStringLiteral("yesno"));
    EXPECT_EQ(Prompts.Asked.back().Caption, QStringLiteral("Сделать однозначным"));
    for (const cross::TCellChange& change : shown)
        EXPECT_TRUE(Greenish(marked.pixel(FramePoint(change.X, change.Y)))) << change.X << "," << change.Y;
    EXPECT_FALSE(Greenish(marked.pixel(FramePoint(3, 3)))) << "a cell that stays is not marked";

    EXPECT_EQ(form.State().WorkBoard, cross::ApplyCellChanges(drawn, shown));
    const cross::TSolveVerdict verdict = cross::SolvePuzzle(cross::CluesOfState(form.State())).Verdict;
    EXPECT_TRUE(verdict == cross::TSolveVerdict::UniqueByLines || verdict == cross::TSolveVerdict::UniqueBySearch);
    EXPECT_TRUE(form.IsModified());
    for (const cross::TCellChange& change : shown)
        EXPECT_FALSE(Greenish(GridImage().pixel(FramePoint(change.X, change.Y)))) << "applied: the marks go";

    ViewOf(form).MenuItem("Игра", "Отменить")->trigger();
    EXPECT_EQ(form.State().WorkBoard, drawn) << "one undo takes every change back";
    EXPECT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
}

TEST_F(MakeUnique, DecliningEitherQuestionLeavesThePictureAndTheProposalGoes) {
    struct Case {
        const char* Name;
        std::deque<bool> Answers;
        bool RedCellsStay; // only the check's answer declined: its difference cells are still shown
    };
    for (const Case& c : {Case{"no to the check's offer", {false}, true}, Case{"no to the changes", {true, false}, false}}) {
        SCOPED_TRACE(c.Name);
        auto& form = Editor(kDiagonal);
        const cross::TMainBoard drawn = form.State().WorkBoard;
        const QImage before = GridImage();
        Prompts.YesNoAnswers = c.Answers;
        Check(form);
        EXPECT_EQ(form.State().WorkBoard, drawn);
        EXPECT_FALSE(form.IsModified());
        EXPECT_TRUE(form.Session().UniqueProposal().empty());
        EXPECT_EQ(form.Session().CheckDifferences().empty(), !c.RedCellsStay);
        if (!c.RedCellsStay) {
            const QImage after = GridImage();
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    EXPECT_EQ(after.pixel(FramePoint(x, y)), before.pixel(FramePoint(x, y)))
                        << "no mark is left on the board: " << x << "," << y;
        }
        EXPECT_FALSE(ViewOf(form).MenuItem("Игра", "Отменить")->isEnabled());
    }
}

} // namespace
