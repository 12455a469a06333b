#include "SdlAudio.h"

#include "CrossError.h"

#include <QFile>
#include <QFileInfo>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

namespace cross {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBufferFrames = 1024;
// All effects share mixer channel 0, so each new one cuts off the one before.
constexpr int kEffectChannel = 0;

} // namespace

QString FindGeneralMidiSoundFont() {
    QStringList candidates;
    if (const char* fromEnvironment = std::getenv("SDL_SOUNDFONTS"))
        candidates << QString::fromLocal8Bit(fromEnvironment).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    candidates << QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2") << QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2")
               << QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2") << QStringLiteral("/usr/share/soundfonts/default.sf2")
               << QStringLiteral("/usr/share/soundfonts/FluidR3_GM.sf2");
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile())
            return path;
    return {};
}

TSdlAudioDevice::TSdlAudioDevice(const QString& soundFont) : SoundFont_(soundFont) {
    // SDL's own handlers would turn SIGTERM and SIGINT into SDL events that nobody reads, so the
    // program could not be stopped; it handles both itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        OpenError_ = QString::fromUtf8(SDL_GetError());
        return;
    }
    SdlInit_ = true;
    Mix_Init(MIX_INIT_MID);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16LSB, kChannels, kBufferFrames) != 0) {
        OpenError_ = QString::fromUtf8(Mix_GetError());
        return;
    }
    Open_ = true;
    Mix_AllocateChannels(1);
    Uint16 format = 0;
    Mix_QuerySpec(&Frequency_, &format, &Channels_);
    // Debian's SDL_mixer brings its own default, which outranks SDL_SOUNDFONTS; name ours after
    // every opening.
    if (!SoundFont_.isEmpty())
        Mix_SetSoundFonts(QFile::encodeName(SoundFont_).constData());
}

TSdlAudioDevice::~TSdlAudioDevice() {
    if (Open_) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    if (SdlInit_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// --- effects ---

TSdlSoundSink::TSdlSoundSink(TSdlAudioDevice& device, QString resourcePrefix)
    : Device_(device), Prefix_(std::move(resourcePrefix)) {}

TSdlSoundSink::~TSdlSoundSink() {
    if (Device_.IsOpen())
        Mix_HaltChannel(kEffectChannel);
    for (auto& [name, chunk] : Chunks_)
        if (chunk)
            Mix_FreeChunk(chunk);
}

Mix_Chunk* TSdlSoundSink::Chunk(const std::string& name) {
    if (auto found = Chunks_.find(name); found != Chunks_.end())
        return found->second;
    Mix_Chunk* chunk = nullptr;
    QFile file(Prefix_ + QString::fromStdString(name) + QStringLiteral(".wav"));
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // The mixer converts the sound to the device's format and keeps its own copy.
        if (SDL_RWops* stream = SDL_RWFromConstMem(bytes.constData(), int(bytes.size())))
            chunk = Mix_LoadWAV_RW(stream, 1);
    }
    Chunks_[name] = chunk;
    return chunk;
}

void TSdlSoundSink::Play(const std::string& name) {
    if (!Device_.IsOpen())
        return;
    Mix_Chunk* chunk = Chunk(name);
    if (!chunk)
        return;
    Mix_HaltChannel(kEffectChannel);
    // A failure to play is no reason to stop the game.
    Mix_PlayChannel(kEffectChannel, chunk, 0);
}

bool TSdlSoundSink::IsPlaying() const { return Device_.IsOpen() && Mix_Playing(kEffectChannel) != 0; }

// --- the tune ---

TSdlTunePlayer::~TSdlTunePlayer() { Close(); }

void TSdlTunePlayer::OpenAndPlay(const QString& path) {
    Close();
    if (!Device_.IsOpen() || Device_.SoundFont().isEmpty())
        return;
    Music_ = Mix_LoadMUS(QFile::encodeName(path).constData());
    if (!Music_)
        throw CrossError(QStringLiteral("Не удаётся открыть мелодию %1: %2")
                             .arg(path, QString::fromUtf8(Mix_GetError()))
                             .toStdString());
    // Once, from the beginning; a failure to start is ignored.
    Mix_PlayMusic(Music_, 1);
}

void TSdlTunePlayer::Close() {
    if (!Music_)
        return;
    Mix_HaltMusic();
    Mix_FreeMusic(Music_);
    Music_ = nullptr;
}

bool TSdlTunePlayer::IsPlaying() const { return Music_ && Mix_PlayingMusic() != 0; }

} // namespace cross
