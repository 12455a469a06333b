#pragma once
// The cell size the grid shows: the puzzle's own (which is what its file keeps), zoomed in steps, or
// as large as lets the whole grid fit a window.

#include <optional>

namespace cross {

// Cells on screen are never smaller or larger than this, in pixels, whatever the zoom.
inline constexpr int MinZoomedCellSize = 4;
inline constexpr int MaxZoomedCellSize = 100;
// The puzzle's own size.
inline constexpr int NormalZoomPercent = 100;

// ownSize zoomed to percent of it, within the bounds above.
int ZoomedCellSize(int ownSize, int percent);

// The next zoom step beyond the one that shows cells of shownSize (steps > 0 larger, < 0 smaller),
// going |steps| steps that change the size; none when the bounds leave no step that way.
std::optional<int> NextZoomPercent(int ownSize, int shownSize, int steps);

// The largest cell size at which cols x rows cells and their lines fit width x height pixels,
// within the bounds above (a grid too large for the window even at the smallest size scrolls).
int FittedCellSize(int width, int height, int cols, int rows);

} // namespace cross
