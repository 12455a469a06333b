#include "CrossOptForm.h"

#include "AtomicFile.h"
#include "ColourBox.h"
#include "CrossError.h"
#include "CrossMainForm.h"
#include "CrossSettingsFile.h"
#include "FileLimits.h"
#include "FormPlacement.h"
#include "RegularFile.h"
#include "WholeSpinBox.h"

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
#include <QSettings>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace cross {

namespace {

const char* const kDifficultyItems[DifficultyCount] = {"Легко", "Средне", "Сложно", "Невыполнимо"};

QString CanonicalOrEmpty(const QString& path) { return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath(); }

} // namespace

TCrossOptForm::TCrossOptForm(TCrossMainForm& mainForm, QWidget* parent) : QDialog(parent), Main_(mainForm) {
    setObjectName(QStringLiteral("CrossOptForm"));
    setWindowTitle(QStringLiteral("Параметры"));
    // A fixed dialog frame: no resizing, no help or size buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    OpenDialog1.Filter = QStringLiteral("MIDI файлы (*.mid *.midi *.rmi)");
    OpenDialog1.DefaultExt = QStringLiteral("mid");
    CreateControls();
    FormCreate();
    RestoreStorage();
}

void TCrossOptForm::CreateControls() {
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetFixedSize);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(PageControl1);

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
        auto* item = new QRadioButton(QString::fromUtf8(kDifficultyItems[i]));
        DifficultItems->addButton(item, i);
        difficultLayout->addWidget(item);
    }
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
    PageControl1->addTab(GeneralPage, QStringLiteral("Общие"));

    // --- "Отображение" ---
    DisplayPage = new QWidget;
    DisplayPage->setObjectName(QStringLiteral("DisplayPage"));
    auto* display = new QGridLayout(DisplayPage);
    auto* fontForm = new QFormLayout;
    FontComboBox1 = new QFontComboBox;
    FontComboBox1->setObjectName(QStringLiteral("FontComboBox1"));
    FontComboBox1->setEditable(false); // a list of the installed fonts, nothing typed
    FontSize = new TWholeSpinBox;
    FontSize->setObjectName(QStringLiteral("FontSize"));
    GridSize = new TWholeSpinBox;
    GridSize->setObjectName(QStringLiteral("GridSize"));
    labelled(fontForm, QStringLiteral("Шрифт"), FontComboBox1);
    labelled(fontForm, QStringLiteral("Размер шрифта"), FontSize);
    labelled(fontForm, QStringLiteral("Размер ячейки"), GridSize);
    CheckBox1 = new QCheckBox(QStringLiteral("Музыка"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    fontForm->addRow(CheckBox1);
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
    UnchekedColor = colourBox("UnchekedColor", QStringLiteral("Непровереная"));
    ChekedColor = colourBox("ChekedColor", QStringLiteral("Отмечаная"));
    EmptyColor = colourBox("EmptyColor", QStringLiteral("Пустая"));
    UnknowColor = colourBox("UnknowColor", QStringLiteral("Неопределено"));
    SplitColor = colourBox("SplitColor", QStringLiteral("Разделитель"));
    NumberColor = colourBox("NumberColor", QStringLiteral("Цифры"));
    display->addWidget(coloursGroup, 0, 1, 2, 1);
    display->setRowStretch(1, 1);
    PageControl1->addTab(DisplayPage, QStringLiteral("Отображение"));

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
    PageControl1->addTab(ColouredPage, QStringLiteral("Цветной кросворд"));

    // --- "Описание" ---
    DescriptionPage = new QWidget;
    DescriptionPage->setObjectName(QStringLiteral("DescriptionPage"));
    auto* description = new QVBoxLayout(DescriptionPage);
    GameDescription = new QPlainTextEdit;
    GameDescription->setObjectName(QStringLiteral("GameDescription"));
    description->addWidget(GameDescription);
    PageControl1->addTab(DescriptionPage, QStringLiteral("Описание"));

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
        Main_.Guard([this] { OkBtnClick(); });
        accept();
    });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool) { Main_.Guard([this] { CheckBox1Click(); }); });
}

void TCrossOptForm::FormCreate() {
    const TPuzzleState& state = Main_.State();
    // L1
    SizeX->setValue(Main_.BoardWidth());
    SizeY->setValue(Main_.BoardHeight());
    SelectFont(QString::fromStdString(state.GridFontName));
    FontSize->setValue(state.GridFontSize);
    GameName->setText(QString::fromStdString(state.GameName));
    GameAutor->setText(QString::fromStdString(state.GameAuthor));
    GridSize->setValue(state.CellSize);
    // L2
    BackgroundColor->SetColour(state.GridColour);
    NumberColor->SetColour(state.NumberColour);
    SplitColor->SetColour(state.SplitColour);
    UnchekedColor->SetColour(state.CellColours[0]);
    ChekedColor->SetColour(state.CellColours[1]);
    EmptyColor->SetColour(state.CellColours[2]);
    UnknowColor->SetColour(state.CellColours[3]);
    for (std::size_t i = 0; i < ColorBoxes.size(); ++i)
        ColorBoxes[i]->SetColour(state.CellColours[i + 4]);
    // L3
    if (QAbstractButton* item = DifficultItems->button(state.Difficulty))
        item->setChecked(true);
    GameDescription->setPlainText(QString::fromStdString(state.GameDescription));
    OpenDialog1.FileName = QString::fromStdString(state.MusicFile);
    OpenDialog1.Folder = OpenDialog1.FileName.isEmpty() ? Main_.Home().Dir : QFileInfo(OpenDialog1.FileName).absolutePath();
    // "Музыка" tells whether the puzzle has a tune, so that OK keeps the tune it has. Loading the box
    // is not a tick by the user: no file dialog.
    {
        const QSignalBlocker quiet(CheckBox1);
        CheckBox1->setChecked(!state.MusicFile.empty());
    }
    // L4
    const bool editor = state.Editor;
    for (QWidget* control : std::initializer_list<QWidget*>{SizeX, SizeY, Difficult, GameAutor, GameName, GameDescription, CheckBox1})
        control->setEnabled(editor);
    for (TColourBox* box : ColorBoxes)
        box->setEnabled(editor && state.Coloured);
}

void TCrossOptForm::SelectFont(const QString& name) {
    int index = FontComboBox1->findText(name, Qt::MatchFixedString);
    if (index < 0 && !name.isEmpty()) {
        // The puzzle's font stays its font unless the user picks another: a name that no installed
        // font answers to (or only a metric twin such as "Arial" does) is offered under its own
        // name, so that OK writes it back unchanged.
        FontComboBox1->insertItem(0, name);
        index = 0;
    }
    FontComboBox1->setCurrentIndex(index);
}

int TCrossOptForm::DifficultIndex() const { return DifficultItems->checkedId(); }

QString TCrossOptForm::ChosenFontName() const {
    return FontComboBox1->currentIndex() < 0 ? QString() : FontComboBox1->currentText();
}

void TCrossOptForm::CheckBox1Click() {
    if (!CheckBox1->isChecked())
        return;
    // A cancelled choice keeps the proposed file.
    const QString chosen = Main_.Prompts().ChooseOpenFile(OpenDialog1);
    if (!chosen.isEmpty())
        OpenDialog1.FileName = chosen;
}

void TCrossOptForm::OkBtnClick() {
    TPuzzleState& state = Main_.State();
    SizeX->Commit();
    SizeY->Commit();
    FontSize->Commit();
    GridSize->Commit();
    // K1
    state.GridFontName = ChosenFontName().toStdString();
    state.GridFontSize = std::clamp(FontSize->value(), MinFontSize, MaxFontSize);
    // K2
    Main_.SetGameName(GameName->text());
    state.GameAuthor = GameAutor->text().toStdString();
    // K3
    Main_.SetCellSize(std::clamp(GridSize->value(), MinCellSize, MaxCellSize));
    // K4 .. K7
    state.GridColour = BackgroundColor->Colour();
    state.NumberColour = NumberColor->Colour();
    state.SplitColour = SplitColor->Colour();
    state.CellColours[0] = UnchekedColor->Colour();
    state.CellColours[1] = ChekedColor->Colour();
    state.CellColours[2] = EmptyColor->Colour();
    state.CellColours[3] = UnknowColor->Colour();
    for (std::size_t i = 0; i < ColorBoxes.size(); ++i)
        state.CellColours[i + 4] = ColorBoxes[i]->Colour();
    // K8: a difficulty outside the four items shows none and stays as it was.
    if (DifficultIndex() >= 0)
        Main_.SetDifficulty(DifficultIndex());
    // K9 .. K11
    state.GameDescription = GameDescription->toPlainText().toStdString();
    Main_.SetModified(true);
    Main_.ResizeBoard(SizeX->value(), SizeY->value());
    // K12 .. K14
    TuneStep();
    // K15
    Main_.ApplyPaletteColours();
}

void TCrossOptForm::TuneStep() {
    if (!CheckBox1->isChecked()) {
        Main_.SetMusicFile(QString());
        return;
    }
    const QString chosen = OpenDialog1.FileName;
    const QString current = QString::fromStdString(Main_.State().MusicFile);
    // The tune's own working file chosen again: that tune stays as it is.
    if (!current.isEmpty() && !CanonicalOrEmpty(chosen).isEmpty() && CanonicalOrEmpty(chosen) == CanonicalOrEmpty(current))
        return;
    if (chosen.isEmpty())
        throw CrossError("Не выбран файл мелодии");
    // Read first, through the bounded reader (a FIFO or a device is refused, not waited on), so that
    // a tune that cannot be read leaves the current one in place.
    const std::string tune = ReadRegularFile(chosen.toStdString(), MaxTuneBytes);
    Main_.SetMusicFile(QString());
    const QString work = Main_.TuneWorkFile();
    WriteFileAtomically(work.toStdString(), tune);
    Main_.SetMusicFile(work);
}

// --- form storage ---

void TCrossOptForm::RestoreStorage() {
    const auto file = OpenSettingsFile(Main_.Home());
    QSettings& settings = *file;
    settings.beginGroup(StorageGroup());
    QWidget* page = DisplayPage;
    const QString pageName = settings.value(QStringLiteral("ActivePage")).toString();
    for (QWidget* candidate : {GeneralPage, DisplayPage, ColouredPage, DescriptionPage})
        if (candidate->objectName() == pageName)
            page = candidate;
    PageControl1->setCurrentWidget(page);
    settings.endGroup();

    adjustSize();
    RestoreDialogPosition(*this, settings, StorageGroup(), &Main_);
}

void TCrossOptForm::SaveStorage() {
    // The page and the position are a convenience: a settings file that cannot be written is not
    // worth an error box when the dialog closes.
    const auto file = OpenSettingsFile(Main_.Home());
    QSettings& settings = *file;
    settings.beginGroup(StorageGroup());
    settings.setValue(QStringLiteral("ActivePage"), PageControl1->currentWidget()->objectName());
    settings.endGroup();
    SaveDialogPosition(*this, settings, StorageGroup());
}

void TCrossOptForm::done(int result) {
    SaveStorage();
    QDialog::done(result);
}

} // namespace cross
