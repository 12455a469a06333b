#pragma once
// A tune player for tests: remembers every call ("open <file>", "close") and passes it on to a real
// player when one is given.

#include "TunePlayer.h"

#include <QStringList>

namespace cross::test {

class RecordingTune final : public ITunePlayer {
public:
    explicit RecordingTune(ITunePlayer* real = nullptr) : Real_(real) {}
    QStringList Calls;

    void OpenAndPlay(const QString& path) override {
        Calls << QStringLiteral("open ") + path;
        if (Real_)
            Real_->OpenAndPlay(path);
    }
    void Close() override {
        Calls << QStringLiteral("close");
        if (Real_)
            Real_->Close();
    }

private:
    ITunePlayer* Real_;
};

} // namespace cross::test
