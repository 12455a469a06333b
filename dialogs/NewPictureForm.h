#pragma once
// TNewPictureForm, "Новый рисунок": the size and the kind of an empty picture for the editor. It
// opens on the size and kind of the picture on the board; its place on the screen is remembered.

#include "DialogContext.h"

#include <QDialog>
#include <QString>

class QRadioButton;

namespace cross {

class TWholeSpinBox;

struct TNewPictureChoice {
    int Width = 0;
    int Height = 0;
    bool Coloured = false;

    bool operator==(const TNewPictureChoice& other) const = default;
};

class TNewPictureForm : public QDialog {
    Q_OBJECT
public:
    TNewPictureForm(TDialogContext context, const TNewPictureChoice& current, QWidget* parent = nullptr);

    static QString StorageGroup() { return QStringLiteral("TNewPictureForm"); }

    // What the controls say, the sides pulled into their bounds as leaving a box does.
    TNewPictureChoice Chosen();

    void done(int result) override;

    TWholeSpinBox* SizeX = nullptr;
    TWholeSpinBox* SizeY = nullptr;
    QRadioButton* PlainKind = nullptr;
    QRadioButton* ColouredKind = nullptr;

private:
    void CreateControls();

    TDialogContext Context_;
};

} // namespace cross
