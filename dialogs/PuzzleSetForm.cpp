#include "PuzzleSetForm.h"

#include "Prompts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cross {

TPuzzleSetForm::TPuzzleSetForm(const QString& fileName, const std::vector<TSetPuzzleEntry>& puzzles, QWidget* parent)
    : QDialog(parent), PuzzleList(new QTreeWidget(this)),
      Buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setObjectName(QStringLiteral("TPuzzleSetForm"));
    setWindowTitle(QStringLiteral("Выбор кроссворда"));
    auto* label = new QLabel(QStringLiteral("Кроссвордов в файле «%1»: %2. Выберите, какой импортировать:")
                                 .arg(fileName)
                                 .arg(puzzles.size()),
                             this);
    label->setWordWrap(true);
    PuzzleList->setObjectName(QStringLiteral("PuzzleList"));
    PuzzleList->setRootIsDecorated(false);
    PuzzleList->setHeaderLabels({QStringLiteral("№"), QStringLiteral("Название"), QStringLiteral("Размер"),
                                 QStringLiteral("Вид")});
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        const TSetPuzzleEntry& puzzle = puzzles[i];
        auto* item = new QTreeWidgetItem(PuzzleList);
        item->setText(0, QString::number(i + 1));
        item->setText(1, puzzle.Title.isEmpty() ? QStringLiteral("(без названия)") : puzzle.Title);
        item->setText(2, QStringLiteral("%1 × %2").arg(puzzle.Width).arg(puzzle.Height));
        item->setText(3, puzzle.Coloured ? QStringLiteral("цветной") : QStringLiteral("чёрно-белый"));
    }
    PuzzleList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    if (PuzzleList->topLevelItemCount() > 0)
        PuzzleList->setCurrentItem(PuzzleList->topLevelItem(0));
    connect(PuzzleList, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(PuzzleList);
    layout->addWidget(Buttons);
    resize(520, 360);
}

std::optional<std::size_t> TPuzzleSetForm::Chosen() const {
    const int row = PuzzleList->indexOfTopLevelItem(PuzzleList->currentItem());
    if (row < 0)
        return std::nullopt;
    return std::size_t(row);
}

std::optional<std::size_t> ChoosePuzzleOfSet(IPrompts& prompts, const QString& fileName,
                                             const std::vector<TSetPuzzleEntry>& puzzles, QWidget* parent) {
    TPuzzleSetForm form(fileName, puzzles, parent);
    if (prompts.RunDialog(form) != QDialog::Accepted)
        return std::nullopt;
    return form.Chosen();
}

} // namespace cross
