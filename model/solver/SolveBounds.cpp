#include "SolveBounds.h"

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace cross {

namespace {

// The resident size is read from the kernel, which costs a few microseconds: not more often than this.
constexpr std::chrono::milliseconds MemoryLookInterval{5};

} // namespace

std::size_t ResidentBytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    unsigned long long pages = 0;
    unsigned long long resident = 0;
    const int read = std::fscanf(statm, "%llu %llu", &pages, &resident);
    std::fclose(statm);
    if (read != 2)
        return 0;
    return std::size_t(resident) * std::size_t(::sysconf(_SC_PAGESIZE));
}

namespace {

// Memory freed before the check is handed back first: memory the allocator keeps would otherwise be
// reused by the check without showing in its growth.
std::size_t ResidentBytesAfterTrim() {
    ::malloc_trim(0);
    return ResidentBytes();
}

} // namespace

TSolveWatch::TSolveWatch(const TSolveLimits& limits, std::int64_t cells)
    : Limits_(limits), StartBytes_(ResidentBytesAfterTrim()), NextMemoryLook_(std::chrono::steady_clock::now()),
      NextReport_(NextMemoryLook_ + SolveProgressInterval) {
    Report_.Cells = cells;
}

bool TSolveWatch::MustEnd() {
    Ticks_ = 0;
    if (Cancelled_ || Ended_ != TUndecidedReason::None)
        return true;
    if (Limits_.Stop.stop_requested()) {
        Cancelled_ = true;
        return true;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= Limits_.Deadline) {
        Ended_ = TUndecidedReason::Timeout;
        return true;
    }
    if (now >= NextMemoryLook_) {
        NextMemoryLook_ = now + MemoryLookInterval;
        if (!Affords(0)) {
            Ended_ = TUndecidedReason::Memory;
            return true;
        }
    }
    if (Limits_.Progress && now >= NextReport_) {
        NextReport_ = now + SolveProgressInterval;
        Limits_.Progress(Report_);
    }
    return false;
}

void TSolveWatch::ThrowIfEnded() const {
    if (Cancelled_)
        throw TSolveCancelled{};
    if (Ended_ != TUndecidedReason::None)
        throw TSolveUndecided{Ended_};
}

void TSolveWatch::Look() {
    if (MustEnd())
        ThrowIfEnded();
}

bool TSolveWatch::Affords(std::size_t bytes) const {
    const std::size_t now = ResidentBytes();
    const std::size_t used = now > StartBytes_ ? now - StartBytes_ : 0;
    return used + bytes <= Limits_.MemoryBound;
}

} // namespace cross
