#pragma once
// What a dialog of the game takes from the window that opens it: the dialogs know no window class,
// they get these services and report back through their results.

#include "ProgramHome.h"

#include <functional>
#include <string>

class QWidget;

namespace cross {

class IPrompts;

struct TDialogContext {
    TProgramHome Home;
    IPrompts& Prompts;
    const QWidget* Owner = nullptr; // the window the dialog is placed over
    // Runs an action under the central error box; false when it failed.
    std::function<bool(const std::function<void()>&)> Guard;
    // Plays a sound effect by its resource name ("CLICK").
    std::function<void(const std::string&)> PlaySound;
};

} // namespace cross
