#include "LineSolver.h"

#include <algorithm>

namespace cross {

// A clue is read as a sequence of blocks: run j's cells, then one empty cell when run j + 1 has the
// same code (a mandatory gap), with any number of free empty cells before, between and after the
// blocks. Front_[j][i] says the first i cells can hold blocks 0..j-1 exactly; Back_[j][i] says cells
// i.. can hold blocks j..k-1. A block fits at s when both sides agree and its own cells allow it.
bool TLineSolver::Solve(const TLineClue& clue, TCellSet* cells, std::size_t length) {
    const std::size_t n = length;
    const std::size_t k = clue.size();
    const std::size_t stride = n + 1;

    // A line with every cell known needs only a comparison with its clue.
    if (std::all_of(cells, cells + n, IsDecided))
        return MatchesDecided(clue, cells, n);

    // Per run: its length, whether a gap must follow, and Fit_[j][s]: its block can start at s.
    Fit_.assign(k * stride, 0);
    CanEmpty_.resize(n + 1);
    for (std::size_t i = 0; i < n; ++i)
        CanEmpty_[i] = (cells[i] & EmptyCellBit) ? 1 : 0;
    CanEmpty_[n] = 0;
    Block_.resize(k);
    for (std::size_t j = 0; j < k; ++j) {
        const std::size_t run = std::size_t(std::max(clue[j].Length, 0));
        const std::size_t gap = j + 1 < k && clue[j + 1].Code == clue[j].Code ? 1 : 0;
        Block_[j] = run + gap;
        if (run == 0 || run + gap > n)
            return false;
        const TCellSet bit = CodeBit(clue[j].Code);
        std::uint8_t* fit = Fit_.data() + j * stride;
        // Cells from s on that can hold the code, counted backwards from the end. A gap past the end
        // reads CanEmpty_[n], which is 0.
        std::size_t stretch = 0;
        for (std::size_t s = n; s-- > 0;) {
            stretch = (cells[s] & bit) ? stretch + 1 : 0;
            fit[s] = stretch >= run && (gap == 0 || CanEmpty_[s + run]) ? 1 : 0;
        }
    }

    Front_.assign((k + 1) * stride, 0);
    Back_.assign((k + 1) * stride, 0);
    std::uint8_t* front = Front_.data();
    std::uint8_t* back = Back_.data();
    const std::uint8_t* canEmpty = CanEmpty_.data();

    front[0] = 1;
    for (std::size_t i = 1; i <= n; ++i)
        front[i] = front[i - 1] & canEmpty[i - 1];
    for (std::size_t j = 1; j <= k; ++j) {
        std::uint8_t* row = front + j * stride;
        const std::uint8_t* previous = front + (j - 1) * stride;
        const std::uint8_t* fit = Fit_.data() + (j - 1) * stride;
        const std::size_t block = Block_[j - 1];
        for (std::size_t i = block; i <= n; ++i)
            row[i] = (row[i - 1] & canEmpty[i - 1]) | (previous[i - block] & fit[i - block]);
    }
    if (!front[k * stride + n])
        return false;

    std::uint8_t* last = back + k * stride;
    last[n] = 1;
    for (std::size_t i = n; i-- > 0;)
        last[i] = last[i + 1] & canEmpty[i];
    for (std::size_t j = k; j-- > 0;) {
        std::uint8_t* row = back + j * stride;
        const std::uint8_t* next = back + (j + 1) * stride;
        const std::uint8_t* fit = Fit_.data() + j * stride;
        const std::size_t block = Block_[j];
        for (std::size_t i = n + 1 - block; i-- > 0;)
            row[i] = (row[i + 1] & canEmpty[i]) | (fit[i] & next[i + block]);
    }

    // Free empty cells: between block j - 1 and block j for some j.
    EmptyOk_.assign(n, 0);
    for (std::size_t j = 0; j <= k; ++j) {
        const std::uint8_t* before = front + j * stride;
        const std::uint8_t* after = back + j * stride + 1;
        for (std::size_t i = 0; i < n; ++i)
            EmptyOk_[i] |= before[i] & after[i] & canEmpty[i];
    }
    Allowed_.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        Allowed_[i] = EmptyOk_[i] ? EmptyCellBit : 0;
    // Run cells and mandatory gaps of every placement that both sides allow.
    for (std::size_t j = 0; j < k; ++j) {
        const std::size_t block = Block_[j];
        const std::size_t run = std::size_t(clue[j].Length);
        const std::uint8_t* before = front + j * stride;
        const std::uint8_t* after = back + (j + 1) * stride;
        const std::uint8_t* fit = Fit_.data() + j * stride;
        const TCellSet bit = CodeBit(clue[j].Code);
        std::size_t coveredUntil = 0; // cells below this are inside a placement of run j
        for (std::size_t i = 0; i < n; ++i) {
            if (i + block <= n && (before[i] & fit[i] & after[i + block])) {
                coveredUntil = i + run;
                if (block > run)
                    Allowed_[i + run] |= EmptyCellBit;
            }
            if (i < coveredUntil)
                Allowed_[i] |= bit;
        }
    }
    std::copy(Allowed_.begin(), Allowed_.end(), cells);
    return true;
}

bool TLineSolver::MatchesDecided(const TLineClue& clue, const TCellSet* cells, std::size_t length) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < length;) {
        if (cells[i] == EmptyCellBit) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < length && cells[end] == cells[i])
            ++end;
        if (next == clue.size() || CodeBit(clue[next].Code) != cells[i] || std::size_t(clue[next].Length) != end - i)
            return false;
        ++next;
        i = end;
    }
    return next == clue.size();
}

} // namespace cross
