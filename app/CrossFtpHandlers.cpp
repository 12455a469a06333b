// The main window's server exchange: "Получить с сервера" and "Отправить на сервер".

#include "CrossMainForm.h"

#include "CrossSettingsFile.h"
#include "FTPGetForm.h"
#include "FTPSendForm.h"
#include "FtpDefaults.h"
#include "Prompts.h"

#include <QSettings>

namespace cross {

namespace {

// The boxes' starting values: section "FTP" of the settings file, where the program only reads.
// A password typed into a dialog is never written anywhere.
TFtpDefaults ReadFtpDefaults(const TProgramHome& home) {
    TFtpDefaults defaults;
    const auto settings = OpenSettingsFile(home);
    settings->beginGroup(QStringLiteral("FTP"));
    defaults.Host = settings->value(QStringLiteral("Host"), defaults.Host).toString();
    defaults.User = settings->value(QStringLiteral("User"), defaults.User).toString();
    defaults.Password = settings->value(QStringLiteral("Password"), defaults.Password).toString();
    defaults.Certificate = settings->value(QStringLiteral("Certificate"), defaults.Certificate).toString();
    return defaults;
}

} // namespace

void TCrossMainForm::FtpGetItemClick() {
    TFTPGetForm dialog(ReadFtpDefaults(Home_), Home_.GamesDir() + QLatin1Char('/'), *Prompts_, this);
    Prompts_->RunDialog(dialog);
}

void TCrossMainForm::FtpSendClick() {
    // Unsaved edits are saved first. A save that was cancelled or failed leaves them unsaved, and
    // then nothing is sent: the stored file is not what the user means to share.
    if (IsModified() && (!Guard([this] { SaveItemClick(); }) || IsModified()))
        return;
    TFTPSendForm dialog(ReadFtpDefaults(Home_), QString::fromStdString(State_.CurrentFile), this);
    Prompts_->RunDialog(dialog);
}

} // namespace cross
