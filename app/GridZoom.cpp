#include "GridZoom.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace cross {

namespace {

// Steps close together near the puzzle's own size, wider apart far from it.
constexpr std::array ZoomPercents{25, 33, 50, 67, 75, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400, 500};

} // namespace

int ZoomedCellSize(int ownSize, int percent) {
    const long scaled = std::lround(double(ownSize) * percent / 100.0);
    return int(std::clamp<long>(scaled, MinZoomedCellSize, MaxZoomedCellSize));
}

std::optional<int> NextZoomPercent(int ownSize, int shownSize, int steps) {
    std::optional<int> found;
    int size = shownSize;
    const auto beyond = [&](int percent) {
        const int zoomed = ZoomedCellSize(ownSize, percent);
        return steps > 0 ? zoomed > size : zoomed < size;
    };
    for (int taken = 0; taken < std::abs(steps); ++taken) {
        std::optional<int> next;
        if (steps > 0) {
            const auto it = std::find_if(ZoomPercents.begin(), ZoomPercents.end(), beyond);
            if (it != ZoomPercents.end())
                next = *it;
        } else {
            const auto it = std::find_if(ZoomPercents.rbegin(), ZoomPercents.rend(), beyond);
            if (it != ZoomPercents.rend())
                next = *it;
        }
        if (!next)
            break;
        found = next;
        size = ZoomedCellSize(ownSize, *next);
    }
    return found;
}

int FittedCellSize(int width, int height, int cols, int rows) {
    // Every cell takes its size and the line after it.
    const int pitchX = cols > 0 ? width / cols : MaxZoomedCellSize + 1;
    const int pitchY = rows > 0 ? height / rows : MaxZoomedCellSize + 1;
    return std::clamp(std::min(pitchX, pitchY) - 1, MinZoomedCellSize, MaxZoomedCellSize);
}

} // namespace cross
