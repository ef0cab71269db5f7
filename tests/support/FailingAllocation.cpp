#include "support/FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

std::atomic<long> g_failIn{-1};          // allocations left before one fails; -1: none fails
std::atomic<bool> g_keepFailing{false};  // once one failed, every one after it fails too
std::atomic<bool> g_failed{false};
std::atomic<bool> g_oneThread{false};
std::thread::id g_thread;                // set before g_failIn, read after it
std::atomic<std::size_t> g_failFrom{0};  // a size from which every allocation fails; 0: none

void* Allocate(std::size_t n) {
  if (const std::size_t from = g_failFrom.load(std::memory_order_acquire);
      from > 0 && n >= from && std::this_thread::get_id() == g_thread) {
    g_failed = true;
    throw std::bad_alloc();
  }
  const bool counted = !g_oneThread.load() || std::this_thread::get_id() == g_thread;
  // Once one failed the count stands below 0, so the ones after it are failed here.
  if (counted && g_failed.load() && g_keepFailing.load()) throw std::bad_alloc();
  if (counted && g_failIn.load(std::memory_order_acquire) >= 0 && g_failIn.fetch_sub(1) == 0) {
    g_failed = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace nudax::test_support {

FailingAllocation::FailingAllocation(long k, bool keep, bool thisThread) {
  g_failed = false;
  g_keepFailing = keep;
  g_oneThread = thisThread;
  g_thread = std::this_thread::get_id();
  g_failIn.store(k, std::memory_order_release);
}

FailingAllocation::FailingAllocation(AtLeast size) {
  g_failed = false;
  g_thread = std::this_thread::get_id();
  g_failFrom.store(size.bytes, std::memory_order_release);
}

FailingAllocation::~FailingAllocation() {
  g_failFrom = 0;
  g_failIn = -1;
  g_keepFailing = false;
  g_oneThread = false;
}

bool FailingAllocation::Happened() { return g_failed; }

}  // namespace nudax::test_support
