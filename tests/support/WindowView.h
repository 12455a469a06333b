#pragma once
// The main window as a user finds their way about it: the menus by their titles and items, the
// toolbar's buttons by their tooltips, the grid and its board cells, the status line and the caption.
// Everything is looked up through Qt's own tree of widgets and actions, so that a test does not lean
// on how the window names its members.

#include "DrawGrid.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace cross::test {

class WindowView {
public:
    explicit WindowView(QMainWindow& window) : Window_(window) {}

    QMainWindow& Window() const { return Window_; }

    // The item at the end of a menu path as the menu bar shows it: {"Игра", "Подсказка"}, or with a
    // submenu on the way {"Редактор", "Экспорт/Импорт", "Импорт из..."}. A submenu's own item is
    // found by a path that ends at it. Fails the test when the path leads nowhere.
    QAction* MenuItem(std::initializer_list<QString> path) const {
        QList<QAction*> items = Window_.menuBar()->actions();
        QAction* found = nullptr;
        for (const QString& step : path) {
            found = nullptr;
            for (QAction* item : items)
                if (!item->isSeparator() && Plain(item->text()) == step) {
                    found = item;
                    break;
                }
            if (!found) {
                ADD_FAILURE() << "no menu item " << step.toStdString() << " on the way "
                              << QStringList(path).join(QStringLiteral(" → ")).toStdString();
                return nullptr;
            }
            items = found->menu() ? found->menu()->actions() : QList<QAction*>{};
        }
        return found;
    }
    QAction* MenuItem(const QString& menu, const QString& text) const { return MenuItem({menu, text}); }

    // The items of a menu of the menu bar (or of a path to a submenu), separators left out.
    std::vector<QAction*> MenuItems(std::initializer_list<QString> path) const {
        std::vector<QAction*> items;
        if (QAction* menu = MenuItem(path); menu && menu->menu())
            for (QAction* item : menu->menu()->actions())
                if (!item->isSeparator())
                    items.push_back(item);
        return items;
    }

    // The toolbar's context menu and its item with this text.
    QMenu* ToolBarMenu() const { return Window_.findChild<QMenu*>(QStringLiteral("PopupMenu1")); }
    QAction* ToolBarMenuItem(const QString& text) const {
        if (QMenu* menu = ToolBarMenu())
            for (QAction* item : menu->actions())
                if (Plain(item->text()) == text)
                    return item;
        ADD_FAILURE() << "no item " << text.toStdString() << " in the toolbar's menu";
        return nullptr;
    }

    QToolBar* ToolBar() const { return Window_.findChild<QToolBar*>(QStringLiteral("ToolBar")); }

    // A button of the toolbar by its tooltip or its object name (the name the settings file keeps
    // the layout by), also one the user has taken off the toolbar. For a palette button this is its
    // place on the toolbar; PaletteButton gives the button itself.
    QAction* ToolButton(const QString& tipOrName) const {
        const auto matches = [&](const QAction* action) {
            return !action->isSeparator() && (action->toolTip() == tipOrName || action->objectName() == tipOrName);
        };
        if (QToolBar* bar = ToolBar())
            for (QAction* action : bar->actions())
                if (matches(action))
                    return action;
        // Off the toolbar a button is still the window's action, in none of the menus.
        for (QAction* action : Window_.findChildren<QAction*>())
            if (matches(action) && !InAMenu(*action))
                return action;
        ADD_FAILURE() << "no toolbar button " << tipOrName.toStdString();
        return nullptr;
    }
    // The widget a toolbar button is drawn as.
    QToolButton* ToolButtonWidget(const QString& tipOrName) const {
        QAction* action = ToolButton(tipOrName);
        return action ? qobject_cast<QToolButton*>(ToolBar()->widgetForAction(action)) : nullptr;
    }

    // The palette's buttons: 0 is "Нет", 1..8 the colours. A button taken off the toolbar is still
    // its place's widget, hidden.
    QToolButton* PaletteButton(int tag) const {
        const QString name = tag == 0 ? QStringLiteral("ColorOffBtnPlace") : QStringLiteral("ColorBtn%1Place").arg(tag);
        auto* place = Window_.findChild<QWidgetAction*>(name);
        auto* button = place ? qobject_cast<QToolButton*>(place->defaultWidget()) : nullptr;
        if (!button)
            ADD_FAILURE() << "no palette button " << tag;
        return button;
    }

    // The eight colour buttons of the palette, 1 to 8.
    std::vector<QToolButton*> ColourButtons() const {
        std::vector<QToolButton*> buttons;
        for (int tag = 1; tag <= 8; ++tag)
            buttons.push_back(PaletteButton(tag));
        return buttons;
    }

    // The board: the grid widget, the interior of a grid cell and that of a board cell (the
    // board's cells start after the clues' depth of columns and rows).
    TDrawGrid& Grid() const {
        auto* grid = Window_.findChild<TDrawGrid*>(QStringLiteral("DrawGrid1"));
        if (!grid)
            grid = Window_.findChild<TDrawGrid*>();
        EXPECT_NE(grid, nullptr) << "the window has no grid";
        return *grid;
    }
    QWidget* GridView() const { return Grid().viewport(); }
    QRect GridCellRect(int col, int row) const { return Grid().CellRect(col, row); }
    QRect BoardCellRect(int x, int y, int clueDepth) const { return Grid().CellRect(x + clueDepth, y + clueDepth); }

    // The status line's panels, 0 to 3, left to right.
    QLabel* StatusPanel(int i) const {
        auto* panel = Window_.statusBar()->findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i));
        if (!panel)
            ADD_FAILURE() << "no status panel " << i;
        return panel;
    }
    std::vector<QLabel*> StatusPanels() const {
        std::vector<QLabel*> panels;
        for (int i = 0; i < 4; ++i)
            panels.push_back(StatusPanel(i));
        return panels;
    }
    QString StatusText(int i) const {
        QLabel* panel = StatusPanel(i);
        return panel ? panel->text() : QString();
    }

    QString Caption() const { return Window_.windowTitle(); }

    // The play clock, which counts the seconds on the status line.
    QTimer* Clock() const { return Window_.findChild<QTimer*>(QStringLiteral("Timer1")); }

private:
    static bool InAMenu(const QAction& action) {
        for (const QObject* user : action.associatedObjects())
            if (qobject_cast<const QMenu*>(user))
                return true;
        return false;
    }

    // A menu text without its accelerator marks.
    static QString Plain(QString text) {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
        return text;
    }

    QMainWindow& Window_;
};

inline WindowView ViewOf(QMainWindow& window) { return WindowView(window); }

} // namespace cross::test
