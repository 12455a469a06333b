#include "WholeSpinBox.h"

#include <limits>

namespace cross {

TWholeSpinBox::TWholeSpinBox(QWidget* parent) : QSpinBox(parent) {
    SetBounds(0, 0);
    // A half-typed number must not be pulled into the bounds while the user is still typing it.
    setKeyboardTracking(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

void TWholeSpinBox::SetBounds(int lower, int upper) {
    if (lower == 0 && upper == 0)
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    else
        setRange(lower, upper);
    Fallback_ = lower;
}

void TWholeSpinBox::Commit() { interpretText(); }

QValidator::State TWholeSpinBox::validate(QString&, int&) const {
    // Anything may be typed; what it reads as is decided when the text is taken.
    return QValidator::Acceptable;
}

int TWholeSpinBox::valueFromText(const QString& text) const {
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    if (!ok)
        return Fallback_;
    if (number < minimum())
        return minimum();
    if (number > maximum())
        return maximum();
    return int(number);
}

void TWholeSpinBox::fixup(QString& input) const { input = textFromValue(valueFromText(input)); }

} // namespace cross
