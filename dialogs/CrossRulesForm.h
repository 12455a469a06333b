#pragma once
// TCrossRulesForm: how a Japanese crossword is solved, as a fixed text in a fixed-width font.

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace cross {

// The rules, line by line; the inner spaces justify the text in a fixed-width font.
QStringList CrossRulesLines();

class TCrossRulesForm : public QDialog {
    Q_OBJECT
public:
    explicit TCrossRulesForm(QWidget* parent = nullptr);

    QPlainTextEdit* RulesText = nullptr; // read-only
    QPushButton* OkBtn = nullptr;
};

} // namespace cross
