// The audio layer: the built-in sounds' formats, and what the device really plays (SDL's disk
// driver writes it to a file).

#include "CrossError.h"
#include "DiskAudio.h"
#include "MidiFixture.h"
#include "SdlAudio.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using cross::test::DiskAudio;
using cross::test::kAudible;
using cross::test::Onset;
using cross::test::Peak;

// Reads a little-endian number byte by byte, whatever the machine's own order: EE 56 00 00 gives
// 238 + 86 * 256 = 22254. The cast to uint8_t comes first because char may be signed, and EE would
// then spread its sign over the upper bits. The caller makes sure that at + 3 is inside the array.
std::uint32_t U32(const QByteArray& bytes, qsizetype at) {
    return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 | std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
}
std::uint16_t U16(const QByteArray& bytes, qsizetype at) {
    return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8);
}

// Seconds is rounded to hundredths and follows from the other fields, so it cross-checks them.
struct SoundFormat {
    const char* Name;
    std::uint32_t Rate;
    std::uint16_t Bits;
    std::uint32_t DataBytes;
    double Seconds;
};

TEST(BuiltInSounds, EachIsAMonoPcmWaveOfItsTableFormat) {
    const SoundFormat table[] = {
        {"ABOUT", 22254, 8, 38720, 1.74},   {"APPLAUSE", 11025, 16, 77216, 3.50}, {"CASHREG", 11025, 8, 7507, 0.68},
        {"CLICK", 22050, 8, 830, 0.04},     {"NEW", 22254, 8, 38784, 1.74},       {"REDO", 22254, 8, 1687, 0.08},
        {"UNDO", 22254, 8, 1687, 0.08},
    };
    for (const SoundFormat& want : table) {
        SCOPED_TRACE(want.Name);
        QFile file(QStringLiteral(":/sounds/%1.wav").arg(QLatin1String(want.Name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // 44 bytes hold the RIFF header (12), a plain format chunk (8 + 16) and the data chunk's
        // header (8), so the fixed reads below stay inside the array.
        ASSERT_GE(bytes.size(), 44);
        EXPECT_EQ(bytes.left(4), "RIFF");
        EXPECT_EQ(bytes.mid(8, 4), "WAVE");
        // The RIFF size leaves out the first 8 bytes, the tag and the size field itself.
        EXPECT_EQ(U32(bytes, 4) + 8, std::uint32_t(bytes.size())) << "the resource is exactly the file";

        bool sawFormat = false, sawData = false;
        // Walks the chunks from behind the RIFF header instead of assuming fixed places, so
        // unknown chunks are skipped. The condition guarantees that a chunk's 8 header bytes can
        // be read.
        for (qsizetype at = 12; at + 8 <= bytes.size();) {
            const QByteArray id = bytes.mid(at, 4);
            const std::uint32_t size = U32(bytes, at + 4);
            if (id == "fmt ") {
                sawFormat = true;
                EXPECT_EQ(U16(bytes, at + 8), 1) << "PCM";
                EXPECT_EQ(U16(bytes, at + 10), 1) << "one channel";
                EXPECT_EQ(U32(bytes, at + 12), want.Rate);
                EXPECT_EQ(U32(bytes, at + 16), want.Rate * want.Bits / 8) << "bytes a second";
                EXPECT_EQ(U16(bytes, at + 20), want.Bits / 8) << "block";
                EXPECT_EQ(U16(bytes, at + 22), want.Bits);
            } else if (id == "data") {
                sawData = true;
                EXPECT_EQ(size, want.DataBytes);
                EXPECT_LE(at + 8 + qsizetype(size), bytes.size());
                // Rounding the table to hundredths can be off by 0.005, hence the tolerance. For
                // CASHREG, 7507 / 11025 is 0.681 against 0.68.
                EXPECT_NEAR(double(size) / (want.Rate * want.Bits / 8), want.Seconds, 0.006);
            }
            // RIFF pads a chunk of odd size with one byte that its size does not count: the 7507
            // bytes of CASHREG move the position by 8 + 7507 + 1 = 7516.
            at += 8 + qsizetype(size) + qsizetype(size & 1);
        }
        // Without these flags a file lacking a chunk would pass, since the checks inside the loop
        // would never run.
        EXPECT_TRUE(sawFormat);
        EXPECT_TRUE(sawData);
    }
}

TEST(SdlSound, ClickIsHeardAndNothingPlayedIsSilence) {
    DiskAudio audio;
    ASSERT_TRUE(audio.Device->IsOpen()) << audio.Device->OpenError().toStdString();
    cross::TSdlSoundSink sink(*audio.Device);

    ASSERT_TRUE(audio.WaitForFrames(audio.FramesFor(0.3)));
    sink.Play("NO-SUCH-SOUND"); // plays nothing and does not fail
    ASSERT_TRUE(audio.WaitForFrames(audio.Frames() + audio.FramesFor(0.2)));
    // Positions are counted in frames of the recorded output, so this marks where the silent part
    // ends and the click may begin.
    const std::size_t quietEnd = audio.Frames();
    EXPECT_EQ(Peak(audio.Levels(), 0, quietEnd), 0);

    sink.Play("CLICK");
    ASSERT_TRUE(audio.WaitForFrames(quietEnd + audio.FramesFor(0.5)));
    const auto levels = audio.Levels();
    const auto onset = Onset(levels, 0);
    ASSERT_TRUE(onset.has_value()) << "the click is heard";
    // Onset searches from the very start, so this bound ensures that the sound found belongs to
    // the click, with 0.1 s of leeway.
    EXPECT_GE(*onset, quietEnd - audio.FramesFor(0.1));
    // The window of 0.04 s matches the length of the click, 830 bytes at 22050 a second.
    EXPECT_GT(Peak(levels, *onset, *onset + audio.FramesFor(0.04)), 3000);
    // The click is short: quiet again well before 0.2 s.
    EXPECT_EQ(Peak(levels, *onset + audio.FramesFor(0.1), *onset + audio.FramesFor(0.4)), 0);
}

TEST(SdlSound, ASecondSoundCutsOffTheFirst) {
    DiskAudio audio;
    ASSERT_TRUE(audio.Device->IsOpen());
    cross::TSdlSoundSink sink(*audio.Device);
    ASSERT_TRUE(audio.WaitForFrames(audio.FramesFor(0.1)));

    // Alone, the applause goes on loudly for seconds...
    sink.Play("APPLAUSE");
    // The applause lasts 3.5 s, so it is still well under way when the click starts about a second
    // later.
    ASSERT_TRUE(audio.WaitForFrames(audio.Frames() + audio.FramesFor(1.0)));
    auto levels = audio.Levels();
    auto onset = Onset(levels, 0);
    ASSERT_TRUE(onset.has_value());
    EXPECT_GT(Peak(levels, *onset + audio.FramesFor(0.3), *onset + audio.FramesFor(0.8)), 3000);

    // ...and a click started during it ends it.
    sink.Play("CLICK");
    const std::size_t cut = audio.Frames();
    ASSERT_TRUE(audio.WaitForFrames(cut + audio.FramesFor(1.0)));
    levels = audio.Levels();
    // The 0.25 s left out give the click and sound already on its way time to pass. The window
    // ends about 2 s into the applause, so silence there cannot be its natural end.
    EXPECT_EQ(Peak(levels, cut + audio.FramesFor(0.25), cut + audio.FramesFor(1.0)), 0);
    EXPECT_FALSE(sink.IsPlaying());
}

TEST(SdlTune, AMidiTuneIsHeardUntilItIsClosed) {
    DiskAudio audio;
    ASSERT_TRUE(audio.Device->IsOpen());
    ASSERT_FALSE(audio.Device->SoundFont().isEmpty()) << "a General MIDI SoundFont is installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("temp.mid"));
    // The chord is held for 5 s, much longer than the waits below, so the silence after Close is
    // not simply the end of the tune.
    ASSERT_TRUE(cross::test::WriteFile(path, cross::test::HeldChordMidi(5.0)));
    cross::TSdlTunePlayer tune(*audio.Device);

    ASSERT_TRUE(audio.WaitForFrames(audio.FramesFor(0.1)));
    tune.OpenAndPlay(path);
    const std::size_t start = audio.Frames();
    ASSERT_TRUE(audio.WaitForFrames(start + audio.FramesFor(1.0)));
    EXPECT_TRUE(tune.IsPlaying());
    EXPECT_GT(Peak(audio.Levels(), start, start + audio.FramesFor(1.0)), 1000);

    tune.Close();
    const std::size_t closed = audio.Frames();
    ASSERT_TRUE(audio.WaitForFrames(closed + audio.FramesFor(0.8)));
    EXPECT_EQ(Peak(audio.Levels(), closed + audio.FramesFor(0.2), closed + audio.FramesFor(0.8)), 0);
    EXPECT_FALSE(tune.IsPlaying());
}

TEST(SdlAudio, WithoutADeviceOrASoundFontEverythingIsSilentAndNothingFails) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("temp.mid"));
    ASSERT_TRUE(cross::test::WriteFile(path, cross::test::HeldChordMidi(1.0)));
    struct Case {
        const char* What;
        const char* Driver;
        bool WithSoundFont;
        bool DeviceOpens;
    };
    // Each case takes away one thing only: the first has a SoundFont but no device, the second a
    // device that opens but no SoundFont.
    const Case cases[] = {{"no audio device", "no-such-driver", true, false}, {"no SoundFont", "dummy", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // SDL chooses its driver when audio is initialised, so the variable must be set before the
        // device is constructed. Declared first, it also outlives the device.
        cross::test::ScopedEnv driver("SDL_AUDIODRIVER", c.Driver);
        cross::TSdlAudioDevice device(c.WithSoundFont ? cross::FindGeneralMidiSoundFont() : QString());
        EXPECT_EQ(device.IsOpen(), c.DeviceOpens);
        cross::TSdlSoundSink sink(device);
        cross::TSdlTunePlayer tune(device);
        EXPECT_NO_THROW(sink.Play("CLICK"));
        // The tune file is real, so the silence comes from the missing device or SoundFont and not
        // from the file.
        EXPECT_NO_THROW(tune.OpenAndPlay(path));
        EXPECT_FALSE(tune.IsPlaying());
        EXPECT_NO_THROW(tune.Close());
    }
}

TEST(SdlTune, AFileThatCannotBeOpenedIsAnError) {
    cross::TSdlAudioDevice device; // the dummy driver of the tests
    ASSERT_TRUE(device.IsOpen());
    // Without a SoundFont OpenAndPlay stays silent instead of throwing, so the error below could
    // not occur.
    ASSERT_FALSE(device.SoundFont().isEmpty());
    cross::TSdlTunePlayer tune(device);
    QTemporaryDir dir;
    // Only the name is made; nothing is written there.
    const QString missing = dir.filePath(QStringLiteral("temp.mid"));
    try {
        tune.OpenAndPlay(missing);
        ADD_FAILURE() << "a missing tune file is reported";
    } catch (const cross::CrossError& error) {
        // The message must contain the path, so that the user can tell which file failed.
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(missing)) << error.what();
    }
    EXPECT_FALSE(tune.IsOpen());
}

} // namespace
