#pragma once
// TRandomPuzzleForm, "Случайный кроссворд": the size, kind and difficulty of a puzzle to generate.
// The choice is remembered in the settings file from one OK to the next opening.

#include "DialogContext.h"
#include "PuzzleGenerator.h"

#include <QDialog>
#include <QString>

class QButtonGroup;
class QPushButton;
class QRadioButton;

namespace cross {

class TWholeSpinBox;

class TRandomPuzzleForm : public QDialog {
    Q_OBJECT
public:
    explicit TRandomPuzzleForm(TDialogContext context, QWidget* parent = nullptr);

    static QString StorageGroup() { return QStringLiteral("TRandomPuzzleForm"); }

    // The request the controls make, without a seed.
    TGenerateRequest Chosen();

    void done(int result) override;

private:
    void CreateControls();
    void Restore();
    void Remember();
    void KindChanged();

    TDialogContext Context_;
    TWholeSpinBox* Width_ = nullptr;
    TWholeSpinBox* Height_ = nullptr;
    QRadioButton* Plain_ = nullptr;
    QRadioButton* Coloured_ = nullptr;
    TWholeSpinBox* Colours_ = nullptr;
    QButtonGroup* Difficulty_ = nullptr;
};

} // namespace cross
