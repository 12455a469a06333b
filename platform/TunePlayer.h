#pragma once
// Plays the puzzle's background tune (a MIDI file).

#include <QString>

namespace cross {

class ITunePlayer {
public:
    virtual ~ITunePlayer() = default;
    // Opens the file and plays it once from the beginning. Throws CrossError when it cannot.
    virtual void OpenAndPlay(const QString& path) = 0;
    // Stops and closes; nothing happens when nothing is open.
    virtual void Close() = 0;
};

} // namespace cross
