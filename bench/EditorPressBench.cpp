// A press in the editor on a 500 x 500 picture: the clues are derived again and the whole view is
// repainted. Measured against the repaint alone; the derivation should not cost more than the paint.

#include "DrawGrid.h"
#include "QuietWindow.h"

#include "AppSwitches.h"
#include "CellCodes.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

using namespace cross;

constexpr int Side = 500;

// A shown 800 x 600 main window in the editor, over a random picture, silent and asking nothing.
struct TEditorBench : bench::TQuietWindow {
    TEditorBench() {
        Form->EditItemClick();
        Form->ResizeBoard(Side, Side);
        std::mt19937 random(424242u);
        std::uniform_int_distribution<int> ink(0, 1);
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x)
                Form->State().WorkBoard.SetCell(x, y, ink(random) ? CellFilled : CellUnmarked);
        Form->DeriveClues();
        Form->resize(800, 600);
        Form->show();
        QApplication::processEvents();
        Form->RepaintGrid();
    }
};

void BM_EditorPress_Board500(benchmark::State& state) {
    TEditorBench bench;
    // The grid as a user's click finds it: by the object name it keeps in the settings file.
    TDrawGrid& grid = *bench.Form->findChild<TDrawGrid*>(QStringLiteral("DrawGrid1"));
    const int d = bench.Form->State().ClueDepth;
    // The same cell every time: it toggles, and the picture stays random.
    const QPoint at = grid.CellRect(d + 2, d + 2).center();
    for (auto _ : state)
        bench.Form->BoardMouseDown(Qt::LeftButton, Qt::NoModifier, at.x(), at.y());
    state.counters["depth"] = bench.Form->State().ClueDepth;
}
BENCHMARK(BM_EditorPress_Board500)->Unit(benchmark::kMicrosecond);

void BM_EditorRepaintOnly_Board500(benchmark::State& state) {
    TEditorBench bench;
    for (auto _ : state)
        bench.Form->RepaintGrid();
}
BENCHMARK(BM_EditorRepaintOnly_Board500)->Unit(benchmark::kMicrosecond);

} // namespace
