#include "ActionGuard.h"

#include <QCoreApplication>

#include <cstdio>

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

bool RunGuardedToStandardError(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "japcross: %s\n", QCoreApplication::translate("ActionGuard", "Недостаточно памяти").toUtf8().constData());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "japcross: %s\n", error.what());
    }
    return false;
}

} // namespace cross
