#include "SwappedSolution.h"

#include "PuzzleClues.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace cross {

namespace {

// A run moving by one cell: its ink leaves cell From and arrives at cell To, the cell beyond its
// other end, which was empty.
struct TRunMove {
    std::size_t From;
    std::size_t To;
};

// The moves of one line that keep its clue: the new end cell must not touch a run of the same code.
std::vector<TRunMove> RunMoves(const std::vector<std::uint8_t>& line) {
    std::vector<TRunMove> moves;
    const std::size_t n = line.size();
    for (std::size_t start = 0; start < n;) {
        const std::uint8_t code = line[start];
        std::size_t end = start;
        while (end + 1 < n && line[end + 1] == code)
            ++end;
        if (code != 0) {
            if (end + 1 < n && line[end + 1] == 0 && (end + 2 >= n || line[end + 2] != code))
                moves.push_back({start, end + 1});
            if (start >= 1 && line[start - 1] == 0 && (start < 2 || line[start - 2] != code))
                moves.push_back({end, start - 1});
        }
        start = end + 1;
    }
    return moves;
}

std::uint64_t Key(std::size_t line, std::size_t from, std::size_t to) {
    return (std::uint64_t(line) << 40) | (std::uint64_t(from) << 20) | std::uint64_t(to);
}

} // namespace

std::optional<TMainBoard> SwappedSolution(const TPuzzleClues& clues, const TMainBoard& solution) {
    const auto width = std::size_t(solution.Width());
    const auto height = std::size_t(solution.Height());
    auto cell = [&](std::size_t x, std::size_t y) { return solution.GetCell(std::int32_t(x), std::int32_t(y)); };
    std::vector<std::uint8_t> line;
    // Rows by their moves (From, To), and the moves of every column.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> rowsByMove;
    std::vector<std::vector<TRunMove>> rowMoves(height);
    for (std::size_t y = 0; y < height; ++y) {
        line.assign(width, 0);
        for (std::size_t x = 0; x < width; ++x)
            line[x] = cell(x, y);
        rowMoves[y] = RunMoves(line);
        for (const TRunMove& move : rowMoves[y])
            rowsByMove[Key(0, move.From, move.To)].push_back(y);
    }
    std::unordered_set<std::uint64_t> columnMoves;
    for (std::size_t x = 0; x < width; ++x) {
        line.assign(height, 0);
        for (std::size_t y = 0; y < height; ++y)
            line[y] = cell(x, y);
        for (const TRunMove& move : RunMoves(line))
            columnMoves.insert(Key(x + 1, move.From, move.To));
    }
    // Row y1 moves ink from column c1 to c2, row y2 from c2 to c1; column c1 then moves it from y1
    // to y2, column c2 from y2 to y1, all of one code.
    for (std::size_t y1 = 0; y1 < height; ++y1)
        for (const TRunMove& move : rowMoves[y1]) {
            const std::size_t c1 = move.From;
            const std::size_t c2 = move.To;
            const auto partners = rowsByMove.find(Key(0, c2, c1));
            if (partners == rowsByMove.end())
                continue;
            for (const std::size_t y2 : partners->second) {
                if (cell(c2, y2) != cell(c1, y1) || !columnMoves.count(Key(c1 + 1, y1, y2)) ||
                    !columnMoves.count(Key(c2 + 1, y2, y1)))
                    continue;
                TMainBoard other = solution;
                const std::uint8_t code = cell(c1, y1);
                other.SetCell(std::int32_t(c1), std::int32_t(y1), 0);
                other.SetCell(std::int32_t(c2), std::int32_t(y1), code);
                other.SetCell(std::int32_t(c2), std::int32_t(y2), 0);
                other.SetCell(std::int32_t(c1), std::int32_t(y2), code);
                const TPuzzleClues found = CluesOfPicture(other);
                if (found.Rows == clues.Rows && found.Columns == clues.Columns)
                    return other;
            }
        }
    return std::nullopt;
}

} // namespace cross
