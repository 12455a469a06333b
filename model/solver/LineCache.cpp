#include "LineCache.h"

namespace cross::solver {

bool TLineCache::Solve(std::size_t line, const TLineClue& clue, std::size_t length, std::uint64_t& canEmpty,
                       std::uint64_t& canInk) {
    if (Cache_.empty())
        Cache_.resize(std::size_t(1) << CacheBits_);
    const std::uint64_t hash =
        (canEmpty * 0x9E3779B97F4A7C15ull) ^ (canInk * 0xC2B2AE3D27D4EB4Full) ^ (std::uint64_t(line + 1) * 0x165667B19E3779F9ull);
    TCachedLine& entry = Cache_[std::size_t((hash ^ (hash >> 29)) & (Cache_.size() - 1))];
    if (entry.Line == line + 1 && entry.CanEmpty == canEmpty && entry.CanInk == canInk) {
        canEmpty = entry.SolvedEmpty;
        canInk = entry.SolvedInk;
        return entry.Fits != 0;
    }
    // A table that fills up is worth a larger one for the rest of a long search.
    if (++CacheStores_ > 2 * Cache_.size() && CacheBits_ < LastCacheBits) {
        ++CacheBits_;
        CacheStores_ = 0;
        Cache_.assign(std::size_t(1) << CacheBits_, TCachedLine{});
        return Solve(line, clue, length, canEmpty, canInk);
    }
    entry.Line = std::uint32_t(line + 1);
    entry.CanEmpty = canEmpty;
    entry.CanInk = canInk;
    const bool fits = TLineSolver::SolveMasks(clue, length, canEmpty, canInk);
    entry.Fits = fits ? 1 : 0;
    entry.SolvedEmpty = canEmpty;
    entry.SolvedInk = canInk;
    return fits;
}

} // namespace cross::solver
