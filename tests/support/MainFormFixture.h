#pragma once
// A main window in a temporary program home, with scripted prompts and recorded sounds.

#include "CrossMainForm.h"
#include "RecordingSound.h"
#include "ScriptedPrompts.h"
#include "WindowView.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace cross::test {

class MainFormFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(HomeDir.isValid()); }

    // Creates the window; start-up runs the new-game action, whose questions Prompts answers.
    TCrossMainForm& Window() {
        if (!Form)
            Form = std::make_unique<TCrossMainForm>(Switches, TProgramHome{HomeDir.path()},
                                                    TMainFormServices{&Prompts, &Sound, nullptr});
        return *Form;
    }

    QTemporaryDir HomeDir;
    TAppSwitches Switches;
    ScriptedPrompts Prompts;
    RecordingSound Sound;
    std::unique_ptr<TCrossMainForm> Form;
};

} // namespace cross::test
