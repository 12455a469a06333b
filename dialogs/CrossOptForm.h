#pragma once
// TCrossOptForm, "Параметры": the properties of the puzzle on the board. It keeps no data of its
// own: it is loaded from the puzzle's state when made, and OK hands every control to the window.

#include "DialogContext.h"
#include "Prompts.h"
#include "PuzzleState.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <string>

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
class TWholeSpinBox;

// What OK takes from the controls; the window applies it in the order of the fields.
struct TPuzzleProperties {
    std::string FontName; // empty when none is selected
    std::int32_t FontSize = 0; // within MinFontSize..MaxFontSize
    QString GameName;
    std::string Author;
    std::int32_t CellSize = 0; // within MinCellSize..MaxCellSize
    TColor GridColour = 0;
    TColor NumberColour = 0;
    TColor SplitColour = 0;
    decltype(TPuzzleState::CellColours) CellColours{};
    int Difficulty = -1; // -1: none selected, the puzzle keeps its own
    std::string Description;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool Music = false; // "Музыка" ticked: the puzzle gets TuneFile as its tune
    QString TuneFile;
};

class TCrossOptForm : public QDialog {
    Q_OBJECT
public:
    // The range in which the grid stays usable; OK brings the font and cell sizes into it.
    static constexpr int MinFontSize = cross::MinFontSize;
    static constexpr int MaxFontSize = cross::MaxFontSize;
    static constexpr int MinCellSize = cross::MinCellSize;
    static constexpr int MaxCellSize = cross::MaxCellSize;

    // apply takes what OK chose, while the dialog is still open; a failure it throws goes to the
    // context's error box, and the dialog closes with OK all the same.
    TCrossOptForm(const TPuzzleState& state, TDialogContext context,
                  std::function<void(const TPuzzleProperties&)> apply, QWidget* parent = nullptr);

    // The settings group that keeps the page shown last and the window's position.
    static QString StorageGroup() { return QStringLiteral("TCrossOptForm"); }

    QTabWidget* Pages = nullptr;
    QWidget* GeneralPage = nullptr;     // "Общие"
    QWidget* DisplayPage = nullptr;     // "Отображение"
    QWidget* ColouredPage = nullptr;    // "Цветной кросворд"
    QWidget* DescriptionPage = nullptr; // "Описание"

    TWholeSpinBox* SizeX = nullptr;
    TWholeSpinBox* SizeY = nullptr;
    QGroupBox* Difficult = nullptr;
    QButtonGroup* DifficultItems = nullptr; // ids 0..3
    QPushButton* RateBtn = nullptr;         // "Оценить"
    QLineEdit* GameAutor = nullptr;
    QLineEdit* GameName = nullptr;

    QFontComboBox* FontBox = nullptr;
    TWholeSpinBox* FontSize = nullptr;
    TWholeSpinBox* GridSize = nullptr;
    QCheckBox* MusicBox = nullptr;
    TColourBox* BackgroundColor = nullptr;
    TColourBox* UncheckedColor = nullptr;
    TColourBox* ChekedColor = nullptr;
    TColourBox* EmptyColor = nullptr;
    TColourBox* UnknownColor = nullptr;
    TColourBox* SplitColor = nullptr;
    TColourBox* NumberColor = nullptr;

    std::array<TColourBox*, 8> ColorBoxes{}; // Color1..Color8: cell codes 4..11

    QPlainTextEdit* GameDescription = nullptr;

    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // The MIDI file-open dialog; its FileName is the file the tune step takes.
    FileDialogSpec TuneDialog;

    // The chosen difficulty, -1 when none is selected.
    int DifficultIndex() const;
    // The chosen font, empty when none is selected.
    QString ChosenFontName() const;

    void MusicBoxClick();
    // Selects the solver's difficulty of the puzzle's picture; when its clues have no single
    // solution, says so and leaves the choice as it is.
    void RateBtnClick();
    // The controls as OK takes them: text still in a size box counts, and the font and cell sizes
    // are brought into their ranges.
    TPuzzleProperties Chosen();
    // Hands Chosen() to the window; throws what applying it throws.
    void OkBtnClick();

    void done(int result) override;

private:
    void CreateControls();
    void FormCreate();
    void SelectFont(const QString& name);
    void RestoreStorage();
    void SaveStorage();

    const TPuzzleState& State_;
    TDialogContext Context_;
    std::function<void(const TPuzzleProperties&)> Apply_;
};

} // namespace cross
