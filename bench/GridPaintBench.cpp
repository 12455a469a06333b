// Painting the main grid: a full repaint of an 800 x 600 view must cost the same whatever the board
// size (only the visible cells are painted) and stay within a small multiple of filling the view once;
// zoomed, about what the same cells cost at the puzzle's own size.

#include "DrawGrid.h"
#include "GridCellPainter.h"
#include "GridZoom.h"

#include "CellCodes.h"
#include "PuzzleState.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

using namespace cross;

constexpr int ViewWidth = 800;
constexpr int ViewHeight = 600;
constexpr int Depth = 10;

// A board in play: clue columns and rows with right-aligned numbers, some crossed out, and cells of
// every play code including "?" and the check mark. Fixed seed, so every run paints the same.
struct TBenchGrid {
    TPuzzleState State;
    TAppSwitches Switches;
    TGridCellPainter Painter{State, Switches};
    TDrawGrid Grid;

    TBenchGrid(int side, bool coloured) {
        State.ClueDepth = Depth;
        State.ResizeBoard(side, side);
        State.Coloured = coloured;
        std::mt19937 random(20240601u + unsigned(side));
        std::uniform_int_distribution<int> number(1, 25), runs(2, Depth), percent(0, 99), colour(4, 11);
        for (int line = 0; line < side; ++line) {
            const int count = runs(random);
            for (int slot = Depth - count; slot < Depth; ++slot) {
                const bool crossed = percent(random) < 30;
                State.ColumnClues.SetNumber(line, slot, number(random));
                State.ColumnClues.SetCrossed(line, slot, crossed);
                State.ColumnClues.SetColour(line, slot, std::uint8_t(colour(random)));
                State.RowClues.SetNumber(slot, line, number(random));
                State.RowClues.SetCrossed(slot, line, crossed);
                State.RowClues.SetColour(slot, line, std::uint8_t(colour(random)));
            }
        }
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const int p = percent(random);
                const std::uint8_t code = p < 45 ? CellUnmarked
                                          : p < 70 ? (coloured ? std::uint8_t(colour(random)) : CellFilled)
                                          : p < 90 ? CellMarkedEmpty
                                                   : CellUndefined;
                State.WorkBoard.SetCell(x, y, code);
            }
        Grid.SetColCount(State.GridColCount);
        Grid.SetRowCount(State.GridRowCount);
        Grid.SetDefaultSize(State.CellSize);
        Grid.SetColor(ToQColor(State.GridColour));
        Grid.SetDrawCell([this](QPainter& p, int c, int r, const QRect& rect) { Painter.Paint(p, c, r, rect); });
        Grid.resize(ViewWidth, ViewHeight);
    }
};

void PaintView(benchmark::State& state, TBenchGrid& grid) {
    QImage image(ViewWidth, ViewHeight, QImage::Format_ARGB32_Premultiplied);
    const QRect view(0, 0, ViewWidth, ViewHeight);
    for (auto _ : state) {
        QPainter painter(&image);
        grid.Grid.PaintArea(painter, view);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// (a) a 500 x 500 board, top-left: clues and board in view.
void BM_FullRepaint_Board500(benchmark::State& state) {
    auto grid = std::make_unique<TBenchGrid>(500, false);
    PaintView(state, *grid);
}
BENCHMARK(BM_FullRepaint_Board500);

// (b) the same view over a 40 x 40 board: the same number of cells on screen.
void BM_FullRepaint_Board40(benchmark::State& state) {
    auto grid = std::make_unique<TBenchGrid>(40, false);
    PaintView(state, *grid);
}
BENCHMARK(BM_FullRepaint_Board40);

// (c) the yardstick: one fill of the whole view.
void BM_FillView(benchmark::State& state) {
    QImage image(ViewWidth, ViewHeight, QImage::Format_ARGB32_Premultiplied);
    const QRect view(0, 0, ViewWidth, ViewHeight);
    const QColor colour(0x80, 0x80, 0x00);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(view, colour);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FillView);

// The middle of the big board: board cells only, every fifth line a separator.
void BM_FullRepaint_Board500_Scrolled(benchmark::State& state) {
    auto grid = std::make_unique<TBenchGrid>(500, false);
    grid->Grid.SetLeftCol(250);
    grid->Grid.SetTopRow(250);
    PaintView(state, *grid);
}
BENCHMARK(BM_FullRepaint_Board500_Scrolled);

// A coloured puzzle: many more distinct clue images (colour x number x crossed).
void BM_FullRepaint_Board500_Coloured(benchmark::State& state) {
    auto grid = std::make_unique<TBenchGrid>(500, true);
    PaintView(state, *grid);
}
BENCHMARK(BM_FullRepaint_Board500_Coloured);

// What a mouse press costs: one board cell repainted.
void BM_PaintOneCell(benchmark::State& state) {
    auto grid = std::make_unique<TBenchGrid>(40, false);
    QImage image(ViewWidth, ViewHeight, QImage::Format_ARGB32_Premultiplied);
    const QRect cell = grid->Grid.CellRect(Depth + 3, Depth + 4);
    for (auto _ : state) {
        QPainter painter(&image);
        grid->Grid.PaintArea(painter, cell);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintOneCell);

// The whole way through Qt: a shown widget repainting its viewport into the backing store.
void BM_WidgetRefresh_Board500(benchmark::State& state) {
    auto grid = std::make_unique<TBenchGrid>(500, false);
    grid->Grid.show();
    QApplication::processEvents();
    for (auto _ : state)
        grid->Grid.Refresh();
}
BENCHMARK(BM_WidgetRefresh_Board500);

} // namespace

namespace {

// The zoom: a 500 x 500 board in the 800 x 600 view at the smallest and the largest cells, each
// against the same number of cells at the puzzle's own size (a view as many cells across and down).
// ownSize: the puzzle's own cell size; 0 keeps the default.
void PaintCells(benchmark::State& state, int cellSize, QSize view, int ownSize = 0) {
    auto grid = std::make_unique<TBenchGrid>(500, false);
    if (ownSize > 0)
        grid->State.CellSize = ownSize;
    grid->Grid.SetDefaultSize(cellSize);
    grid->Grid.resize(view);
    QImage image(view, QImage::Format_ARGB32_Premultiplied);
    const QRect exposed(QPoint(0, 0), view);
    for (auto _ : state) {
        QPainter painter(&image);
        grid->Grid.PaintArea(painter, exposed);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    const int pitch = cellSize + 1;
    state.counters["cells"] = double(((view.width() + pitch - 1) / pitch) * ((view.height() + pitch - 1) / pitch));
}

// The view of cellSize's cells, shown at the puzzle's own size: as many columns and rows.
QSize SameCellsAtOwnSize(int cellSize) {
    const int pitch = cellSize + 1;
    const int own = TPuzzleState{}.CellSize + 1;
    return QSize((ViewWidth + pitch - 1) / pitch * own, (ViewHeight + pitch - 1) / pitch * own);
}

void BM_Zoom_Smallest_Board500(benchmark::State& state) { PaintCells(state, MinZoomedCellSize, QSize(ViewWidth, ViewHeight)); }
BENCHMARK(BM_Zoom_Smallest_Board500);

void BM_Zoom_Smallest_SameCellsAtOwnSize(benchmark::State& state) {
    PaintCells(state, TPuzzleState{}.CellSize, SameCellsAtOwnSize(MinZoomedCellSize));
}
BENCHMARK(BM_Zoom_Smallest_SameCellsAtOwnSize);

void BM_Zoom_Largest_Board500(benchmark::State& state) { PaintCells(state, MaxZoomedCellSize, QSize(ViewWidth, ViewHeight)); }
BENCHMARK(BM_Zoom_Largest_Board500);

void BM_Zoom_Largest_SameCellsAtOwnSize(benchmark::State& state) {
    PaintCells(state, TPuzzleState{}.CellSize, SameCellsAtOwnSize(MaxZoomedCellSize));
}
BENCHMARK(BM_Zoom_Largest_SameCellsAtOwnSize);

// Large cells cost their pixels whatever the zoom: the same view of a puzzle whose own cells are as
// large, not zoomed.
void BM_Zoom_Largest_PuzzleOfThatOwnSize(benchmark::State& state) {
    PaintCells(state, MaxZoomedCellSize, QSize(ViewWidth, ViewHeight), MaxZoomedCellSize);
}
BENCHMARK(BM_Zoom_Largest_PuzzleOfThatOwnSize);

} // namespace
