#pragma once
// What a check may spend, and what it tells while it runs: a stop request, a deadline, a bound on the
// memory it adds to the process, and a progress report at most a few times a second. The solver asks
// its watch often and cheaply; the watch looks at the clock and the resident size only now and then.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stop_token>

namespace cross {

enum class TSolvePhase {
    Lines,   // line logic to a fixed point
    Probing, // trying each value of each open cell
    Search,  // depth-first search over guesses
    Sat,     // the SAT solver
};

struct TSolveProgress {
    TSolvePhase Phase = TSolvePhase::Lines;
    std::int64_t Decided = 0; // cells down to one value at the point of the search reached last
    std::int64_t Cells = 0;
    std::int64_t Branches = 0;
    std::int64_t Probes = 0;
};

// Why a check ended without a verdict.
enum class TUndecidedReason {
    None,
    Timeout,
    Memory,
};

// The resident size is looked at every few milliseconds, and one step of the SAT solver (its garbage
// collection copies the clauses it keeps) may take up to half as much again before the next look: with
// this bound a check stays inside 512 MB.
inline constexpr std::size_t DefaultSolveMemoryBound = std::size_t(320) << 20;
// A deep search of a 100 x 100 board holds about half a megabyte of probe marks per level.
inline constexpr std::size_t DefaultProbeMarkBytes = std::size_t(32) << 20;
// Beyond about six further searches, the threads of a check from the clues alone slow each other
// down more than their variety gains.
inline constexpr int MostExtraSearches = 6;
// How often, at most, the progress report is called.
inline constexpr std::chrono::milliseconds SolveProgressInterval{250};

struct TSolveLimits {
    std::stop_token Stop;                           // a request ends the check as Cancelled
    std::chrono::steady_clock::time_point Deadline = // past it the check ends undecided
        std::chrono::steady_clock::time_point::max();
    std::size_t MemoryBound = DefaultSolveMemoryBound; // bytes the check may add to the resident size
    // Bytes the copies of probing's marks along one search path may take; deeper levels of a large
    // board try every cell again in their second branch instead of starting from their parent's marks.
    std::size_t ProbeMarkBytes = DefaultProbeMarkBytes;
    // Restarting searches, each with run weights of its own, that a check from the clues alone runs
    // besides its plain and its first restarting search; below 0, one per core of the machine beyond
    // the four threads those two and their SAT solvers take, up to MostExtraSearches.
    int ExtraSearches = -1;
    // The resident size the check is measured from. 0: the check takes it when it starts, once, so
    // that every thread of it counts against the same bound from the same point.
    std::size_t StartBytes = 0;
    // Called on the solving thread, at most once per SolveProgressInterval.
    std::function<void(const TSolveProgress&)> Progress;
};

// Thrown through the search when the user asks to stop.
struct TSolveCancelled {};
// Thrown through the search when the deadline or the memory bound is reached.
struct TSolveUndecided {
    TUndecidedReason Reason = TUndecidedReason::None;
};

// The resident size of this process in bytes (0 where it cannot be read).
std::size_t ResidentBytes();
// The resident size after memory freed earlier has been handed back to the system: memory the
// allocator keeps would otherwise be reused by a check without showing in its growth. Never 0.
std::size_t ResidentBytesAfterTrim();
// The size a check with these limits counts its memory from: theirs, or taken now.
std::size_t StartBytesOf(const TSolveLimits& limits);

class TSolveWatch {
public:
    TSolveWatch(const TSolveLimits& limits, std::int64_t cells);

    // Cheap; every few hundred calls it looks at the stop request, the clock and the memory, and
    // throws TSolveCancelled or TSolveUndecided when the check must end.
    void Tick() {
        if (++Ticks_ >= TicksPerLook)
            Look();
    }
    // Looks now; throws as Tick does.
    void Look();
    // Looks now without throwing: the reason the check must end, if any. For callers that cannot let
    // an exception through (the SAT solver's callback).
    bool MustEnd();
    // Throws what MustEnd found.
    void ThrowIfEnded() const;

    // Whether the check may still take bytes more memory than it holds now (for a step that allocates
    // much at once and cannot be stopped midway).
    bool Affords(std::size_t bytes) const;

    TSolveProgress& Progress() { return Report_; }
    void SetPhase(TSolvePhase phase) { Report_.Phase = phase; }

private:
    static constexpr unsigned TicksPerLook = 256;

    const TSolveLimits& Limits_;
    unsigned Ticks_ = 0;
    std::size_t StartBytes_ = 0;
    std::chrono::steady_clock::time_point NextMemoryLook_;
    std::chrono::steady_clock::time_point NextReport_;
    bool Cancelled_ = false;
    TUndecidedReason Ended_ = TUndecidedReason::None;
    TSolveProgress Report_;
};

} // namespace cross
