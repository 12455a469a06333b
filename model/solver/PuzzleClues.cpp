#include "PuzzleClues.h"

#include "CellCodes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cross {

namespace {

TLineClue RunsOf(const std::vector<std::uint8_t>& line) {
    TLineClue runs;
    std::uint8_t previous = CellUnmarked;
    for (const std::uint8_t code : line) {
        if (IsInkCode(code)) {
            if (code == previous)
                ++runs.back().Length;
            else
                runs.push_back({1, code});
        }
        previous = IsInkCode(code) ? code : CellUnmarked;
    }
    return runs;
}

} // namespace

std::vector<TCellSet> CellCodesOf(const TPuzzleClues& clues) {
    const auto width = std::size_t(std::max(clues.Width, 0));
    const auto height = std::size_t(std::max(clues.Height, 0));
    std::vector<TCellSet> columnCodes(width, EmptyCellBit), rowCodes(height, EmptyCellBit);
    for (std::size_t x = 0; x < width; ++x)
        for (const TClueRun& run : clues.Columns[x])
            columnCodes[x] |= CodeBit(run.Code);
    for (std::size_t y = 0; y < height; ++y)
        for (const TClueRun& run : clues.Rows[y])
            rowCodes[y] |= CodeBit(run.Code);
    std::vector<TCellSet> cells(width * height);
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x)
            cells[y * width + x] = TCellSet(columnCodes[x] & rowCodes[y]);
    return cells;
}

TPuzzleClues CluesOfPicture(const TMainBoard& picture) {
    TPuzzleClues clues;
    clues.Width = picture.Width();
    clues.Height = picture.Height();
    std::vector<std::uint8_t> line;
    for (std::int32_t x = 0; x < clues.Width; ++x) {
        line.clear();
        for (std::int32_t y = 0; y < clues.Height; ++y)
            line.push_back(picture.GetCell(x, y));
        clues.Columns.push_back(RunsOf(line));
    }
    for (std::int32_t y = 0; y < clues.Height; ++y) {
        line.clear();
        for (std::int32_t x = 0; x < clues.Width; ++x)
            line.push_back(picture.GetCell(x, y));
        clues.Rows.push_back(RunsOf(line));
    }
    if (clues.Width <= 0 || clues.Height <= 0)
        return clues;
    TMainBoard solution(clues.Width, clues.Height);
    for (std::int32_t y = 0; y < clues.Height; ++y)
        for (std::int32_t x = 0; x < clues.Width; ++x)
            if (IsInkCode(picture.GetCell(x, y)))
                solution.SetCell(x, y, picture.GetCell(x, y));
    clues.Picture = std::move(solution);
    return clues;
}

} // namespace cross
