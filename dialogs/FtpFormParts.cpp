#include "FtpFormParts.h"

#include "FtpClient.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace cross {

namespace {

// Asks for no more width than its longest word; its height follows the width it is given.
class TWrappingLabel : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override { return {minimumSizeHint().width(), QLabel::sizeHint().height()}; }
};

QLabel* DressStatusLine(QLabel* label) {
    label->setObjectName(QStringLiteral("Label1"));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

} // namespace

void SetExchangeDialogFrame(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
}

QLineEdit* NewFtpEdit(QWidget* parent, const char* name, const QString& text) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLineEdit* NewPasswordEdit(QWidget* parent, const char* name, const QString& text) {
    QLineEdit* edit = NewFtpEdit(parent, name, text);
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*" for each character
    return edit;
}

QLabel* NewStatusLine(QWidget* parent) { return DressStatusLine(new QLabel(parent)); }

QLabel* NewWrappingStatusLine(QWidget* parent) {
    QLabel* label = DressStatusLine(new TWrappingLabel(parent));
    label->setWordWrap(true);
    return label;
}

TFtpClient* NewFtpClient(QWidget* parent) {
    auto* client = new TFtpClient(parent);
    client->setObjectName(QStringLiteral("NMFTP1"));
    return client;
}

void CentreOnScreen(QDialog* dialog) {
    dialog->adjustSize();
    if (QScreen* where = dialog->screen())
        dialog->move(where->availableGeometry().center() - dialog->rect().center());
}

} // namespace cross
