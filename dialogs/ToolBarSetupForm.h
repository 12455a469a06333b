#pragma once
// "Настройка панели инструментов": a non-modal window over the main window's toolbar. It lists the
// toolbar's sections and their buttons; a ticked button is on the toolbar, and the buttons on the
// toolbar can be put in another order. Every change shows on the toolbar at once.

#include <QWidget>

#include <vector>

class QAction;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace cross {

class TCrossMainForm;

class TToolBarSetupForm : public QWidget {
    Q_OBJECT
public:
    explicit TToolBarSetupForm(TCrossMainForm& owner);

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

private:
    void FillButtons();
    void FillOrder(QAction* chosen);
    void Apply(const std::vector<QAction*>& layout, QAction* chosen);

    TCrossMainForm& Owner_;
    bool Filling_ = false;
};

} // namespace cross
