#include "CrossOptForm.h"

#include "ColourBox.h"
#include "CrossSettingsFile.h"
#include "Difficulty.h"
#include "FormPlacement.h"
#include "GameSession.h"
#include "WholeSpinBox.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace cross {

TCrossOptForm::TCrossOptForm(const TPuzzleState& state, TDialogContext context,
                             std::function<void(const TPuzzleProperties&)> apply, QWidget* parent)
    : QDialog(parent), State_(state), Context_(std::move(context)), Apply_(std::move(apply)) {
    setObjectName(QStringLiteral("CrossOptForm"));
    setWindowTitle(QStringLiteral("Параметры"));
    // A fixed dialog frame: no resizing, no help or size buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    TuneDialog.Filter = QStringLiteral("MIDI файлы (*.mid *.midi *.rmi)");
    TuneDialog.DefaultExt = QStringLiteral("mid");
    CreateControls();
    FormCreate();
    RestoreStorage();
}

void TCrossOptForm::CreateControls() {
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetFixedSize);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(Pages);

    auto labelled = [](QFormLayout* form, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        form->addRow(label, field);
    };

    // --- "Общие" ---
    GeneralPage = new QWidget;
    GeneralPage->setObjectName(QStringLiteral("GeneralPage"));
    auto* general = new QGridLayout(GeneralPage);
    auto* sizeGroup = new QGroupBox(QStringLiteral("Размер сетки"));
    auto* sizeForm = new QFormLayout(sizeGroup);
    SizeX = new TWholeSpinBox;
    SizeX->setObjectName(QStringLiteral("SizeX"));
    SizeX->SetBounds(2, 500);
    SizeY = new TWholeSpinBox;
    SizeY->setObjectName(QStringLiteral("SizeY"));
    SizeY->SetBounds(2, 500);
    labelled(sizeForm, QStringLiteral("по горизонтале"), SizeX);
    labelled(sizeForm, QStringLiteral("по вертикале"), SizeY);
    general->addWidget(sizeGroup, 0, 0);

    Difficult = new QGroupBox(QStringLiteral("Сложность"));
    Difficult->setObjectName(QStringLiteral("Difficult"));
    auto* difficultLayout = new QVBoxLayout(Difficult);
    DifficultItems = new QButtonGroup(this);
    for (int i = 0; i < DifficultyCount; ++i) {
        auto* item = new QRadioButton(QString::fromUtf8(DifficultyWords[std::size_t(i)]));
        DifficultItems->addButton(item, i);
        difficultLayout->addWidget(item);
    }
    RateBtn = new QPushButton(QStringLiteral("Оценить"));
    RateBtn->setObjectName(QStringLiteral("RateBtn"));
    RateBtn->setToolTip(QStringLiteral("Сложность по решению рисунка"));
    difficultLayout->addWidget(RateBtn);
    general->addWidget(Difficult, 0, 1);

    auto* namesForm = new QFormLayout;
    GameAutor = new QLineEdit;
    GameAutor->setObjectName(QStringLiteral("GameAutor"));
    GameName = new QLineEdit;
    GameName->setObjectName(QStringLiteral("GameName"));
    labelled(namesForm, QStringLiteral("Автор"), GameAutor);
    labelled(namesForm, QStringLiteral("Название"), GameName);
    general->addLayout(namesForm, 1, 0, 1, 2);
    general->setRowStretch(2, 1);
    Pages->addTab(GeneralPage, QStringLiteral("Общие"));

    // --- "Отображение" ---
    DisplayPage = new QWidget;
    DisplayPage->setObjectName(QStringLiteral("DisplayPage"));
    auto* display = new QGridLayout(DisplayPage);
    auto* fontForm = new QFormLayout;
    FontBox = new QFontComboBox;
    FontBox->setObjectName(QStringLiteral("FontComboBox1"));
    FontBox->setEditable(false); // a list of the installed fonts, nothing typed
    FontSize = new TWholeSpinBox;
    FontSize->setObjectName(QStringLiteral("FontSize"));
    GridSize = new TWholeSpinBox;
    GridSize->setObjectName(QStringLiteral("GridSize"));
    labelled(fontForm, QStringLiteral("Шрифт"), FontBox);
    labelled(fontForm, QStringLiteral("Размер шрифта"), FontSize);
    labelled(fontForm, QStringLiteral("Размер ячейки"), GridSize);
    MusicBox = new QCheckBox(QStringLiteral("Музыка"));
    MusicBox->setObjectName(QStringLiteral("CheckBox1"));
    fontForm->addRow(MusicBox);
    display->addLayout(fontForm, 0, 0);

    auto* coloursGroup = new QGroupBox(QStringLiteral("Цвета"));
    auto* coloursForm = new QFormLayout(coloursGroup);
    auto colourBox = [&](const char* name, const QString& caption) {
        auto* box = new TColourBox;
        box->setObjectName(QLatin1String(name));
        labelled(coloursForm, caption, box);
        return box;
    };
    BackgroundColor = colourBox("BackgroundColor", QStringLiteral("Фон"));
    UncheckedColor = colourBox("UnchekedColor", QStringLiteral("Непровереная"));
    ChekedColor = colourBox("ChekedColor", QStringLiteral("Отмечаная"));
    EmptyColor = colourBox("EmptyColor", QStringLiteral("Пустая"));
    UnknownColor = colourBox("UnknowColor", QStringLiteral("Неопределено"));
    SplitColor = colourBox("SplitColor", QStringLiteral("Разделитель"));
    NumberColor = colourBox("NumberColor", QStringLiteral("Цифры"));
    display->addWidget(coloursGroup, 0, 1, 2, 1);
    display->setRowStretch(1, 1);
    Pages->addTab(DisplayPage, QStringLiteral("Отображение"));

    // --- "Цветной кросворд" ---
    ColouredPage = new QWidget;
    ColouredPage->setObjectName(QStringLiteral("ColouredPage"));
    auto* coloured = new QVBoxLayout(ColouredPage);
    auto* paletteGroup = new QGroupBox(QStringLiteral("Цвета"));
    auto* paletteGrid = new QGridLayout(paletteGroup);
    for (std::size_t i = 0; i < ColorBoxes.size(); ++i) {
        auto* box = new TColourBox;
        box->setObjectName(QStringLiteral("Color%1").arg(i + 1));
        auto* label = new QLabel(QStringLiteral("Цвет %1").arg(i + 1));
        label->setBuddy(box);
        const int row = int(i % 4);
        const int column = int(i / 4) * 2;
        paletteGrid->addWidget(label, row, column);
        paletteGrid->addWidget(box, row, column + 1);
        ColorBoxes[i] = box;
    }
    coloured->addWidget(paletteGroup);
    coloured->addStretch(1);
    Pages->addTab(ColouredPage, QStringLiteral("Цветной кросворд"));

    // --- "Описание" ---
    DescriptionPage = new QWidget;
    DescriptionPage->setObjectName(QStringLiteral("DescriptionPage"));
    auto* description = new QVBoxLayout(DescriptionPage);
    GameDescription = new QPlainTextEdit;
    GameDescription->setObjectName(QStringLiteral("GameDescription"));
    description->addWidget(GameDescription);
    Pages->addTab(DescriptionPage, QStringLiteral("Описание"));

    // --- buttons ---
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OkBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"));
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancel"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    HelpBtn = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Help"));
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(HelpBtn);
    root->addLayout(buttons);

    connect(OkBtn, &QPushButton::clicked, this, [this] {
        // The OK result comes first: a step that fails still closes the dialog with OK.
        setResult(QDialog::Accepted);
        Context_.Guard([this] { OkBtnClick(); });
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(RateBtn, &QPushButton::clicked, this, [this] { Context_.Guard([this] { RateBtnClick(); }); });
    connect(MusicBox, &QCheckBox::toggled, this, [this](bool) { Context_.Guard([this] { MusicBoxClick(); }); });
}

void TCrossOptForm::FormCreate() {
    const TPuzzleState& state = State_;
    // The size, the font and the names.
    SizeX->setValue(state.BoardWidth());
    SizeY->setValue(state.BoardHeight());
    SelectFont(QString::fromStdString(state.GridFontName));
    FontSize->setValue(state.GridFontSize);
    GameName->setText(QString::fromStdString(state.GameName));
    GameAutor->setText(QString::fromStdString(state.GameAuthor));
    GridSize->setValue(state.CellSize);
    // The colours of the grid and of the cell codes.
    BackgroundColor->SetColour(state.GridColour);
    NumberColor->SetColour(state.NumberColour);
    SplitColor->SetColour(state.SplitColour);
    UncheckedColor->SetColour(state.CellColours[0]);
    ChekedColor->SetColour(state.CellColours[1]);
    EmptyColor->SetColour(state.CellColours[2]);
    UnknownColor->SetColour(state.CellColours[3]);
    for (std::size_t i = 0; i < ColorBoxes.size(); ++i)
        ColorBoxes[i]->SetColour(state.CellColours[i + 4]);
    // The difficulty, the description and the tune.
    if (QAbstractButton* item = DifficultItems->button(state.Difficulty))
        item->setChecked(true);
    GameDescription->setPlainText(QString::fromStdString(state.GameDescription));
    TuneDialog.FileName = QString::fromStdString(state.MusicFile);
    TuneDialog.Folder = TuneDialog.FileName.isEmpty() ? Context_.Home.Dir : QFileInfo(TuneDialog.FileName).absolutePath();
    // "Музыка" tells whether the puzzle has a tune, so that OK keeps the tune it has. Loading the box
    // is not a tick by the user: no file dialog.
    {
        const QSignalBlocker quiet(MusicBox);
        MusicBox->setChecked(!state.MusicFile.empty());
    }
    // Only the editor changes the puzzle itself; the palette only in a coloured puzzle.
    const bool editor = state.Editor;
    for (QWidget* control : std::initializer_list<QWidget*>{SizeX, SizeY, Difficult, RateBtn, GameAutor, GameName, GameDescription, MusicBox})
        control->setEnabled(editor);
    for (TColourBox* box : ColorBoxes)
        box->setEnabled(editor && state.Coloured);
}

void TCrossOptForm::SelectFont(const QString& name) {
    int index = FontBox->findText(name, Qt::MatchFixedString);
    if (index < 0 && !name.isEmpty()) {
        // The puzzle's font stays its font unless the user picks another: a name that no installed
        // font answers to (or only a metric twin such as "Arial" does) is offered under its own
        // name, so that OK writes it back unchanged.
        FontBox->insertItem(0, name);
        index = 0;
    }
    FontBox->setCurrentIndex(index);
}

int TCrossOptForm::DifficultIndex() const { return DifficultItems->checkedId(); }

QString TCrossOptForm::ChosenFontName() const {
    return FontBox->currentIndex() < 0 ? QString() : FontBox->currentText();
}

void TCrossOptForm::RateBtnClick() {
    std::optional<int> rated;
    {
        // The check may take a while on a large picture.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        rated = RatedDifficultyOf(State_);
    }
    if (QAbstractButton* item = rated ? DifficultItems->button(*rated) : nullptr) {
        item->setChecked(true);
        return;
    }
    Context_.Prompts.ShowMessage(windowTitle(),
                                 QStringLiteral("Рисунок не имеет единственного решения: сложность не оценена."),
                                 PromptIcon::Information);
}

void TCrossOptForm::MusicBoxClick() {
    if (!MusicBox->isChecked())
        return;
    // A cancelled choice keeps the proposed file.
    const QString chosen = Context_.Prompts.ChooseOpenFile(TuneDialog);
    if (!chosen.isEmpty())
        TuneDialog.FileName = chosen;
}

TPuzzleProperties TCrossOptForm::Chosen() {
    SizeX->Commit();
    SizeY->Commit();
    FontSize->Commit();
    GridSize->Commit();
    TPuzzleProperties chosen;
    chosen.FontName = ChosenFontName().toStdString();
    chosen.FontSize = std::clamp(FontSize->value(), MinFontSize, MaxFontSize);
    chosen.GameName = GameName->text();
    chosen.Author = GameAutor->text().toStdString();
    chosen.CellSize = std::clamp(GridSize->value(), MinCellSize, MaxCellSize);
    chosen.GridColour = BackgroundColor->Colour();
    chosen.NumberColour = NumberColor->Colour();
    chosen.SplitColour = SplitColor->Colour();
    chosen.CellColours[0] = UncheckedColor->Colour();
    chosen.CellColours[1] = ChekedColor->Colour();
    chosen.CellColours[2] = EmptyColor->Colour();
    chosen.CellColours[3] = UnknownColor->Colour();
    for (std::size_t i = 0; i < ColorBoxes.size(); ++i)
        chosen.CellColours[i + 4] = ColorBoxes[i]->Colour();
    chosen.Difficulty = DifficultIndex();
    chosen.Description = GameDescription->toPlainText().toStdString();
    chosen.Width = SizeX->value();
    chosen.Height = SizeY->value();
    chosen.Music = MusicBox->isChecked();
    chosen.TuneFile = TuneDialog.FileName;
    return chosen;
}

void TCrossOptForm::OkBtnClick() { Apply_(Chosen()); }

// --- form storage ---

void TCrossOptForm::RestoreStorage() {
    const auto file = OpenSettingsFile(Context_.Home);
    QSettings& settings = *file;
    settings.beginGroup(StorageGroup());
    QWidget* page = DisplayPage;
    const QString pageName = settings.value(QStringLiteral("ActivePage")).toString();
    for (QWidget* candidate : {GeneralPage, DisplayPage, ColouredPage, DescriptionPage})
        if (candidate->objectName() == pageName)
            page = candidate;
    Pages->setCurrentWidget(page);
    settings.endGroup();

    adjustSize();
    RestoreDialogPosition(*this, settings, StorageGroup(), Context_.Owner);
}

void TCrossOptForm::SaveStorage() {
    // The page and the position are a convenience: a settings file that cannot be written is not
    // worth an error box when the dialog closes.
    const auto file = OpenSettingsFile(Context_.Home);
    QSettings& settings = *file;
    settings.beginGroup(StorageGroup());
    settings.setValue(QStringLiteral("ActivePage"), Pages->currentWidget()->objectName());
    settings.endGroup();
    SaveDialogPosition(*this, settings, StorageGroup());
}

void TCrossOptForm::done(int result) {
    SaveStorage();
    QDialog::done(result);
}

} // namespace cross
