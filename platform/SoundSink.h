#pragma once
// Where the game's sound effects go, by resource name ("NEW", "UNDO", ...).

#include <string>

namespace cross {

class ISoundSink {
public:
    virtual ~ISoundSink() = default;
    // Starts the named effect at once; a sound still playing is cut off.
    virtual void Play(const std::string& name) = 0;
};

} // namespace cross
