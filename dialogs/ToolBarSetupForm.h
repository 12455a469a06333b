#pragma once
// "Настройка панели инструментов": a non-modal window over the main window's toolbar. It lists the
// toolbar's sections and their buttons; a ticked button is on the toolbar, and the buttons on the
// toolbar can be put in another order. Every change shows on the toolbar at once.

#include <QString>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace cross {

// The toolbar as the window keeps it.
struct TToolBarButtons {
    std::vector<std::pair<QString, QAction*>> Sections; // every button with its section, in default order
    std::vector<QAction*> Default;                      // the buttons of a toolbar as it was at first
    std::function<std::vector<QAction*>()> Shown;       // the buttons on the toolbar now, in order
};

class TToolBarSetupForm : public QWidget {
    Q_OBJECT
public:
    // A tool window over owner; every change is asked for through LayoutChosen.
    TToolBarSetupForm(QWidget& owner, TToolBarButtons toolBar);

    QListWidget* SectionList = nullptr; // "Игра", "Принтер", "Редактор", "Палитра", "Правила"
    QListWidget* ButtonList = nullptr;  // the buttons of the chosen section; ticked = on the toolbar
    QListWidget* OrderList = nullptr;   // the toolbar's buttons in their order
    QPushButton* UpBtn = nullptr;
    QPushButton* DownBtn = nullptr;
    QPushButton* DefaultBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

    // A section chosen in SectionList: ButtonList shows its buttons.
    void SectionListClick(int row);
    // Puts the button on the toolbar or takes it off.
    void SetButtonShown(QAction* button, bool shown);
    // Moves the chosen button of OrderList one place towards the start (-1) or the end (+1).
    void MoveChosen(int step);
    void DefaultBtnClick();

signals:
    // The toolbar is to show exactly these buttons, in this order.
    void LayoutChosen(const std::vector<QAction*>& layout);

private:
    void FillButtons();
    void FillOrder(QAction* chosen);
    void Apply(const std::vector<QAction*>& layout, QAction* chosen);

    TToolBarButtons Buttons_;
    bool Filling_ = false;
};

} // namespace cross
