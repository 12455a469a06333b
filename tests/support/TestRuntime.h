#pragma once
// What every Qt test program sets up before its application: the audio driver that plays nowhere,
// a private 0700 runtime folder (so Qt neither complains nor shares one with a desktop session),
// and Qt's test mode for the standard folders.

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace cross::test {

// Keep what it returns for the whole run: the runtime folder goes with it.
inline std::unique_ptr<QTemporaryDir> PrepareTestRuntime() {
    if (!std::getenv("SDL_AUDIODRIVER"))
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto runtimeDir = std::make_unique<QTemporaryDir>();
    if (runtimeDir->isValid()) {
        QFile::setPermissions(runtimeDir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        setenv("XDG_RUNTIME_DIR", runtimeDir->path().toLocal8Bit().constData(), 1);
    }
    QStandardPaths::setTestModeEnabled(true);
    return runtimeDir;
}

} // namespace cross::test
