#pragma once
// Parts that several of the program's own small windows are built of, so that they look and read
// the same in each.

#include <QString>

class QDialog;
class QDialogButtonBox;
class QGroupBox;

namespace cross {

class TWholeSpinBox;

struct TGridSizeBoxes {
    QGroupBox* Group = nullptr;
    TWholeSpinBox* Width = nullptr;
    TWholeSpinBox* Height = nullptr;
};

// "Размер сетки": a width box and a height box, each with its caption and lower <= side <= upper.
TGridSizeBoxes NewGridSizeGroup(const char* widthName, const char* heightName, int lower, int upper);

// OK and "Отмена" (OkBtn, CancelBtn), accepting and rejecting the dialog.
QDialogButtonBox* NewOkCancelButtons(QDialog* dialog);

} // namespace cross
