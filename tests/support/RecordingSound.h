#pragma once
// A sound sink for tests: remembers the names of the effects asked for, in order.

#include "SoundSink.h"

#include <string>
#include <vector>

namespace cross::test {

class RecordingSound final : public ISoundSink {
public:
    std::vector<std::string> Played;
    void Play(const std::string& name) override { Played.push_back(name); }
};

} // namespace cross::test
