#pragma once
// Parts that several of the program's own small windows are built of, so that they look and read
// the same in each.

#include <QString>

class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QRadioButton;
class QVBoxLayout;

namespace cross {

class TWholeSpinBox;

struct TGridSizeBoxes {
    QGroupBox* Group = nullptr;
    TWholeSpinBox* Width = nullptr;
    TWholeSpinBox* Height = nullptr;
};

// "Размер сетки": a width box and a height box, each with its caption and lower <= side <= upper.
TGridSizeBoxes NewGridSizeGroup(const char* widthName, const char* heightName, int lower, int upper);

struct TKindChoice {
    QGroupBox* Group = nullptr;
    QVBoxLayout* Rows = nullptr; // "Чёрно-белый" is in it; the caller places "Цветной", alone or in a row
    QRadioButton* Plain = nullptr;
    QRadioButton* Coloured = nullptr;
};

// "Вид": "Чёрно-белый" or "Цветной".
TKindChoice NewKindGroup(const char* plainName, const char* colouredName);

// OK and "Отмена" (OkBtn, CancelBtn), accepting and rejecting the dialog.
QDialogButtonBox* NewOkCancelButtons(QDialog* dialog);

} // namespace cross
