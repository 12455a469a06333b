#include "ActionGuard.h"

#include <QCoreApplication>

namespace cross {

QString ErrorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

bool RunGuarded(IPrompts& prompts, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::bad_alloc&) {
        prompts.ShowError(QCoreApplication::translate("ActionGuard", "Недостаточно памяти"));
    } catch (const std::exception& error) {
        prompts.ShowError(ErrorText(error));
    }
    return false;
}

} // namespace cross
