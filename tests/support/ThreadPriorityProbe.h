// How large a share of the processor the calling thread is given, as the system ranks threads.
#pragma once

namespace nudax::test_support {

// Larger for a larger share; only comparisons between threads of one process mean anything.
int ThisThreadsPriority();
// The smallest share a thread of this process may be given.
int LowestThreadPriority();

}  // namespace nudax::test_support
