#pragma once
// A main window for benchmarks: its own temporary program home, no sounds, no browser at start.

#include "CrossMainForm.h"

#include "AppSwitches.h"

#include <QTemporaryDir>

#include <memory>

namespace cross::bench {

struct TQuietWindow {
    QTemporaryDir Home;
    TAppSwitches Switches;
    std::unique_ptr<TCrossMainForm> Form;

    TQuietWindow() {
        Switches.ShowStartupNew = false;
        Switches.PlaySounds = false;
        Form = std::make_unique<TCrossMainForm>(Switches, TProgramHome{Home.path()});
    }
};

} // namespace cross::bench
