#pragma once
// A main window in a temporary program home, with scripted prompts and recorded sounds.

#include "BoardText.h"
#include "CrossMainForm.h"
#include "RecordingSound.h"
#include "ScriptedPrompts.h"
#include "WindowView.h"

#include <QDir>
#include <QFile>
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

    // The library folders, games/ and SAVE/, as a first start makes them.
    void MakeLibraryFolders() {
        ASSERT_TRUE(QDir(HomeDir.path()).mkpath("games"));
        ASSERT_TRUE(QDir(HomeDir.path()).mkpath("SAVE"));
    }

    // A file at relative in the home holding bytes (a puzzle file's image); its path.
    QString WriteHomeFile(const QString& relative, const std::string& bytes) {
        const QString path = HomeDir.filePath(relative);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        EXPECT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size())) << path.toStdString();
        return path;
    }

    QTemporaryDir HomeDir;
    TAppSwitches Switches;
    ScriptedPrompts Prompts;
    RecordingSound Sound;
    std::unique_ptr<TCrossMainForm> Form;
};

} // namespace cross::test
