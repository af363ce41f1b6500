#pragma once
// Counts heap allocations made through operator new on the calling thread while a counter is
// open. Replaces the global operator new and delete for the whole program, so include it in
// exactly one source file of an executable. Memory comes from malloc and goes back to free in
// every form, so the pairs stay matched under AddressSanitizer as well.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace test {

namespace alloc_detail {
inline thread_local long* active = nullptr;

inline void* Take(std::size_t size) {
  if (active) ++*active;
  if (size == 0) size = 1;
  for (;;) {
    if (void* p = std::malloc(size)) return p;
    std::new_handler h = std::get_new_handler();
    if (!h) throw std::bad_alloc();
    h();
  }
}

inline void* TakeAligned(std::size_t size, std::align_val_t align) {
  if (active) ++*active;
  auto a = static_cast<std::size_t>(align);
  if (a < sizeof(void*)) a = sizeof(void*);
  std::size_t rounded = (size + a - 1) / a * a;
  if (rounded == 0) rounded = a;
  for (;;) {
    if (void* p = std::aligned_alloc(a, rounded)) return p;
    std::new_handler h = std::get_new_handler();
    if (!h) throw std::bad_alloc();
    h();
  }
}
}  // namespace alloc_detail

// Counts while alive; nested counters are not supported (the inner one wins until it closes).
class AllocCounter {
 public:
  AllocCounter() : previous_(alloc_detail::active) { alloc_detail::active = &count_; }
  ~AllocCounter() { alloc_detail::active = previous_; }
  AllocCounter(const AllocCounter&) = delete;
  AllocCounter& operator=(const AllocCounter&) = delete;
  long count() const { return count_; }

 private:
  long count_ = 0;
  long* previous_;
};

// Heap allocations made while running f.
template <class F>
long AllocationsIn(F&& f) {
  AllocCounter counter;
  f();
  return counter.count();
}

}  // namespace test

// The replacements must not be inline; this header is meant for one source file per program.
void* operator new(std::size_t size) {
  return test::alloc_detail::Take(size);
}
void* operator new[](std::size_t size) {
  return test::alloc_detail::Take(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return test::alloc_detail::Take(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return test::alloc_detail::Take(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t align) {
  return test::alloc_detail::TakeAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return test::alloc_detail::TakeAligned(size, align);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return test::alloc_detail::TakeAligned(size, align);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  try {
    return test::alloc_detail::TakeAligned(size, align);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
