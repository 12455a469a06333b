// "Случайный кроссворд…" in the menu "Игра", driven through the action and the dialog's controls.

#include "GameStart.h"
#include "PuzzleLoad.h"
#include "MainFormFixture.h"
#include "WholeSpinBox.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

using cross::TWholeSpinBox;

class RandomPuzzleTest : public cross::test::MainFormFixture {
public:
    void SetUp() override {
        MainFormFixture::SetUp();
        Switches.ShowStartupNew = false;
    }

    QAction* Item() {
        for (QAction* action : Window().findChildren<QAction*>())
            if (action->text() == QStringLiteral("Случайный кроссворд…"))
                return action;
        return nullptr;
    }

    // Opens the dialog through the menu item; drive sets its controls and returns the result. After
    // an OK the window of the generation runs until the puzzle is made.
    void Run(std::function<int(QDialog&)> drive, bool generates = true) {
        Prompts.DialogScripts.push_back(std::move(drive));
        if (generates)
            Prompts.DialogScripts.push_back([](QDialog& work) { return work.exec(); });
        QAction* item = Item();
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_TRUE(Prompts.DialogScripts.empty()) << "the dialog was not opened";
    }

    static void Choose(QDialog& dialog, int width, int height, int colours, const QString& difficulty) {
        dialog.findChild<TWholeSpinBox*>(QStringLiteral("RandomWidth"))->setValue(width);
        dialog.findChild<TWholeSpinBox*>(QStringLiteral("RandomHeight"))->setValue(height);
        dialog.findChild<QRadioButton*>(colours > 1 ? QStringLiteral("RandomColoured") : QStringLiteral("RandomPlain"))
            ->setChecked(true);
        if (colours > 1)
            dialog.findChild<TWholeSpinBox*>(QStringLiteral("RandomColours"))->setValue(colours);
        for (QRadioButton* item : dialog.findChild<QGroupBox*>(QStringLiteral("RandomDifficulty"))->findChildren<QRadioButton*>())
            if (item->text() == difficulty)
                item->setChecked(true);
    }
};

TEST_F(RandomPuzzleTest, TheItemSitsInTheGameMenu) {
    QMenu* game = Window().menuBar()->findChild<QMenu*>(QStringLiteral("GameMenu"));
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->actions().contains(Item()));
}

TEST_F(RandomPuzzleTest, OkGeneratesThePuzzleAskedForAndStartsItInPlay) {
    struct Case {
        int Width, Height, Colours;
        const char* Difficulty;
        int DifficultyIndex;
    };
    for (const Case& c : {Case{12, 8, 1, "Легко", 0}, Case{10, 10, 3, "Средне", 1}}) {
        SCOPED_TRACE(c.Colours);
        Window().EditItemClick(); // from the editor too
        Run([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Случайный кроссворд"));
            Choose(dialog, c.Width, c.Height, c.Colours, QString::fromUtf8(c.Difficulty));
            dialog.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
            return dialog.result();
        });
        const auto& state = Window().State();
        EXPECT_FALSE(state.Editor);
        EXPECT_EQ(state.BoardWidth(), c.Width);
        EXPECT_EQ(state.BoardHeight(), c.Height);
        EXPECT_EQ(state.Coloured, c.Colours > 1);
        EXPECT_EQ(state.Difficulty, c.DifficultyIndex);
        EXPECT_EQ(state.GameName, "Случайный кроссворд");
        EXPECT_NE(state.GameDescription.find("зерно "), std::string::npos) << state.GameDescription;
        EXPECT_GT(state.ClueDepth, 0);
        EXPECT_FALSE(Window().IsModified());
        EXPECT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
    }
}

TEST_F(RandomPuzzleTest, TheChoiceIsRememberedAfterOkButNotAfterCancel) {
    Run([](QDialog& dialog) {
        Choose(dialog, 7, 6, 4, QStringLiteral("Легко"));
        dialog.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        return dialog.result();
    });
    const std::string description = Window().State().GameDescription;
    Run([](QDialog& dialog) {
        Choose(dialog, 50, 50, 1, QStringLiteral("Сложно"));
        dialog.findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
        return dialog.result();
    }, false);
    EXPECT_EQ(Window().State().GameDescription, description) << "Cancel generates nothing";
    Run([](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<TWholeSpinBox*>(QStringLiteral("RandomWidth"))->value(), 7);
        EXPECT_EQ(dialog.findChild<TWholeSpinBox*>(QStringLiteral("RandomHeight"))->value(), 6);
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("RandomColoured"))->isChecked());
        EXPECT_EQ(dialog.findChild<TWholeSpinBox*>(QStringLiteral("RandomColours"))->value(), 4);
        const auto items = dialog.findChild<QGroupBox*>(QStringLiteral("RandomDifficulty"))->findChildren<QRadioButton*>();
        for (QRadioButton* item : items)
            EXPECT_EQ(item->isChecked(), item->text() == QStringLiteral("Легко")) << item->text().toStdString();
        return int(QDialog::Rejected);
    }, false);
}

TEST_F(RandomPuzzleTest, SidesAndColoursStayInTheirRanges) {
    Run([](QDialog& dialog) {
        auto* width = dialog.findChild<TWholeSpinBox*>(QStringLiteral("RandomWidth"));
        auto* colours = dialog.findChild<TWholeSpinBox*>(QStringLiteral("RandomColours"));
        EXPECT_EQ(width->minimum(), 5);
        EXPECT_EQ(width->maximum(), 100);
        EXPECT_EQ(colours->minimum(), 2);
        EXPECT_EQ(colours->maximum(), 8);
        dialog.findChild<QRadioButton*>(QStringLiteral("RandomPlain"))->setChecked(true);
        EXPECT_FALSE(colours->isEnabled()) << "a black-and-white puzzle has no count of colours";
        dialog.findChild<QRadioButton*>(QStringLiteral("RandomColoured"))->setChecked(true);
        EXPECT_TRUE(colours->isEnabled());
        return int(QDialog::Rejected);
    }, false);
}

TEST_F(RandomPuzzleTest, CancelInTheGenerationsWindowStopsItAndTheGameGoesOn) {
    Window().SetGameName(QStringLiteral("Прежний"));
    Prompts.DialogScripts.push_back([](QDialog& dialog) {
        // The largest and hardest: far longer than the test waits.
        Choose(dialog, 100, 100, 1, QStringLiteral("Невыполнимо"));
        dialog.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        return dialog.result();
    });
    bool offered = false;
    Prompts.DialogScripts.push_back([&](QDialog& work) {
        EXPECT_EQ(work.windowTitle(), QStringLiteral("Случайный кроссворд"));
        QTimer::singleShot(200, &work, [&] {
            auto* cancel = work.findChild<QPushButton*>();
            offered = cancel && cancel->text() == QStringLiteral("Отмена");
            if (cancel)
                cancel->click();
        });
        return work.exec();
    });
    Item()->trigger();
    EXPECT_TRUE(offered);
    EXPECT_TRUE(Prompts.DialogScripts.empty());
    EXPECT_EQ(Window().State().GameName, "Прежний");
    EXPECT_EQ(Window().State().BoardWidth(), 15);
    EXPECT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
}

TEST_F(RandomPuzzleTest, AGeneratedPuzzleSavesFromTheEditorWithItsSeed) {
    Run([](QDialog& dialog) {
        Choose(dialog, 9, 9, 1, QStringLiteral("Легко"));
        dialog.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        return dialog.result();
    });
    const std::string description = Window().State().GameDescription;
    const cross::TMainBoard picture = Window().State().PictureBoard;
    Window().EditItemClick();
    const QString file = HomeDir.filePath(QStringLiteral("random.cwg"));
    Prompts.FileAnswers.push_back(file);
    for (QAction* action : Window().findChildren<QAction*>())
        if (action->objectName() == QStringLiteral("SaveItem"))
            action->trigger();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(Prompts.Errors().isEmpty()) << Prompts.Errors().join('\n').toStdString();
    cross::TPuzzleState read = cross::StartupState();
    cross::LoadPuzzleFromFile(read, file.toStdString(), cross::TLoadStart::AsIs);
    EXPECT_EQ(read.GameDescription, description);
    EXPECT_EQ(read.PictureBoard, picture);
}

} // namespace

namespace {

TEST_F(RandomPuzzleTest, TheStartUpBrowserOffersARandomPuzzle) {
    Switches.ShowStartupNew = true;
    Prompts.DialogScripts.push_back([](QDialog& browser) {
        auto* random = browser.findChild<QPushButton*>(QStringLiteral("RandomBtn"));
        if (!random) {
            ADD_FAILURE() << "no random puzzle button";
            return int(QDialog::Rejected);
        }
        EXPECT_EQ(random->text(), QStringLiteral("Случайный кроссворд…"));
        random->click();
        return browser.result();
    });
    Prompts.DialogScripts.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Случайный кроссворд"));
        RandomPuzzleTest::Choose(dialog, 6, 11, 1, QStringLiteral("Легко"));
        dialog.findChild<QPushButton*>(QStringLiteral("OkBtn"))->click();
        return dialog.result();
    });
    Prompts.DialogScripts.push_back([](QDialog& work) { return work.exec(); });
    const auto& state = Window().State();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Prompts.DialogScripts.empty()) << "both dialogs were shown";
    EXPECT_FALSE(state.Editor);
    EXPECT_EQ(state.BoardWidth(), 6);
    EXPECT_EQ(state.BoardHeight(), 11);
    EXPECT_EQ(state.GameName, "Случайный кроссворд");
}

} // namespace
