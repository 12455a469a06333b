#pragma once
// The central error box: an exception that leaves a user action is shown with its message, and the
// program goes on. Exceptions never unwind through Qt's event loop.

#include "Prompts.h"

#include <exception>
#include <functional>

namespace cross {

// Runs action; an exception is shown through prompts. Returns false when the action failed.
bool RunGuarded(IPrompts& prompts, const std::function<void()>& action);

// Runs action; an exception's message goes to standard error, for when no box may wait for an
// answer (the program is ending on a signal). Returns false when the action failed.
bool RunGuardedToStandardError(const std::function<void()>& action);

// The message shown for an exception.
QString ErrorText(const std::exception& error);

} // namespace cross
