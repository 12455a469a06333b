#include "CrossApplication.h"

#include "ActionGuard.h"
#include "ApplicationTitle.h"
#include "LatinKeys.h"
#include "QtTranslation.h"
#include "ToolBarIcons.h"

#include <QMessageBox>

namespace cross {

TCrossApplication::TCrossApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("japcross"));
    setApplicationVersion(QStringLiteral(JAPCROSS_VERSION));
    InstallQtRussianTexts(*this);
    setWindowIcon(MakeToolIcon(ToolIcon::NewGame, style())); // the little puzzle of "Новая игра"
    LatinKeys_ = TLatinKeyFilter::ForWindowSystem();
}

TCrossApplication::~TCrossApplication() = default;

bool TCrossApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        QMessageBox::critical(activeWindow(), ApplicationTitle(), ErrorText(error));
    }
    return false;
}

} // namespace cross
