#pragma once
// A main window in a temporary program home, with scripted prompts and recorded sounds.

#include "BoardText.h"
#include "CrossMainForm.h"
#include "RecordingSound.h"
#include "ScriptedPrompts.h"
#include "WindowView.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

    // form in the editor, shown, with the board text rows drawn as the picture and their clues; the
    // questions asked on the way are forgotten.
    TCrossMainForm& ShowDrawing(TCrossMainForm& form, const std::vector<std::string>& rows) {
        ViewOf(form).MenuItem("Редактор", "Редактор")->trigger();
        form.ResizeBoard(int(rows[0].size()), int(rows.size()));
        form.State().WorkBoard.Assign(BoardFromText(rows));
        form.DeriveClues();
        form.show();
        form.RepaintGrid();
        Prompts.Asked.clear();
        return form;
    }

    QTemporaryDir HomeDir;
    TAppSwitches Switches;
    ScriptedPrompts Prompts;
    RecordingSound Sound;
    std::unique_ptr<TCrossMainForm> Form;
};

} // namespace cross::test
