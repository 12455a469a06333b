#pragma once
// TCrossOptForm, "Параметры": the properties of the puzzle on the board. It keeps no data of its
// own: it is loaded from the main window when made and writes every control back on OK.

#include "Prompts.h"
#include "PuzzleState.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QFontComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace cross {

class TColourBox;
class TCrossMainForm;
class TWholeSpinBox;

class TCrossOptForm : public QDialog {
    Q_OBJECT
public:
    // The range in which the grid stays usable; OK brings the font and cell sizes into it.
    static constexpr int MinFontSize = cross::MinFontSize;
    static constexpr int MaxFontSize = cross::MaxFontSize;
    static constexpr int MinCellSize = cross::MinCellSize;
    static constexpr int MaxCellSize = cross::MaxCellSize;

    explicit TCrossOptForm(TCrossMainForm& mainForm, QWidget* parent = nullptr);

    // The settings group that keeps the page shown last and the window's position.
    static QString StorageGroup() { return QStringLiteral("TCrossOptForm"); }

    QTabWidget* PageControl1 = nullptr;
    QWidget* GeneralPage = nullptr;     // "Общие"
    QWidget* DisplayPage = nullptr;     // "Отображение"
    QWidget* ColouredPage = nullptr;    // "Цветной кросворд"
    QWidget* DescriptionPage = nullptr; // "Описание"

    TWholeSpinBox* SizeX = nullptr;
    TWholeSpinBox* SizeY = nullptr;
    QGroupBox* Difficult = nullptr;
    QButtonGroup* DifficultItems = nullptr; // ids 0..3
    QLineEdit* GameAutor = nullptr;
    QLineEdit* GameName = nullptr;

    QFontComboBox* FontComboBox1 = nullptr;
    TWholeSpinBox* FontSize = nullptr;
    TWholeSpinBox* GridSize = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Музыка"
    TColourBox* BackgroundColor = nullptr;
    TColourBox* UnchekedColor = nullptr;
    TColourBox* ChekedColor = nullptr;
    TColourBox* EmptyColor = nullptr;
    TColourBox* UnknowColor = nullptr;
    TColourBox* SplitColor = nullptr;
    TColourBox* NumberColor = nullptr;

    std::array<TColourBox*, 8> ColorBoxes{}; // Color1..Color8: cell codes 4..11

    QPlainTextEdit* GameDescription = nullptr;

    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // The MIDI file-open dialog; its FileName is the file the tune step takes.
    FileDialogSpec OpenDialog1;

    // The chosen difficulty, -1 when none is selected.
    int DifficultIndex() const;
    // The chosen font, empty when none is selected.
    QString ChosenFontName() const;

    void CheckBox1Click();
    // Writes the controls into the main window, in a fixed order; throws at the first step that fails.
    void OkBtnClick();

    void done(int result) override;

private:
    void CreateControls();
    void FormCreate();
    void SelectFont(const QString& name);
    void TuneStep();
    void RestoreStorage();
    void SaveStorage();

    TCrossMainForm& Main_;
};

} // namespace cross
