#pragma once
// Counts the heap allocations Bullet and Detour make through their own allocator hooks (they call malloc
// past operator new), beside CountingAllocator.h's count of operator new. Include in exactly one source file
// of a benchmark executable, and call CountBackendAllocations() before the first physics or navigation use.
#include <atomic>
#include <cstdlib>

#include "bench/CountingAllocator.h"
#include "engine/navigation/internal/Detour.h"
#include "engine/physics/internal/Bullet.h"

inline std::atomic<long> gBackendAllocations{0};

inline void* CountedBulletAlloc(std::size_t n) {
    gBackendAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n);
}
inline void CountedBulletFree(void* p) {
    std::free(p);
}
inline void* CountedDetourAlloc(std::size_t n, dtAllocHint) {
    gBackendAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n);
}
inline void CountedDetourFree(void* p) {
    std::free(p);
}

inline void CountBackendAllocations() {
    btAlignedAllocSetCustom(CountedBulletAlloc, CountedBulletFree);
    dtAllocSetCustom(CountedDetourAlloc, CountedDetourFree);
}

// Every heap allocation so far: ours (operator new) and the back ends'.
inline long AllAllocations() {
    return gAllocations.load() + gBackendAllocations.load();
}
