#pragma once
// A spin box that reads any text: text that is not a whole number reads as the lower bound. With
// both bounds 0 the box has no bounds (and such text reads as 0); otherwise a value is pulled back
// into the bounds when it is set and when the focus leaves the box.

#include <QSpinBox>

namespace cross {

class TWholeSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit TWholeSpinBox(QWidget* parent = nullptr);

    void SetBounds(int lower, int upper);
    // Takes the text typed so far as the value, as leaving the box does.
    void Commit();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& input) const override;

private:
    int Fallback_ = 0;
};

} // namespace cross
