// Files: opening a big saved game (read, check, derive, show) against only reading its bytes, and
// batch-converting many solution files against only reading each source and writing a file of the
// target's size.

#include "DialogServices.h"
#include "GroupConvForm.h"
#include "QuietWindow.h"

#include "AppSwitches.h"
#include "CellCodes.h"
#include "ClueDerivation.h"
#include "PuzzleFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

using namespace cross;

using bench::TQuietWindow;

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

// A 500 x 500 game in progress: random picture, half of it marked, clues derived.
QString WriteBigSavedGame(const QString& folder) {
    TPuzzleState state;
    state.ClueDepth = 1;
    state.ResizeBoard(500, 500);
    std::mt19937 random(777);
    std::uniform_int_distribution<int> coin(0, 1);
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x) {
            state.PictureBoard.SetCell(x, y, coin(random) ? CellFilled : CellUnmarked);
            state.WorkBoard.SetCell(x, y, coin(random) ? CellMarkedEmpty : CellUnmarked);
        }
    DeriveClues(state);
    state.WorkMode = ModeSaveGame;
    const std::string image = WritePuzzleImage(state, std::nullopt);
    const QString path = folder + QStringLiteral("/big.scg");
    WriteFile(path, QByteArray(image.data(), qsizetype(image.size())));
    return path;
}

void BM_OpenSavedGame500(benchmark::State& bench) {
    TQuietWindow window;
    const QString path = WriteBigSavedGame(window.Home.path());
    for (auto _ : bench) {
        window.Form->State().WorkMode = ModeLoadSavedGame;
        window.Form->LoadPuzzleFile(path, TCrossMainForm::TLoadStart::SavedGame);
        window.Form->State().WorkMode = ModePlay;
    }
    bench.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_OpenSavedGame500)->Unit(benchmark::kMillisecond);

void BM_OpenSavedGame500_ReadBytesOnly(benchmark::State& bench) {
    TQuietWindow window;
    const QString path = WriteBigSavedGame(window.Home.path());
    for (auto _ : bench) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.constData());
    }
}
BENCHMARK(BM_OpenSavedGame500_ReadBytesOnly)->Unit(benchmark::kMillisecond);

constexpr int SolutionCount = 1000;
constexpr int SolutionSide = 35;

// 1000 random 35 x 35 solution files in source/.
void WriteSolutions(const QString& source) {
    QDir().mkpath(source);
    std::mt19937 random(99);
    std::uniform_int_distribution<int> coin(0, 1);
    for (int i = 0; i < SolutionCount; ++i) {
        QByteArray bytes;
        bytes.append(char(SolutionSide)).append(char(SolutionSide));
        for (int c = 0; c < SolutionSide * SolutionSide; ++c)
            bytes.append(coin(random) ? '\x02' : '\x00');
        WriteFile(source + QStringLiteral("/p%1.jcw").arg(i, 4, 10, QLatin1Char('0')), bytes);
    }
}

void BM_ConvertSolutions1000(benchmark::State& bench) {
    TQuietWindow window;
    const QString source = window.Home.path() + QStringLiteral("/jcw");
    WriteSolutions(source);
    window.Form->EditItemClick();
    TGroupConvForm dialog(window.Form->State(), DialogContextOf(*window.Form), ConversionStepsOf(*window.Form));
    dialog.SetSourceFolder(source);
    dialog.ReplaceExisting->setChecked(true);
    const QStringList names = QDir(source).entryList({QStringLiteral("*.jcw")}, QDir::Files, QDir::Name);
    for (auto _ : bench)
        for (const QString& name : names)
            dialog.ConvertFile(name);
}
BENCHMARK(BM_ConvertSolutions1000)->Unit(benchmark::kMillisecond);

void BM_ConvertSolutions1000_Floor(benchmark::State& bench) {
    TQuietWindow window;
    const QString source = window.Home.path() + QStringLiteral("/jcw");
    const QString dest = window.Home.path() + QStringLiteral("/out");
    WriteSolutions(source);
    QDir().mkpath(dest);
    const QStringList names = QDir(source).entryList({QStringLiteral("*.jcw")}, QDir::Files, QDir::Name);
    // The size of a converted 35 x 35 file with the window's defaults.
    TPuzzleState sample;
    sample.ClueDepth = 1;
    sample.Editor = true;
    sample.ResizeBoard(SolutionSide, SolutionSide);
    const QByteArray target(qsizetype(WritePuzzleImage(sample, std::nullopt).size()), 'x');
    for (auto _ : bench)
        for (const QString& name : names) {
            QFile in(source + QLatin1Char('/') + name);
            in.open(QIODevice::ReadOnly);
            const QByteArray bytes = in.readAll();
            benchmark::DoNotOptimize(bytes.constData());
            QFile out(dest + QLatin1Char('/') + name);
            out.open(QIODevice::WriteOnly);
            out.write(target);
        }
}
BENCHMARK(BM_ConvertSolutions1000_Floor)->Unit(benchmark::kMillisecond);

} // namespace
