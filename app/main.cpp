// The program entry: the switches are read before any window exists, then the main window runs.

#include "ApplicationTitle.h"
#include "CrossApplication.h"
#include "CrossError.h"
#include "CrossMainForm.h"
#include "ProgramHome.h"
#include "Prompts.h"
#include "CrossSettingsFile.h"
#include "SdlAudio.h"

#include <QDir>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char** argv) {
    cross::TCrossApplication app(argc, argv);

    cross::TProgramHome home;
    try {
        home = cross::TProgramHome::FromArguments(QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
    } catch (const cross::CrossError& error) {
        std::fprintf(stderr, "japcross: %s\n", error.what());
        return 2;
    }
    QDir().mkpath(home.Dir);
    // The starter puzzles are built beside the program; a new home gets them, and what could not be
    // copied comes on a later start.
    const auto seeding = home.SeedStarterLibrary(QCoreApplication::applicationDirPath() + QStringLiteral("/starter-games"));
    if (!seeding.Failures.isEmpty())
        cross::QtPrompts().ShowMessage(
            cross::ApplicationTitle(),
            QStringLiteral("Не все кроссворды стартовой библиотеки удалось скопировать в «%1»; остальные будут "
                           "скопированы при следующем запуске.\n\n")
                    .arg(home.GamesDir()) +
                seeding.Failures.join(QLatin1Char('\n')),
            cross::PromptIcon::Warning);

    cross::TAppSwitches switches;
    cross::LoadSettings(switches, home);
    // Without an audio device or a SoundFont the game plays on in silence.
    cross::TSdlAudioDevice audio;
    cross::TSdlSoundSink sound(audio);
    cross::TSdlTunePlayer tune(audio);
    cross::TCrossMainForm window(switches, home, cross::TMainFormServices{nullptr, &sound, &tune});
    window.show();
    return app.exec();
}
