// Allocation failures on demand: the test binaries replace the global operator new
// (FailingAllocation.cpp), so any allocation of what runs while a FailingAllocation lives can
// be made to throw std::bad_alloc.
#pragma once

namespace nudax::test_support {

// Makes allocation k (from 0) of what runs while it lives fail, and with `keep` all after it;
// with `thisThread` only the allocations of the thread that made it count (the window system's
// own threads go on as they were).
class FailingAllocation {
 public:
  FailingAllocation(long k, bool keep, bool thisThread = false);
  // Or every allocation of at least that many bytes on this thread, as when the address space runs
  // short: a large copy of the text fails, the small allocations around it do not.
  struct AtLeast {
    unsigned long bytes;
  };
  explicit FailingAllocation(AtLeast size);
  ~FailingAllocation();
  FailingAllocation(const FailingAllocation&) = delete;
  FailingAllocation& operator=(const FailingAllocation&) = delete;
  static bool Happened();
};

}  // namespace nudax::test_support
