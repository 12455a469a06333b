#pragma once
// The same line with the same known cells comes up again and again in probing and search, so line
// results are kept in a table indexed by a hash of both, an entry overwriting whatever was there.

#include "LineSolver.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cross::solver {

// The bit-parallel line solver behind a table of its results (lines up to 63 cells of one code).
class TLineCache {
public:
    // TLineSolver::SolveMasks for line (its index in the puzzle) with this clue and length.
    bool Solve(std::size_t line, const TLineClue& clue, std::size_t length, std::uint64_t& canEmpty,
               std::uint64_t& canInk);

private:
    struct TCachedLine {
        std::uint64_t CanEmpty = 0;
        std::uint64_t CanInk = 0;
        std::uint64_t SolvedEmpty = 0;
        std::uint64_t SolvedInk = 0;
        std::uint32_t Line = 0; // the line's index + 1; 0 marks a free entry
        std::uint32_t Fits = 0;
    };
    static constexpr std::size_t FirstCacheBits = 12;
    static constexpr std::size_t LastCacheBits = 16;

    std::vector<TCachedLine> Cache_;
    std::size_t CacheBits_ = FirstCacheBits;
    std::size_t CacheStores_ = 0;
};

} // namespace cross::solver
