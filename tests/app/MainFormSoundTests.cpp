// The window's sound effects as heard from the device (SDL's disk driver).

#include "DiskAudio.h"
#include "ScriptedPrompts.h"
#include "WindowView.h"

#include "CrossMainForm.h"
#include "SdlAudio.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace cross::test;

TEST(MainFormSound, WithSoundsOffEveryActionIsSilentAndOnAnEmptyUndoIsHeard) {
    QTemporaryDir home;
    DiskAudio audio;
    ASSERT_TRUE(audio.Device->IsOpen());
    cross::TSdlSoundSink sink(*audio.Device);
    cross::TAppSwitches switches;
    switches.PlaySounds = false;
    ScriptedPrompts prompts;
    cross::TCrossMainForm form(switches, cross::TProgramHome{home.path()}, cross::TMainFormServices{&prompts, &sink, nullptr});

    ASSERT_FALSE(form.State().UndoHistory.CanUndo());
    ViewOf(form).MenuItem("Игра", "Новая игра")->trigger();
    form.UndoBtnClick();
    form.RedoBtnClick();
    form.PlaySoundResource("APPLAUSE");
    ASSERT_TRUE(audio.WaitForFrames(audio.Frames() + audio.FramesFor(0.4)));
    const std::size_t quietEnd = audio.Frames();
    EXPECT_EQ(Peak(audio.Levels(), 0, quietEnd), 0);

    switches.PlaySounds = true;
    form.UndoBtnClick(); // nothing to undo, and still "UNDO" sounds
    ASSERT_TRUE(audio.WaitForFrames(quietEnd + audio.FramesFor(0.4)));
    EXPECT_GT(Peak(audio.Levels(), quietEnd - audio.FramesFor(0.05), audio.Frames()), 3000);
}

} // namespace
