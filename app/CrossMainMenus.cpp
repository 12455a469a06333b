// The main window's menus, toolbar and status bar.

#include "CrossMainForm.h"

#include "Difficulty.h"
#include "ToolBarIcons.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace cross {

namespace {

QAction* NewAction(QObject* parent, const char* name, const QString& text) {
    auto* action = new QAction(text, parent);
    action->setObjectName(QLatin1String(name));
    return action;
}

QAction* NewCheckAction(QObject* parent, const char* name, const QString& text, bool checked) {
    QAction* action = NewAction(parent, name, text);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace

QAction* TCrossMainForm::Wire(QAction* action, void (TCrossMainForm::*handler)()) {
    connect(action, &QAction::triggered, this, [this, action, handler](bool checked) {
        // A handler inverts its own check mark, as when it is called from code; undo Qt's toggle.
        if (action->isCheckable() && !action->actionGroup()) {
            const QSignalBlocker blocker(action);
            action->setChecked(!checked);
        }
        Guard([this, handler] { (this->*handler)(); });
        SyncSwitchChecks();
    });
    return action;
}

void TCrossMainForm::CreateMenus() {
    QMenuBar* bar = menuBar();

    QMenu* system = bar->addMenu(QStringLiteral("Система"));
    system->setObjectName(QStringLiteral("SystemMenu"));
    SettingsItem = Wire(NewAction(this, "N20", QStringLiteral("Параметры")), &TCrossMainForm::SettingsItemClick);
    system->addAction(SettingsItem);
    system->addSeparator();
    FtpSendItem = Wire(NewAction(this, "FtpSendItem", QStringLiteral("Отправить на сервер")), &TCrossMainForm::FtpSendClick);
    FtpSendItem->setIcon(MakeToolIcon(ToolIcon::Send, style()));
    system->addAction(FtpSendItem);
    FtpGetItem = Wire(NewAction(this, "FtpGetItem", QStringLiteral("Получить с сервера")), &TCrossMainForm::FtpGetItemClick);
    FtpGetItem->setIcon(MakeToolIcon(ToolIcon::Receive, style()));
    system->addAction(FtpGetItem);
    system->addSeparator();
    PrintItem = Wire(NewAction(this, "PrintItem", QStringLiteral("Печать")), &TCrossMainForm::PrintItemClick);
    PrintItem->setIcon(MakeToolIcon(ToolIcon::Print, style()));
    PrintItem->setShortcuts(QKeySequence::Print);
    system->addAction(PrintItem);
    system->addSeparator();
    ExitItem = Wire(NewAction(this, "ExitItem", QStringLiteral("Выход")), &TCrossMainForm::ExitItemClick);
    // The desktop's key to quit (Ctrl+Q where the desktop names none), and the game's own Alt+X.
    QList<QKeySequence> quit = QKeySequence::keyBindings(QKeySequence::Quit);
    if (quit.isEmpty())
        quit << QKeySequence(Qt::CTRL | Qt::Key_Q);
    ExitItem->setShortcuts(quit << QKeySequence(Qt::ALT | Qt::Key_X));
    system->addAction(ExitItem);

    QMenu* view = bar->addMenu(QStringLiteral("Вид"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    KindGroup_ = new QActionGroup(this);
    KindGroup_->setExclusive(true);
    SimpleCross = Wire(NewCheckAction(this, "SimpleCross", QStringLiteral("Обычная игра"), true),
                       &TCrossMainForm::SimpleCrossClick);
    ColoredCross = Wire(NewCheckAction(this, "ColoredCross", QStringLiteral("Цветной кросворд"), false),
                        &TCrossMainForm::ColoredCrossClick);
    KindGroup_->addAction(SimpleCross);
    KindGroup_->addAction(ColoredCross);
    view->addAction(SimpleCross);
    view->addAction(ColoredCross);
    view->addSeparator();
    FlatBtnItem = Wire(NewCheckAction(this, "FlatBtnItem", QStringLiteral("Всплывающие кнопки"), true),
                       &TCrossMainForm::FlatBtnItemClick);
    view->addAction(FlatBtnItem);
    ToolBarItem = Wire(NewCheckAction(this, "TollBarItem", QStringLiteral("Панель инструментов"), true),
                       &TCrossMainForm::ToolBarItemClick);
    view->addAction(ToolBarItem);
    MIDISound = Wire(NewCheckAction(this, "MIDISound", QStringLiteral("Фоновый звук"), false),
                     &TCrossMainForm::MIDISoundClick);
    view->addAction(MIDISound);
    view->addSeparator();
    DragPaintItem = Wire(NewCheckAction(this, "DragPaintItem", QStringLiteral("Рисовать протягиванием"),
                                        Switches_.DragPaint),
                         &TCrossMainForm::DragPaintItemClick);
    view->addAction(DragPaintItem);
    FitWindowItem = Wire(NewCheckAction(this, "FitWindowItem", QStringLiteral("Подгонять окно под кроссворд"),
                                        Switches_.FitWindow), &TCrossMainForm::FitWindowItemClick);
    CluesByBoardItem = Wire(NewCheckAction(this, "CluesByBoardItem", QStringLiteral("Подсказки у поля"),
                                           Switches_.CluesByBoard), &TCrossMainForm::CluesByBoardItemClick);
    MarkFinishedItem = Wire(NewCheckAction(this, "MarkFinishedItem", QStringLiteral("Отмечать выполненные строки"),
                                           Switches_.MarkFinishedLines), &TCrossMainForm::MarkFinishedItemClick);
    view->addActions({FitWindowItem, CluesByBoardItem, MarkFinishedItem});
    view->addSeparator();
    // Ctrl++ is typed with Shift on most keyboards; Ctrl+= is the same key without it.
    ZoomInItem = Wire(NewAction(this, "ZoomInItem", QStringLiteral("Крупнее")), &TCrossMainForm::ZoomInItemClick);
    ZoomInItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ZoomOutItem = Wire(NewAction(this, "ZoomOutItem", QStringLiteral("Мельче")), &TCrossMainForm::ZoomOutItemClick);
    ZoomOutItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    ZoomNormalItem = Wire(NewAction(this, "ZoomNormalItem", QStringLiteral("Обычный размер")),
                          &TCrossMainForm::ZoomNormalItemClick);
    ZoomNormalItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    ZoomToWindowItem = Wire(NewCheckAction(this, "ZoomToWindowItem", QStringLiteral("Масштаб по окну"),
                                           Switches_.ZoomToWindow), &TCrossMainForm::ZoomToWindowItemClick);
    view->addActions({ZoomInItem, ZoomOutItem, ZoomNormalItem, ZoomToWindowItem});
    view->addSeparator();
    CustomToolBarItem = Wire(NewAction(this, "CustomToolBarItem", QStringLiteral("Настройка панели инструментов")),
                             &TCrossMainForm::CustomToolBarLocalItemClick);
    view->addAction(CustomToolBarItem);

    QMenu* game = bar->addMenu(QStringLiteral("Игра"));
    game->setObjectName(QStringLiteral("GameMenu"));
    NewGame = Wire(NewAction(this, "NewGame", QStringLiteral("Новая игра")), &TCrossMainForm::NewGameClick);
    NewGame->setIcon(MakeToolIcon(ToolIcon::NewGame, style()));
    NewGame->setShortcuts(QKeySequence::New);
    game->addAction(NewGame);
    RandomPuzzleItem = Wire(NewAction(this, "RandomPuzzleItem", QStringLiteral("Случайный кроссворд…")),
                            &TCrossMainForm::RandomPuzzleItemClick);
    game->addAction(RandomPuzzleItem);
    game->addSeparator();
    UndoItem = Wire(NewAction(this, "UndoItem", QStringLiteral("Отменить")), &TCrossMainForm::UndoBtnClick);
    UndoItem->setIcon(MakeToolIcon(ToolIcon::Undo, style()));
    UndoItem->setShortcuts(QKeySequence::Undo);
    game->addAction(UndoItem);
    RedoItem = Wire(NewAction(this, "RedoItem", QStringLiteral("Востановить")), &TCrossMainForm::RedoBtnClick);
    RedoItem->setIcon(MakeToolIcon(ToolIcon::Redo, style()));
    RedoItem->setShortcuts(QKeySequence::Redo);
    game->addAction(RedoItem);
    HintItem = Wire(NewAction(this, "HintItem", QStringLiteral("Подсказка")), &TCrossMainForm::HintItemClick);
    HintItem->setShortcut(QKeySequence(Qt::Key_H));
    game->addAction(HintItem);
    game->addSeparator();
    BackToGame = Wire(NewAction(this, "BackToGame", QStringLiteral("Возврат в игру")), &TCrossMainForm::EditItemClick);
    game->addAction(BackToGame);
    game->addSeparator();
    OpenCurGameItem = NewAction(this, "OpenCurGameItem", QStringLiteral("Открыть"));
    OpenCurGameItem->setIcon(MakeToolIcon(ToolIcon::Open, style()));
    OpenCurGameItem->setShortcuts(QKeySequence::Open);
    game->addAction(OpenCurGameItem);
    SaveCurGameItem = NewAction(this, "SaveCurGameItem", QStringLiteral("Сохранить текущую"));
    SaveCurGameItem->setIcon(MakeToolIcon(ToolIcon::Save, style()));
    game->addAction(SaveCurGameItem);

    QMenu* editor = bar->addMenu(QStringLiteral("Редактор"));
    editor->setObjectName(QStringLiteral("EditorMenu"));
    EditItem = Wire(NewCheckAction(this, "EditItem", QStringLiteral("Редактор"), false), &TCrossMainForm::EditItemClick);
    editor->addAction(EditItem);
    editor->addSeparator();
    NewPictureItem = Wire(NewAction(this, "NewPictureItem", QStringLiteral("Новый рисунок…")),
                          &TCrossMainForm::NewPictureItemClick);
    editor->addAction(NewPictureItem);
    SaveItem = NewAction(this, "SaveItem", QStringLiteral("Сохранить"));
    SaveItem->setIcon(MakeToolIcon(ToolIcon::Save, style()));
    editor->addAction(SaveItem);
    LoadItem = NewAction(this, "LoadItem", QStringLiteral("Загрузить"));
    LoadItem->setIcon(MakeToolIcon(ToolIcon::Open, style()));
    editor->addAction(LoadItem);
    InverItem = Wire(NewAction(this, "InverItem", QStringLiteral("Инверсия")), &TCrossMainForm::InverItemClick);
    editor->addAction(InverItem);
    editor->addSeparator();
    QMenu* exportMenu = editor->addMenu(QStringLiteral("Экспорт/Импорт"));
    exportMenu->setObjectName(QStringLiteral("EksportMenu"));
    EksportItems = exportMenu->menuAction();
    EksportItems->setObjectName(QStringLiteral("EksportItems"));
    ExportItem = Wire(NewAction(this, "N15", QStringLiteral("Экспорт в...")), &TCrossMainForm::ExportItemClick);
    exportMenu->addAction(ExportItem);
    ImportItem = Wire(NewAction(this, "N16", QStringLiteral("Импорт из...")), &TCrossMainForm::ImportItemClick);
    exportMenu->addAction(ImportItem);
    exportMenu->addSeparator();
    GroupConvItem = NewAction(this, "N18", QStringLiteral("Групповые операции"));
    exportMenu->addAction(GroupConvItem);
    editor->addSeparator();
    GamePropItems = Wire(NewAction(this, "GamePropItems", QStringLiteral("Свойства")), &TCrossMainForm::GamePropItemsClick);
    GamePropItems->setIcon(MakeToolIcon(ToolIcon::Properties, style()));
    editor->addAction(GamePropItems);
    editor->addSeparator();
    CheckCrossItem = Wire(NewAction(this, "CheckCrossItem", QStringLiteral("Проверить кроссворд")),
                          &TCrossMainForm::CheckCrossItemClick);
    editor->addAction(CheckCrossItem);

    QMenu* help = bar->addMenu(QStringLiteral("Помощь"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    AboutItem = Wire(NewAction(this, "AboutItem", QStringLiteral("Об авторе")), &TCrossMainForm::AboutItemClick);
    AboutItem->setIcon(MakeToolIcon(ToolIcon::About, style()));
    help->addAction(AboutItem);
    CrossRulesItem = Wire(NewAction(this, "CrossRulesItem", QStringLiteral("Правила заполнения")),
                          &TCrossMainForm::CrossRulesItemClick);
    CrossRulesItem->setIcon(MakeToolIcon(ToolIcon::Rules, style()));
    help->addAction(CrossRulesItem);

    ToolBarMenu = new QMenu(this);
    ToolBarMenu->setObjectName(QStringLiteral("PopupMenu1"));
    FlatBtnLocalItem = Wire(NewCheckAction(this, "FlatBtnLocalItem", QStringLiteral("Всплывающие кнопки"), true),
                            &TCrossMainForm::FlatBtnItemClick);
    ToolBarMenu->addAction(FlatBtnLocalItem);
    ToolBarLocalItem = Wire(NewCheckAction(this, "ToolBarLocalItem", QStringLiteral("Панель инструментов"), true),
                            &TCrossMainForm::ToolBarItemClick);
    ToolBarMenu->addAction(ToolBarLocalItem);
    ToolBarMenu->addSeparator();
    CustomToolBarLocalItem = Wire(NewAction(this, "CustomToolBarLocalItem", QStringLiteral("Настройка панели")),
                                  &TCrossMainForm::CustomToolBarLocalItemClick);
    ToolBarMenu->addAction(CustomToolBarLocalItem);
}

void TCrossMainForm::CreateToolBar() {
    ToolBar = new QToolBar(QStringLiteral("Панель инструментов"), this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(true);
    ToolBar->setIconSize(QSize(16, 16));
    ToolBar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ToolBar, &QToolBar::customContextMenuRequested, this,
            [this](const QPoint& pos) { ToolBarMenu->popup(ToolBar->mapToGlobal(pos)); });
    addToolBar(Qt::TopToolBarArea, ToolBar);
    // The window's own context menu would list the toolbar a second time.
    setContextMenuPolicy(Qt::NoContextMenu);

    auto addButton = [this](const QString& section, const char* name, const QString& hint, ToolIcon icon,
                            void (TCrossMainForm::*handler)()) {
        QAction* action = NewAction(this, name, hint);
        action->setToolTip(hint);
        action->setIcon(MakeToolIcon(icon, style()));
        if (handler)
            Wire(action, handler);
        ToolBar->addAction(action);
        if (auto* button = qobject_cast<QToolButton*>(ToolBar->widgetForAction(action))) {
            button->setFixedSize(24, 23);
            button->setAutoRaise(true);
        }
        ToolBarButtons_.emplace_back(section, action);
        return action;
    };

    const QString game = QStringLiteral("Игра");
    const QString printer = QStringLiteral("Принтер");
    const QString editor = QStringLiteral("Редактор");
    const QString palette = QStringLiteral("Палитра");
    const QString rules = QStringLiteral("Правила");

    // The object names are what the settings file stores the toolbar's layout by: they stay as the
    // files written so far have them, also where a member's name now says what the button does.
    NewGameBtn = addButton(game, "NewGameBtn", QStringLiteral("Новая игра"), ToolIcon::NewGame, &TCrossMainForm::NewGameClick);
    OpenCurGBtn = addButton(game, "SaveCurGBtn", QStringLiteral("Открыть текущую игру"), ToolIcon::Open, nullptr);
    OpenGameBtn = addButton(editor, "OpenGameBtn", QStringLiteral("Открыть игру"), ToolIcon::Open, nullptr);
    SaveCurGBtn = addButton(game, "LoadCurGBtn", QStringLiteral("Сохранёнить текущую игру"), ToolIcon::Save, nullptr);
    SaveGameBtn = addButton(editor, "SaveGameBtn", QStringLiteral("Сохранить игру"), ToolIcon::Save, nullptr);
    PrintBtn = addButton(printer, "SpeedItem3", QStringLiteral("Печатать"), ToolIcon::Print,
                           &TCrossMainForm::PrintItemClick);
    GamePropBtn = addButton(game, "GamePropBtn", QStringLiteral("Параметры игры"), ToolIcon::Properties,
                            &TCrossMainForm::GamePropItemsClick);
    UndoBtn = addButton(editor, "UndoBtn", QStringLiteral("Отменить"), ToolIcon::Undo, &TCrossMainForm::UndoBtnClick);
    RedoBtn = addButton(editor, "RedoBtn", QStringLiteral("Востановить"), ToolIcon::Redo, &TCrossMainForm::RedoBtnClick);
    CloseGameBtn = addButton(game, "CloseGameBtn", QStringLiteral("Закончить игру"), ToolIcon::Close,
                             &TCrossMainForm::ExitItemClick);

    // The palette: one radio group, "Нет" pressed at start.
    PaletteGroup_ = new QButtonGroup(this);
    PaletteGroup_->setExclusive(true);
    connect(PaletteGroup_, &QButtonGroup::idClicked, this, [this](int tag) { Guard([=, this] { ColorBtnClick(tag); }); });
    auto addPaletteButton = [this, &palette](int tag, const char* name, const QString& hint, const QString& face) {
        auto* button = new QToolButton(ToolBar);
        button->setObjectName(QLatin1String(name));
        button->setText(face);
        button->setToolTip(hint);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setFixedSize(24, 23);
        button->setProperty("Tag", tag);
        PaletteGroup_->addButton(button, tag);
        QAction* place = ToolBar->addWidget(button);
        place->setObjectName(QLatin1String(name) + QStringLiteral("Place"));
        place->setText(hint);
        PaletteActions_[static_cast<std::size_t>(tag)] = place;
        ToolBarButtons_.emplace_back(palette, place);
        return button;
    };
    ColorOffBtn = addPaletteButton(0, "ColorOffBtn", QStringLiteral("Нет цвета по умолчанию"), QStringLiteral("Нет"));
    ColorOffBtn->setFixedWidth(32);
    ColorOffBtn->setChecked(true);
    static const char* const colourNames[8] = {"ColorBtn1", "ColorBtn2", "ColorBtn3", "ColorBtn4",
                                               "ColorBtn5", "ColorBtn6", "ColorBtn7", "ColorBtn8"};
    for (int tag = 1; tag <= 8; ++tag) {
        // A filled square in the palette colour; the glyph comes from a font that has it.
        QToolButton* button = addPaletteButton(tag, colourNames[tag - 1], QStringLiteral("Цвет № %1").arg(tag),
                                               QString(QChar(0x25A0)));
        QFont font(QStringLiteral("DejaVu Sans"), 12);
        button->setFont(font);
        ColorBtns[static_cast<std::size_t>(tag - 1)] = button;
    }

    FtpSend = addButton(editor, "FtpSend", QStringLiteral("Отправить на игровой сервер"), ToolIcon::Send,
                        &TCrossMainForm::FtpSendClick);
    RulesBtn = addButton(rules, "SpeedItem2", QStringLiteral("Правила игры"), ToolIcon::Rules,
                           &TCrossMainForm::CrossRulesItemClick);
    AboutBtn = addButton(rules, "SpeedItem1", QStringLiteral("Об авторе"), ToolIcon::About,
                           &TCrossMainForm::AboutItemClick);
}

void TCrossMainForm::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    const int widths[4] = {150, 55, 85, 50};
    // The longest text each fixed panel shows: a panel is widened where the system font needs it.
    // The hardest difficulty has the longest word.
    const QString longest[3] = {QStringLiteral("X - 500  Y - 500"), QStringLiteral("Изменён"),
                                QString::fromUtf8(DifficultyWords.back())};
    for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i + 1 < StatusPanels.size()) {
            const int needed = panel->fontMetrics().horizontalAdvance(longest[i]) + 2 * panel->frameWidth() + 8;
            panel->setFixedWidth(std::max(widths[i], needed));
            bar->addWidget(panel);
        } else {
            // The last panel holds the puzzle's name: it takes the rest of the bar.
            panel->setMinimumWidth(widths[i]);
            bar->addWidget(panel, 1);
        }
        StatusPanels[i] = panel;
    }
}

} // namespace cross
