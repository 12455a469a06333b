#pragma once
// Sound effects and the background tune over SDL_mixer. One audio device serves both: effects on a
// single mixer channel (a new effect cuts off the one still playing), the tune as SDL_mixer music
// rendered by FluidSynth with a General MIDI SoundFont. Without a device, or without a SoundFont for
// the tune, everything is silent and the game goes on.

#include "SoundSink.h"
#include "TunePlayer.h"

#include <QString>
#include <QStringList>

#include <map>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace cross {

// The first existing General MIDI SoundFont among the usual places; empty when there is none.
// SDL_SOUNDFONTS (paths separated by ';') is looked at first.
QString FindGeneralMidiSoundFont();

// The audio device and the mixer; one at a time per process (SDL_mixer's state is global).
class TSdlAudioDevice {
public:
    // Opens the default output; soundFont empty means no tune can play.
    explicit TSdlAudioDevice(const QString& soundFont = FindGeneralMidiSoundFont());
    ~TSdlAudioDevice();
    TSdlAudioDevice(const TSdlAudioDevice&) = delete;
    TSdlAudioDevice& operator=(const TSdlAudioDevice&) = delete;

    bool IsOpen() const { return Open_; }
    const QString& SoundFont() const { return SoundFont_; }
    // Why the device did not open, for the curious; the game does not show it.
    const QString& OpenError() const { return OpenError_; }
    // The opened output: samples per second and channels (samples are signed 16-bit, little-endian).
    int Frequency() const { return Frequency_; }
    int Channels() const { return Channels_; }

private:
    bool SdlInit_ = false;
    bool Open_ = false;
    QString SoundFont_;
    QString OpenError_;
    int Frequency_ = 0;
    int Channels_ = 0;
};

// The built-in effects, read from the Qt resources "<prefix><NAME>.wav".
class TSdlSoundSink final : public ISoundSink {
public:
    explicit TSdlSoundSink(TSdlAudioDevice& device, QString resourcePrefix = QStringLiteral(":/sounds/"));
    ~TSdlSoundSink() override;
    TSdlSoundSink(const TSdlSoundSink&) = delete;
    TSdlSoundSink& operator=(const TSdlSoundSink&) = delete;

    // Starts the named effect and returns at once; an unknown name or no device plays nothing.
    void Play(const std::string& name) override;
    // True while an effect is still sounding.
    bool IsPlaying() const;

private:
    Mix_Chunk* Chunk(const std::string& name);

    TSdlAudioDevice& Device_;
    QString Prefix_;
    std::map<std::string, Mix_Chunk*> Chunks_; // null for a sound that could not be loaded
};

class TSdlTunePlayer final : public ITunePlayer {
public:
    explicit TSdlTunePlayer(TSdlAudioDevice& device) : Device_(device) {}
    ~TSdlTunePlayer() override;
    TSdlTunePlayer(const TSdlTunePlayer&) = delete;
    TSdlTunePlayer& operator=(const TSdlTunePlayer&) = delete;

    // Plays the file once. Without a device or a SoundFont nothing plays and nothing is reported;
    // a file that cannot be opened throws CrossError.
    void OpenAndPlay(const QString& path) override;
    void Close() override;
    // True while the tune is playing (false after it ended).
    bool IsPlaying() const;
    bool IsOpen() const { return Music_ != nullptr; }

private:
    TSdlAudioDevice& Device_;
    Mix_Music* Music_ = nullptr;
};

} // namespace cross
