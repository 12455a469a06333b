#include "SolveBounds.h"

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <mutex>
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

std::size_t ResidentBytesAfterTrim() {
    {
        // One trim at a time: under a sanitizer's allocator the C library's own heap is first set up
        // by this call, and two threads doing that at once crash.
        static std::mutex trimMutex;
        const std::lock_guard lock(trimMutex);
        ::malloc_trim(0);
    }
    return std::max<std::size_t>(ResidentBytes(), 1);
}

std::size_t StartBytesOf(const TSolveLimits& limits) {
    return limits.StartBytes != 0 ? limits.StartBytes : ResidentBytesAfterTrim();
}

TSolveWatch::TSolveWatch(const TSolveLimits& limits, std::int64_t cells)
    : Limits_(limits), StartBytes_(StartBytesOf(limits)), NextMemoryLook_(std::chrono::steady_clock::now()),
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
