// The background tune through the window: "Фоновый звук", SetMusicFile and the working file, with
// the real SDL player (the dummy driver, or the disk driver where the test listens).

#include "DiskAudio.h"
#include "MidiFixture.h"
#include "RecordingSound.h"
#include "RecordingTune.h"
#include "ScriptedPrompts.h"
#include "WindowView.h"

#include "CrossMainForm.h"
#include "SdlAudio.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace cross::test;

class TuneLifecycle : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Device.IsOpen()); }

    cross::TCrossMainForm& Window() {
        if (!Form)
            Form = std::make_unique<cross::TCrossMainForm>(Switches, cross::TProgramHome{HomeDir.path()},
                                                           cross::TMainFormServices{&Prompts, &Sound, &Tune});
        return *Form;
    }
    // What the file reader does with a tune chunk: release the tune, write the file, hand it over.
    void LoadTune(double seconds = 3.0) {
        auto& form = Window();
        form.SetMusicFile(QString());
        ASSERT_TRUE(WriteFile(form.TuneWorkFile(), HeldChordMidi(seconds)));
        form.SetMusicFile(form.TuneWorkFile());
    }

    QTemporaryDir HomeDir;
    cross::TAppSwitches Switches;
    ScriptedPrompts Prompts;
    RecordingSound Sound;
    cross::TSdlAudioDevice Device; // the tests' dummy driver
    cross::TSdlTunePlayer Player{Device};
    RecordingTune Tune{&Player};
    std::unique_ptr<cross::TCrossMainForm> Form;
};

TEST_F(TuneLifecycle, TheFirstTunePlaysAtOnceAndASecondStaysSilentAndUnchecked) {
    auto& form = Window();
    LoadTune();
    EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Фоновый звук")->isChecked());
    EXPECT_TRUE(Player.IsPlaying());

    LoadTune();
    EXPECT_FALSE(ViewOf(form).MenuItem("Вид", "Фоновый звук")->isChecked());
    EXPECT_FALSE(Player.IsPlaying());
    EXPECT_EQ(Tune.Calls, (QStringList{QStringLiteral("open ") + form.TuneWorkFile(), QStringLiteral("close")}));
    EXPECT_TRUE(Switches.PlaySounds) << "releasing a tune leaves the effects alone";
}

TEST_F(TuneLifecycle, SwitchingTheTuneOffSilencesTheEffectsAndOnRestartsItFromTheBeginning) {
    auto& form = Window();
    LoadTune();
    Sound.Played.clear();
    Tune.Calls.clear();

    ViewOf(form).MenuItem("Вид", "Фоновый звук")->trigger();
    EXPECT_FALSE(ViewOf(form).MenuItem("Вид", "Фоновый звук")->isChecked());
    EXPECT_FALSE(Switches.PlaySounds);
    EXPECT_FALSE(Player.IsPlaying());
    form.UndoBtnClick();
    EXPECT_TRUE(Sound.Played.empty());

    ViewOf(form).MenuItem("Вид", "Фоновый звук")->trigger();
    EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Фоновый звук")->isChecked());
    EXPECT_TRUE(Switches.PlaySounds);
    EXPECT_TRUE(Player.IsPlaying());
    // Closed and opened anew: it starts from the beginning.
    EXPECT_EQ(Tune.Calls, (QStringList{QStringLiteral("close"), QStringLiteral("close"),
                                       QStringLiteral("open ") + form.TuneWorkFile()}));
    form.UndoBtnClick();
    EXPECT_EQ(Sound.Played, std::vector<std::string>{"UNDO"});
}

TEST_F(TuneLifecycle, ATuneFileThatIsGoneIsReportedAndTheCheckStays) {
    auto& form = Window();
    LoadTune();
    ViewOf(form).MenuItem("Вид", "Фоновый звук")->trigger(); // off
    ASSERT_TRUE(QFile::remove(form.TuneWorkFile()));
    ViewOf(form).MenuItem("Вид", "Фоновый звук")->trigger(); // on: the player cannot open the file
    ASSERT_EQ(Prompts.Errors().size(), 1);
    EXPECT_TRUE(Prompts.Errors().front().contains(form.TuneWorkFile()));
    EXPECT_TRUE(ViewOf(form).MenuItem("Вид", "Фоновый звук")->isChecked());
    EXPECT_EQ(form.State().MusicFile, form.TuneWorkFile().toStdString());
}

TEST_F(TuneLifecycle, NoWorkingFileOrFolderRemainsAfterTheWindowIsGone) {
    auto& form = Window();
    LoadTune();
    const QString folder = QFileInfo(form.TuneWorkFile()).absolutePath();
    ASSERT_TRUE(QFile::exists(form.TuneWorkFile()));
    EXPECT_FALSE(folder.startsWith(HomeDir.path())) << "a private folder, not the program home";
    Form.reset();
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_FALSE(Player.IsPlaying());
}

// Listening: the window's tune is heard, and "Фоновый звук" off ends it.
TEST(TuneHeard, TheTuneIsHeardAndTheMenuItemStopsIt) {
    QTemporaryDir home;
    DiskAudio audio;
    ASSERT_TRUE(audio.Device->IsOpen());
    cross::TSdlTunePlayer player(*audio.Device);
    cross::TAppSwitches switches;
    ScriptedPrompts prompts;
    // No effects here, so that only the tune can be heard.
    cross::TCrossMainForm form(switches, cross::TProgramHome{home.path()}, cross::TMainFormServices{&prompts, nullptr, &player});

    ASSERT_TRUE(WriteFile(form.TuneWorkFile(), HeldChordMidi(5.0)));
    form.SetMusicFile(form.TuneWorkFile());
    const std::size_t start = audio.Frames();
    ASSERT_TRUE(audio.WaitForFrames(start + audio.FramesFor(0.8)));
    EXPECT_GT(Peak(audio.Levels(), start, start + audio.FramesFor(0.8)), 1000);

    ViewOf(form).MenuItem("Вид", "Фоновый звук")->trigger();
    ASSERT_FALSE(ViewOf(form).MenuItem("Вид", "Фоновый звук")->isChecked());
    const std::size_t stopped = audio.Frames();
    ASSERT_TRUE(audio.WaitForFrames(stopped + audio.FramesFor(0.8)));
    EXPECT_EQ(Peak(audio.Levels(), stopped + audio.FramesFor(0.2), stopped + audio.FramesFor(0.8)), 0);
}

} // namespace
