#pragma once
// The parts that both game-server dialogs (receiving and sending puzzles) are built of.

#include <QString>

class QDialog;
class QLabel;
class QLineEdit;
class QWidget;

namespace cross {

class TFtpClient;

// A fixed dialog frame with a title and a close button, as both exchange windows have.
void SetExchangeDialogFrame(QDialog* dialog);
// A named text box holding text.
QLineEdit* NewFtpEdit(QWidget* parent, const char* name, const QString& text);
// The same for the password: "*" for each character.
QLineEdit* NewPasswordEdit(QWidget* parent, const char* name, const QString& text);
// The sunken status line (object name Label1) that says what the exchange is doing.
QLabel* NewStatusLine(QWidget* parent);
// The same for texts longer than the dialog is wide (a failure with the server's reply): they break
// into lines within the width the dialog's other parts give it, instead of widening the dialog past
// the screen.
QLabel* NewWrappingStatusLine(QWidget* parent);
// The connection (its object name, NMFTP1, is the one the form always had).
TFtpClient* NewFtpClient(QWidget* parent);
// The dialog at its size, in the middle of its screen.
void CentreOnScreen(QDialog* dialog);

} // namespace cross
