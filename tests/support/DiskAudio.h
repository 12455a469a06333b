#pragma once
// An SDL audio device whose output goes to a file through SDL's disk driver, for tests that listen
// to what was played. Only one audio device may be open in the process at a time.

#include "SdlAudio.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cross::test {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : Name_(name) {
        if (const char* old = std::getenv(name))
            Old_ = old;
        setenv(name, value.constData(), 1);
    }
    ~ScopedEnv() {
        if (Old_)
            setenv(Name_.c_str(), Old_->c_str(), 1);
        else
            unsetenv(Name_.c_str());
    }

private:
    std::string Name_;
    std::optional<std::string> Old_;
};

class DiskAudio {
public:
    explicit DiskAudio(const QString& soundFont = FindGeneralMidiSoundFont())
        : Driver_("SDL_AUDIODRIVER", "disk"), File_("SDL_DISKAUDIOFILE", QFile::encodeName(Dir_.filePath("out.raw"))),
          Device(std::make_unique<TSdlAudioDevice>(soundFont)) {}

    // Frames (one sample per channel) written so far.
    std::size_t Frames() const {
        return std::size_t(QFile(Dir_.filePath("out.raw")).size()) / (2 * std::size_t(Device->Channels()));
    }
    std::size_t FramesFor(double seconds) const { return std::size_t(seconds * Device->Frequency()); }

    // Waits (events still run) until the device has written at least this many frames. The disk
    // driver writes at the pace of a real sound card.
    bool WaitForFrames(std::size_t frames) const {
        QElapsedTimer clock;
        clock.start();
        while (Frames() < frames) {
            if (clock.elapsed() > 30000)
                return false;
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        return true;
    }

    // The loudness of every frame written so far: its loudest channel's sample, as a magnitude.
    std::vector<int> Levels() const {
        QFile file(Dir_.filePath("out.raw"));
        std::vector<int> levels;
        if (!file.open(QIODevice::ReadOnly))
            return levels;
        const QByteArray bytes = file.readAll();
        const std::size_t channels = std::size_t(Device->Channels());
        levels.assign(std::size_t(bytes.size()) / (2 * channels), 0);
        for (std::size_t i = 0; i < levels.size() * channels; ++i) {
            const auto lo = std::uint8_t(bytes[qsizetype(2 * i)]);
            const auto hi = std::uint8_t(bytes[qsizetype(2 * i + 1)]);
            const int sample = std::int16_t(std::uint16_t(lo | hi << 8));
            levels[i / channels] = std::max(levels[i / channels], std::abs(sample));
        }
        return levels;
    }

private:
    QTemporaryDir Dir_;
    ScopedEnv Driver_;
    ScopedEnv File_;

public:
    std::unique_ptr<TSdlAudioDevice> Device;
};

// Louder than this is sound; the mixer's silence is exactly 0.
inline constexpr int kAudible = 300;

// The loudest level of the frames [from, to).
inline int Peak(const std::vector<int>& levels, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, levels.size()); ++i)
        peak = std::max(peak, levels[i]);
    return peak;
}

// The first frame at or after from that is audible; nullopt when there is none.
inline std::optional<std::size_t> Onset(const std::vector<int>& levels, std::size_t from) {
    for (std::size_t i = from; i < levels.size(); ++i)
        if (levels[i] > kAudible)
            return i;
    return std::nullopt;
}

} // namespace cross::test
