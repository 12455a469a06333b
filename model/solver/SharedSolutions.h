#pragma once
// The solutions the searches and SAT solvers of one check have found between them. Most puzzles
// that are slow to decide from their clues alone have many solutions far apart, and each worker of
// the check takes about as long for its second solution as for its first; two workers that have
// each found a different one have decided the check together.

#include "MainBoard.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace cross::solver {

class TSharedSolutions {
public:
    // Keeps solution unless it is known already. True once two different solutions are known.
    bool Add(const TMainBoard& solution);
    // True once a solution is known, and once two different ones are; cheap enough to ask at every
    // branch.
    bool Any() const { return Any_.load(std::memory_order_acquire); }
    bool Enough() const { return Enough_.load(std::memory_order_acquire); }
    // The solutions known, the first two once there are two.
    std::vector<TMainBoard> Solutions() const;

private:
    mutable std::mutex Mutex_;
    std::vector<TMainBoard> Solutions_;
    std::atomic<bool> Any_{false};
    std::atomic<bool> Enough_{false};
};

} // namespace cross::solver
