#include "FtpFormParts.h"

#include "FtpClient.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace cross {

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

QLabel* NewStatusLine(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("Label1"));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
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
