#pragma once
// Counts every heap allocation of the benchmark program, so a benchmark can report allocations
// per frame. Include it in exactly one source of a benchmark executable.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> g_allocs{0};

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
