// The main window's menus, toolbar and status bar as the user finds them at start.

#include "MainFormFixture.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

using cross::test::MainFormFixture;
using cross::test::ViewOf;

namespace {

using MainFormMenus = MainFormFixture;

// One line of a menu as seen at start: "-" for a separator; flags: c = check item, x = checked,
// d = disabled, s = has a submenu. Shortcut: the one the menu shows.
struct Line {
    const char* Text;
    const char* Name;
    const char* Flags = "";
    const char* Shortcut = "";
};

std::vector<Line> Expected(const QString& menu) {
    if (menu == QStringLiteral("Система"))
        return {{"Параметры", "N20"},
                {"-", ""},
                {"Отправить на сервер", "FtpSendItem", "d"},
                {"Получить с сервера", "FtpGetItem"},
                {"-", ""},
                {"Печать", "PrintItem", "", "Ctrl+P"},
                {"-", ""},
                {"Выход", "ExitItem", "", "Ctrl+Q"}};
    if (menu == QStringLiteral("Вид"))
        return {{"Обычная игра", "SimpleCross", "cx"},
                {"Цветной кросворд", "ColoredCross", "c"},
                {"-", ""},
                {"Всплывающие кнопки", "FlatBtnItem", "cx"},
                {"Панель инструментов", "TollBarItem", "cx"},
                {"Фоновый звук", "MIDISound", "cx"},
                {"-", ""},
                {"Рисовать протягиванием", "DragPaintItem", "cx"},
                {"Подгонять окно под кроссворд", "FitWindowItem", "c"},
                {"Подсказки у поля", "CluesByBoardItem", "c"},
                {"Отмечать выполненные строки", "MarkFinishedItem", "cx"},
                {"-", ""},
                {"Крупнее", "ZoomInItem", "", "Ctrl++"},
                {"Мельче", "ZoomOutItem", "", "Ctrl+-"},
                {"Обычный размер", "ZoomNormalItem", "", "Ctrl+0"},
                {"Масштаб по окну", "ZoomToWindowItem", "c"},
                {"-", ""},
                {"Настройка панели инструментов", "CustomToolBarItem"}};
    if (menu == QStringLiteral("Игра"))
        return {{"Новая игра", "NewGame", "", "Ctrl+N"},
                {"Случайный кроссворд…", "RandomPuzzleItem"},
                {"-", ""},
                {"Отменить", "UndoItem", "d", "Ctrl+Z"},
                {"Востановить", "RedoItem", "d", "Ctrl+Y"},
                {"Подсказка", "HintItem", "", "H"},
                {"-", ""},
                {"Возврат в игру", "BackToGame", "d"},
                {"-", ""},
                {"Открыть", "OpenCurGameItem", "", "Ctrl+O"},
                {"Сохранить текущую", "SaveCurGameItem", "", "Ctrl+S"}};
    if (menu == QStringLiteral("Редактор"))
        return {{"Редактор", "EditItem", "c"},
                {"-", ""},
                {"Новый рисунок…", "NewPictureItem", "d"},
                {"Сохранить", "SaveItem", "d"},
                {"Загрузить", "LoadItem", "d"},
                {"Инверсия", "InverItem", "d"},
                {"-", ""},
                {"Экспорт/Импорт", "EksportItems", "ds"},
                {"-", ""},
                {"Свойства", "GamePropItems"},
                {"-", ""},
                {"Проверить кроссворд", "CheckCrossItem", "d"}};
    if (menu == QStringLiteral("Помощь"))
        return {{"Об авторе", "AboutItem"}, {"Правила заполнения", "CrossRulesItem"}};
    if (menu == QStringLiteral("Экспорт/Импорт"))
        return {{"Экспорт в...", "N15"}, {"Импорт из...", "N16"}, {"-", ""}, {"Групповые операции", "N18"}};
    return {};
}

void ExpectMenu(const QString& title, const QList<QAction*>& actions) {
    const auto expected = Expected(title);
    ASSERT_EQ(actions.size(), qsizetype(expected.size())) << title.toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Line& line = expected[i];
        QAction* action = actions[qsizetype(i)];
        const std::string where = title.toStdString() + " #" + std::to_string(i);
        if (QString::fromUtf8(line.Text) == QStringLiteral("-")) {
            EXPECT_TRUE(action->isSeparator()) << where;
            continue;
        }
        const QString flags = QString::fromUtf8(line.Flags);
        EXPECT_EQ(action->text(), QString::fromUtf8(line.Text)) << where;
        EXPECT_EQ(action->objectName(), QString::fromUtf8(line.Name)) << where;
        EXPECT_EQ(action->isCheckable(), flags.contains('c')) << where;
        EXPECT_EQ(action->isChecked(), flags.contains('x')) << where;
        EXPECT_EQ(action->isEnabled(), !flags.contains('d')) << where;
        EXPECT_EQ(action->menu() != nullptr, flags.contains('s')) << where;
        EXPECT_EQ(action->shortcut().toString(), QString::fromUtf8(line.Shortcut)) << where;
        if (action->menu())
            ExpectMenu(action->text(), action->menu()->actions());
    }
}

TEST_F(MainFormMenus, MainMenuHasEveryItemInOrder) {
    auto& form = Window();
    const QList<QAction*> top = form.menuBar()->actions();
    QStringList titles;
    for (QAction* action : top)
        titles << action->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Система"), QStringLiteral("Вид"), QStringLiteral("Игра"),
                                   QStringLiteral("Редактор"), QStringLiteral("Помощь")}));
    for (QAction* action : top) {
        ASSERT_NE(action->menu(), nullptr);
        ExpectMenu(action->text(), action->menu()->actions());
    }
}

TEST_F(MainFormMenus, KindItemsAreOneRadioGroup) {
    auto& form = Window();
    QAction* simple = ViewOf(form).MenuItem("Вид", "Обычная игра");
    ASSERT_NE(simple->actionGroup(), nullptr);
    EXPECT_EQ(simple->actionGroup(), ViewOf(form).MenuItem("Вид", "Цветной кросворд")->actionGroup());
    EXPECT_TRUE(simple->actionGroup()->isExclusive());
}

TEST_F(MainFormMenus, ToolbarContextMenuMirrorsTheViewMenu) {
    auto& form = Window();
    QStringList texts;
    for (QAction* action : ViewOf(form).ToolBarMenu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Всплывающие кнопки"), QStringLiteral("Панель инструментов"),
                                  QStringLiteral("-"), QStringLiteral("Настройка панели")}));

    ViewOf(form).ToolBarMenuItem("Панель инструментов")->trigger();
    EXPECT_FALSE(ViewOf(form).MenuItem("Вид", "Панель инструментов")->isChecked());
    EXPECT_FALSE(ViewOf(form).ToolBarMenuItem("Панель инструментов")->isChecked());
    EXPECT_FALSE(ViewOf(form).ToolBar()->isVisibleTo(&form));
    ViewOf(form).MenuItem("Вид", "Панель инструментов")->trigger();
    EXPECT_TRUE(ViewOf(form).ToolBarMenuItem("Панель инструментов")->isChecked());
    EXPECT_TRUE(ViewOf(form).ToolBar()->isVisibleTo(&form));

    ViewOf(form).MenuItem("Вид", "Всплывающие кнопки")->trigger();
    EXPECT_FALSE(ViewOf(form).ToolBarMenuItem("Всплывающие кнопки")->isChecked());
    QToolButton* button = ViewOf(form).ToolButtonWidget("Новая игра");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->autoRaise());
    ViewOf(form).ToolBarMenuItem("Всплывающие кнопки")->trigger();
    EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Всплывающие кнопки")->isChecked());
    EXPECT_TRUE(button->autoRaise());
}

TEST_F(MainFormMenus, ToolbarButtonsStandInOrderWithTheirSectionsAndHints) {
    auto& form = Window();
    struct Button {
        const char* Section;
        const char* Name;
        const char* Hint;
    };
    const Button expected[] = {
        {"Игра", "NewGameBtn", "Новая игра"},
        {"Игра", "SaveCurGBtn", "Открыть текущую игру"},
        {"Редактор", "OpenGameBtn", "Открыть игру"},
        {"Игра", "LoadCurGBtn", "Сохранёнить текущую игру"},
        {"Редактор", "SaveGameBtn", "Сохранить игру"},
        {"Принтер", "SpeedItem3", "Печатать"},
        {"Игра", "GamePropBtn", "Параметры игры"},
        {"Редактор", "UndoBtn", "Отменить"},
        {"Редактор", "RedoBtn", "Востановить"},
        {"Игра", "CloseGameBtn", "Закончить игру"},
        {"Палитра", "ColorOffBtnPlace", "Нет цвета по умолчанию"},
        {"Палитра", "ColorBtn1Place", "Цвет № 1"},
        {"Палитра", "ColorBtn2Place", "Цвет № 2"},
        {"Палитра", "ColorBtn3Place", "Цвет № 3"},
        {"Палитра", "ColorBtn4Place", "Цвет № 4"},
        {"Палитра", "ColorBtn5Place", "Цвет № 5"},
        {"Палитра", "ColorBtn6Place", "Цвет № 6"},
        {"Палитра", "ColorBtn7Place", "Цвет № 7"},
        {"Палитра", "ColorBtn8Place", "Цвет № 8"},
        {"Редактор", "FtpSend", "Отправить на игровой сервер"},
        {"Правила", "SpeedItem2", "Правила игры"},
        {"Правила", "SpeedItem1", "Об авторе"},
    };
    const auto buttons = form.ToolBarButtons();
    const QList<QAction*> onBar = ViewOf(form).ToolBar()->actions();
    ASSERT_EQ(buttons.size(), std::size(expected));
    ASSERT_EQ(onBar.size(), qsizetype(std::size(expected)));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i].first, QString::fromUtf8(expected[i].Section)) << i;
        EXPECT_EQ(buttons[i].second, onBar[qsizetype(i)]) << "the bar holds the buttons in this order";
        EXPECT_EQ(buttons[i].second->objectName(), QString::fromUtf8(expected[i].Name)) << i;
        EXPECT_EQ(buttons[i].second->text(), QString::fromUtf8(expected[i].Hint)) << i;
    }
    EXPECT_EQ(ViewOf(form).ToolButton("Отменить")->toolTip(), QStringLiteral("Отменить"));
    EXPECT_EQ(ViewOf(form).PaletteButton(0)->text(), QStringLiteral("Нет"));
    EXPECT_EQ(ViewOf(form).PaletteButton(5)->toolTip(), QStringLiteral("Цвет № 5"));
}

TEST_F(MainFormMenus, SharedPlacesShowOneButtonOfEachPair) {
    auto& form = Window();
    const auto ui = ViewOf(form);
    const std::pair<QAction*, QAction*> pairs[] = {
        {ui.ToolButton("Открыть текущую игру"), ui.ToolButton("Открыть игру")},
        {ui.ToolButton("Сохранёнить текущую игру"), ui.ToolButton("Сохранить игру")}};
    for (int round = 0; round < 2; ++round) {
        const bool editor = form.State().Editor;
        for (const auto& [play, edit] : pairs) {
            EXPECT_NE(play->isVisible(), edit->isVisible());
            EXPECT_EQ(edit->isVisible(), editor);
        }
        ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
    }
}

TEST_F(MainFormMenus, PaletteIsOneRadioGroupWithNonePressedAtStart) {
    auto& form = Window();
    EXPECT_TRUE(ViewOf(form).PaletteButton(0)->isChecked());
    ViewOf(form).MenuItem("Вид", "Цветной кросворд")->trigger();
    ViewOf(form).PaletteButton(4)->click();
    EXPECT_TRUE(ViewOf(form).PaletteButton(4)->isChecked());
    EXPECT_FALSE(ViewOf(form).PaletteButton(0)->isChecked());
    ViewOf(form).PaletteButton(6)->click();
    EXPECT_FALSE(ViewOf(form).PaletteButton(4)->isChecked());
}

TEST_F(MainFormMenus, StatusBarHasFourPanelsWideEnoughForTheirTexts) {
    auto& form = Window();
    form.show();
    const int widths[] = {150, 55, 85};
    const QString longest[] = {QStringLiteral("X - 500  Y - 500"), QStringLiteral("Изменён"),
                               QStringLiteral("Невыполнимо")};
    for (std::size_t i = 0; i < 3; ++i) {
        QLabel* panel = ViewOf(form).StatusPanel(i);
        EXPECT_GE(panel->width(), widths[i]);
        EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(longest[i])) << i;
        // Fixed: a long name in the last panel does not squeeze them.
        EXPECT_EQ(panel->minimumWidth(), panel->maximumWidth());
    }
    EXPECT_GE(ViewOf(form).StatusPanel(3)->width(), 50);
}

TEST_F(MainFormMenus, ExitClosesTheWindow) {
    auto& form = Window();
    form.show();
    ViewOf(form).ToolButton("Закончить игру")->trigger();
    EXPECT_FALSE(form.isVisible());
}

} // namespace
