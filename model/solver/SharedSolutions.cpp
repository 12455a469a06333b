/*
 * Gathers at most two different solutions from several threads; a mutex guards the list, and
 * atomic flags spare pollers the lock.
 */
#include "SharedSolutions.h"

#include <algorithm>

namespace cross::solver {

bool TSharedSolutions::Add(const TMainBoard& solution) {
    const std::lock_guard lock(Mutex_);
    if (Solutions_.size() < 2 && std::find(Solutions_.begin(), Solutions_.end(), solution) == Solutions_.end()) {
        Solutions_.push_back(solution);
        Any_.store(true, std::memory_order_release);
        if (Solutions_.size() == 2)
            Enough_.store(true, std::memory_order_release);
    }
    return Solutions_.size() >= 2;
}

std::vector<TMainBoard> TSharedSolutions::Solutions() const {
    const std::lock_guard lock(Mutex_);
    // The copy is made before the lock is released, so a concurrent Add cannot disturb it.
    return Solutions_;
}

} // namespace cross::solver
