// Listing a category of the puzzle browser over 2000 puzzle files, against only opening each file and
// reading its first 64 bytes.

#include "CrossSelectLevelForm.h"
#include "DialogServices.h"
#include "QuietWindow.h"

#include "AppSwitches.h"
#include "PuzzleFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>

namespace {

using namespace cross;

constexpr int FileCount = 2000;

struct TLibrary : bench::TQuietWindow {
    TLibrary() {
        QDir().mkpath(Form->Home().GamesDir());
        // 25 x 25 puzzles, all four difficulties in turn: a quarter of them in each category.
        for (int i = 0; i < FileCount; ++i) {
            TPuzzleState state;
            state.ClueDepth = 1;
            state.Editor = true;
            state.ResizeBoard(25, 25);
            state.Difficulty = i % 4;
            state.GameName = "Головоломка";
            state.GameAuthor = "Автор " + std::to_string(i);
            const std::string image = WritePuzzleImage(state, std::nullopt);
            QFile file(Form->Home().GamesDir() + QStringLiteral("/p%1.cwg").arg(i, 4, 10, QLatin1Char('0')));
            if (!file.open(QIODevice::WriteOnly))
                std::abort();
            file.write(image.data(), qint64(image.size()));
        }
    }
};

void BM_BrowserListCategory2000(benchmark::State& bench) {
    TLibrary library;
    TCrossSelectLevelForm browser(DialogContextOf(*library.Form));
    browser.SelectNode(8); // "Простые" / "Сложно"
    for (auto _ : bench)
        browser.FillFileList(browser.SelectedCategory(), false);
    bench.counters["listed"] = browser.ListModel->rowCount();
}
BENCHMARK(BM_BrowserListCategory2000)->Unit(benchmark::kMillisecond);

void BM_BrowserListCategory2000_Floor(benchmark::State& bench) {
    TLibrary library;
    const QString folder = library.Form->Home().GamesDir() + QLatin1Char('/');
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.cwg")}, QDir::Files, QDir::Name);
    for (auto _ : bench)
        for (const QString& name : names) {
            std::ifstream in(QFile::encodeName(folder + name).toStdString(), std::ios::binary);
            char head[64];
            in.read(head, sizeof head);
            benchmark::DoNotOptimize(head);
        }
}
BENCHMARK(BM_BrowserListCategory2000_Floor)->Unit(benchmark::kMillisecond);

} // namespace
