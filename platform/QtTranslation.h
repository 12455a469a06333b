#pragma once
// Qt's own texts (the standard buttons of message boxes, file dialogs, context menus) in Russian,
// like the rest of the game, whatever the system's language.

class QCoreApplication;

namespace cross {

// Loads Qt's Russian translation into app; false when it is not installed (the texts stay English).
bool InstallQtRussianTexts(QCoreApplication& app);

} // namespace cross
