// The program entry: the switches are read before any window exists, then the main window runs.

#include "ApplicationTitle.h"
#include "CommandLine.h"
#include "CrossApplication.h"
#include "CrossError.h"
#include "CrossMainForm.h"
#include "ProgramHome.h"
#include "Prompts.h"
#include "CrossSettingsFile.h"
#include "EndSignals.h"
#include "SdlAudio.h"

#include <QDir>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char** argv) {
    // A wrong command line is answered before the window system is touched: without a display the
    // application object would abort before the usage could be shown.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    cross::TCommandLine commandLine;
    try {
        commandLine = cross::ParseCommandLine(arguments);
    } catch (const cross::CrossError& error) {
        std::fprintf(stderr, "japcross: %s\n%s", error.what(), cross::UsageText().toUtf8().constData());
        return 2;
    }

    cross::TCrossApplication app(argc, argv);
    // First, so that from here on (the start-up browser included) a signal ends the program
    // through the window's close path.
    cross::TEndSignals endSignals;
    // Until the window takes them over, a signal ends the program here, a box of the start-up too.
    const QMetaObject::Connection earlyEnd =
        QObject::connect(&endSignals, &cross::TEndSignals::EndRequested, &app, [] { QCoreApplication::exit(0); });

    cross::TProgramHome home;
    try {
        home = cross::TProgramHome::FromArguments(QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
    } catch (const cross::CrossError& error) {
        std::fprintf(stderr, "japcross: %s\n%s", error.what(), cross::UsageText().toUtf8().constData());
        return 2;
    }
    QDir().mkpath(home.Dir);
    // The starter puzzles are installed with the program or built beside it; a new home gets them,
    // and what could not be copied comes on a later start.
    const auto seeding =
        home.SeedStarterLibrary(cross::TProgramHome::StarterLibraryDir(QCoreApplication::applicationDirPath()));
    if (!seeding.Failures.isEmpty() && !endSignals.Requested())
        cross::QtPrompts().ShowMessage(
            cross::ApplicationTitle(),
            QStringLiteral("Не все кроссворды стартовой библиотеки удалось скопировать в «%1»; остальные будут "
                           "скопированы при следующем запуске.\n\n")
                    .arg(home.GamesDir()) +
                seeding.Failures.join(QLatin1Char('\n')),
            cross::PromptIcon::Warning);

    if (endSignals.Requested())
        return 0;
    QObject::disconnect(earlyEnd);

    cross::TAppSwitches switches;
    cross::LoadSettings(switches, home);
    // Without an audio device or a SoundFont the game plays on in silence.
    cross::TSdlAudioDevice audio;
    cross::TSdlSoundSink sound(audio);
    cross::TSdlTunePlayer tune(audio);
    cross::TMainFormServices services{nullptr, &sound, &tune};
    services.EndSignals = &endSignals;
    services.StartFile = commandLine.StartFile;
    cross::TCrossMainForm window(switches, home, services);
    // A signal during start-up has closed the window already; exec would wait for nothing.
    if (window.EndedBySignal())
        return 0;
    window.show();
    return app.exec();
}
