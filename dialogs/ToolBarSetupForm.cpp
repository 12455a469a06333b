#include "ToolBarSetupForm.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace cross {

namespace {

constexpr int kActionRole = Qt::UserRole + 1;

QAction* ActionOf(const QListWidgetItem* item) {
    return item ? static_cast<QAction*>(item->data(kActionRole).value<void*>()) : nullptr;
}

QString ButtonText(const QAction* action) {
    QString text = action->toolTip().isEmpty() ? action->text() : action->toolTip();
    return text.remove(QLatin1Char('&'));
}

} // namespace

TToolBarSetupForm::TToolBarSetupForm(QWidget& owner, TToolBarButtons toolBar)
    : QWidget(&owner, Qt::Tool), Buttons_(std::move(toolBar)) {
    setObjectName(QStringLiteral("ToolBarSetupForm"));
    setWindowTitle(QStringLiteral("Настройка панели инструментов"));

    SectionList = new QListWidget(this);
    SectionList->setObjectName(QStringLiteral("SectionList"));
    const auto& allButtons = Buttons_.Sections;
    for (const char* section : {"Игра", "Принтер", "Редактор", "Палитра", "Правила"}) {
        const QString name = QString::fromUtf8(section);
        if (std::any_of(allButtons.begin(), allButtons.end(), [&](const auto& button) { return button.first == name; }))
            SectionList->addItem(name);
    }
    ButtonList = new QListWidget(this);
    ButtonList->setObjectName(QStringLiteral("ButtonList"));
    OrderList = new QListWidget(this);
    OrderList->setObjectName(QStringLiteral("OrderList"));
    for (QListWidget* list : {SectionList, ButtonList, OrderList}) {
        list->setMinimumWidth(list == SectionList ? 110 : 230);
        list->setIconSize(QSize(16, 16));
    }

    UpBtn = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QStringLiteral("Выше"), this);
    UpBtn->setObjectName(QStringLiteral("UpBtn"));
    DownBtn = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QStringLiteral("Ниже"), this);
    DownBtn->setObjectName(QStringLiteral("DownBtn"));
    DefaultBtn = new QPushButton(QStringLiteral("Как было"), this);
    DefaultBtn->setObjectName(QStringLiteral("DefaultBtn"));
    DefaultBtn->setToolTip(QStringLiteral("Все кнопки в первоначальном порядке"));
    CloseBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Закрыть"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Разделы:"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Кнопки раздела:"), this), 0, 1);
    lists->addWidget(new QLabel(QStringLiteral("Кнопки на панели:"), this), 0, 2);
    lists->addWidget(SectionList, 1, 0);
    lists->addWidget(ButtonList, 1, 1);
    lists->addWidget(OrderList, 1, 2);
    auto* moves = new QVBoxLayout;
    moves->addWidget(UpBtn);
    moves->addWidget(DownBtn);
    moves->addStretch(1);
    lists->addLayout(moves, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DefaultBtn);
    buttons->addStretch(1);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);

    connect(SectionList, &QListWidget::currentRowChanged, this, &TToolBarSetupForm::SectionListClick);
    connect(ButtonList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!Filling_)
            SetButtonShown(ActionOf(item), item->checkState() == Qt::Checked);
    });
    connect(UpBtn, &QPushButton::clicked, this, [this] { MoveChosen(-1); });
    connect(DownBtn, &QPushButton::clicked, this, [this] { MoveChosen(+1); });
    connect(DefaultBtn, &QPushButton::clicked, this, &TToolBarSetupForm::DefaultBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);

    FillOrder(nullptr);
    SectionList->setCurrentRow(0);
}

void TToolBarSetupForm::SectionListClick(int) { FillButtons(); }

void TToolBarSetupForm::FillButtons() {
    Filling_ = true;
    ButtonList->clear();
    const QListWidgetItem* section = SectionList->currentItem();
    const std::vector<QAction*> layout = Buttons_.Shown();
    for (const auto& [name, action] : Buttons_.Sections) {
        if (!section || name != section->text())
            continue;
        auto* item = new QListWidgetItem(action->icon(), ButtonText(action), ButtonList);
        item->setData(kActionRole, QVariant::fromValue<void*>(action));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(std::count(layout.begin(), layout.end(), action) ? Qt::Checked : Qt::Unchecked);
    }
    Filling_ = false;
}

void TToolBarSetupForm::FillOrder(QAction* chosen) {
    OrderList->clear();
    for (QAction* action : Buttons_.Shown()) {
        auto* item = new QListWidgetItem(action->icon(), ButtonText(action), OrderList);
        item->setData(kActionRole, QVariant::fromValue<void*>(action));
        if (action == chosen)
            OrderList->setCurrentItem(item);
    }
}

void TToolBarSetupForm::Apply(const std::vector<QAction*>& layout, QAction* chosen) {
    emit LayoutChosen(layout);
    FillOrder(chosen);
    FillButtons();
}

void TToolBarSetupForm::SetButtonShown(QAction* button, bool shown) {
    if (!button)
        return;
    std::vector<QAction*> layout = Buttons_.Shown();
    const auto present = std::find(layout.begin(), layout.end(), button);
    if (!shown) {
        if (present != layout.end())
            layout.erase(present);
        Apply(layout, nullptr);
        return;
    }
    if (present != layout.end())
        return;
    // Back where it stood at first: after the nearest button before it that is on the toolbar.
    const std::vector<QAction*>& original = Buttons_.Default;
    auto place = layout.begin();
    for (auto before = std::find(original.begin(), original.end(), button); before != original.begin();) {
        --before;
        if (auto found = std::find(layout.begin(), layout.end(), *before); found != layout.end()) {
            place = found + 1;
            break;
        }
    }
    layout.insert(place, button);
    Apply(layout, button);
}

void TToolBarSetupForm::MoveChosen(int step) {
    QAction* chosen = ActionOf(OrderList->currentItem());
    std::vector<QAction*> layout = Buttons_.Shown();
    const auto at = std::find(layout.begin(), layout.end(), chosen);
    if (!chosen || at == layout.end())
        return;
    const auto index = at - layout.begin();
    const auto target = index + step;
    if (target < 0 || target >= static_cast<std::ptrdiff_t>(layout.size()))
        return;
    std::swap(layout[std::size_t(index)], layout[std::size_t(target)]);
    Apply(layout, chosen);
}

void TToolBarSetupForm::DefaultBtnClick() { Apply(Buttons_.Default, nullptr); }

} // namespace cross
