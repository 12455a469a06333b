// The toolbar's customisation window: its sections and buttons, showing, hiding and ordering.

#include "MainFormFixture.h"
#include "ToolBarSetupForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

using cross::test::MainFormFixture;
using cross::test::ViewOf;

namespace {

using ToolBarSetup = MainFormFixture;

QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QStringList Names(const std::vector<QAction*>& actions) {
    QStringList names;
    for (QAction* action : actions)
        names << action->objectName();
    return names;
}

cross::TToolBarSetupForm& OpenSetup(cross::TCrossMainForm& form) {
    ViewOf(form).ToolBarMenuItem("Настройка панели")->trigger();
    auto* window = qobject_cast<cross::TToolBarSetupForm*>(form.ToolBarSetupWindow());
    EXPECT_NE(window, nullptr);
    return *window;
}

QListWidgetItem* ButtonItem(cross::TToolBarSetupForm& setup, const QString& section, const QString& text) {
    const auto sections = setup.SectionList->findItems(section, Qt::MatchExactly);
    if (sections.isEmpty())
        return nullptr;
    setup.SectionList->setCurrentItem(sections.front());
    const auto items = setup.ButtonList->findItems(text, Qt::MatchExactly);
    return items.isEmpty() ? nullptr : items.front();
}

TEST_F(ToolBarSetup, BothMenuItemsOpenOneNonModalWindowWithTheSections) {
    auto& form = Window();
    Prompts.Asked.clear(); // the browser at start-up
    auto& setup = OpenSetup(form);
    EXPECT_TRUE(setup.isVisible());
    EXPECT_FALSE(setup.isModal());
    EXPECT_EQ(setup.windowTitle(), QStringLiteral("Настройка панели инструментов"));
    EXPECT_EQ(Texts(setup.SectionList), (QStringList{QStringLiteral("Игра"), QStringLiteral("Принтер"),
                                                    QStringLiteral("Редактор"), QStringLiteral("Палитра"),
                                                    QStringLiteral("Правила")}));
    ASSERT_NE(ButtonItem(setup, QStringLiteral("Правила"), QStringLiteral("Об авторе")), nullptr);
    EXPECT_EQ(Texts(setup.ButtonList), (QStringList{QStringLiteral("Правила игры"), QStringLiteral("Об авторе")}));
    EXPECT_EQ(setup.ButtonList->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(setup.OrderList->count(), int(form.DefaultToolBarLayout().size()));

    ViewOf(form).MenuItem("Вид", "Настройка панели инструментов")->trigger();
    EXPECT_EQ(form.ToolBarSetupWindow(), &setup) << "the same window comes forward";
    setup.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form.ToolBarSetupWindow(), nullptr) << "closed, it is gone";
    EXPECT_TRUE(Prompts.Asked.empty()) << "not run as a modal dialog";
}

TEST_F(ToolBarSetup, UntickingTakesAButtonOffAndTickingPutsItBackInItsPlace) {
    auto& form = Window();
    auto& setup = OpenSetup(form);
    QListWidgetItem* print = ButtonItem(setup, QStringLiteral("Принтер"), QStringLiteral("Печатать"));
    ASSERT_NE(print, nullptr);
    print->setCheckState(Qt::Unchecked);
    QStringList expected = Names(form.DefaultToolBarLayout());
    expected.removeOne(QStringLiteral("SpeedItem3"));
    EXPECT_EQ(Names(form.ToolBarLayout()), expected);
    EXPECT_EQ(ViewOf(form).ToolBar()->widgetForAction(ViewOf(form).ToolButton("Печатать")), nullptr);
    EXPECT_FALSE(Texts(setup.OrderList).contains(QStringLiteral("Печатать")));

    ButtonItem(setup, QStringLiteral("Принтер"), QStringLiteral("Печатать"))->setCheckState(Qt::Checked);
    EXPECT_EQ(form.ToolBarLayout(), form.DefaultToolBarLayout());
    QToolButton* button = ViewOf(form).ToolButtonWidget("Печатать");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->size(), QSize(24, 23));
    EXPECT_TRUE(button->autoRaise());
}

TEST_F(ToolBarSetup, APaletteButtonTakenOffComesBackWithItsWidget) {
    auto& form = Window();
    ViewOf(form).MenuItem("Вид", "Цветной кросворд")->trigger();
    form.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(ViewOf(form).PaletteButton(3)->isVisible());
    auto& setup = OpenSetup(form);
    QListWidgetItem* third = ButtonItem(setup, QStringLiteral("Палитра"), QStringLiteral("Цвет № 3"));
    ASSERT_NE(third, nullptr);
    third->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(ViewOf(form).PaletteButton(3)->isVisibleTo(&form));
    ButtonItem(setup, QStringLiteral("Палитра"), QStringLiteral("Цвет № 3"))->setCheckState(Qt::Checked);
    QCoreApplication::processEvents();
    EXPECT_EQ(ViewOf(form).ToolBar()->widgetForAction(form.ToolBarLayout()[13]), ViewOf(form).PaletteButton(3));
    EXPECT_TRUE(ViewOf(form).PaletteButton(3)->isVisibleTo(&form));
    ViewOf(form).PaletteButton(3)->click();
    EXPECT_EQ(form.State().CurrentColour, 6) << "colour 3 is cell code 6";
}

TEST_F(ToolBarSetup, TheChosenButtonMovesAndTheDefaultRestoresAll) {
    auto& form = Window();
    auto& setup = OpenSetup(form);
    setup.OrderList->setCurrentRow(0); // "Новая игра"
    setup.DownBtn->click();
    setup.DownBtn->click();
    QStringList expected = Names(form.DefaultToolBarLayout());
    expected.move(0, 2);
    EXPECT_EQ(Names(form.ToolBarLayout()), expected);
    EXPECT_EQ(setup.OrderList->currentRow(), 2) << "the moved button stays chosen";
    setup.UpBtn->click();
    expected.move(2, 1);
    EXPECT_EQ(Names(form.ToolBarLayout()), expected);

    setup.OrderList->setCurrentRow(0);
    setup.UpBtn->click(); // already first: nothing moves
    EXPECT_EQ(Names(form.ToolBarLayout()), expected);

    ButtonItem(setup, QStringLiteral("Игра"), QStringLiteral("Закончить игру"))->setCheckState(Qt::Unchecked);
    setup.DefaultBtn->click();
    EXPECT_EQ(form.ToolBarLayout(), form.DefaultToolBarLayout());
}

} // namespace
