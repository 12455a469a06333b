#pragma once
// "Выбор кроссворда": the puzzles of a file that holds several, by place, title and size; the one
// chosen is imported.

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class QDialogButtonBox;
class QTreeWidget;

namespace cross {

class IPrompts;

// What the list shows of one puzzle of the file.
struct TSetPuzzleEntry {
    QString Title; // empty: the puzzle has none
    int Width = 0;
    int Height = 0;
    bool Coloured = false;
};

class TPuzzleSetForm : public QDialog {
    Q_OBJECT
public:
    TPuzzleSetForm(const QString& fileName, const std::vector<TSetPuzzleEntry>& puzzles, QWidget* parent = nullptr);

    QTreeWidget* PuzzleList;    // one row a puzzle, in the file's order; the first is chosen at start
    QDialogButtonBox* Buttons;  // OK takes the chosen puzzle, Cancel none

    // The row chosen (from 0), or none.
    std::optional<std::size_t> Chosen() const;
};

// The puzzle of the file to import, asked through prompts: none when the user cancelled.
std::optional<std::size_t> ChoosePuzzleOfSet(IPrompts& prompts, const QString& fileName,
                                             const std::vector<TSetPuzzleEntry>& puzzles, QWidget* parent);

} // namespace cross
