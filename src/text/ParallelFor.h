// The one parallel loop of the full passes over a text (line index, wrap layout, character offsets,
// UTF-8 validity), on threads from the program's one thread starter. A thread that cannot be started, or an exception
// in a piece, must not end the program: the pieces without a thread run on the caller's thread, and what a piece throws
// comes back to the caller once every piece has ended.
#pragma once

#include <cstddef>
#include <functional>

#include "base/ThreadStart.h"

namespace nudax {

// Runs work(k) for every k in [0, count): piece 0 on the caller's thread, each other one on a
// thread of its own, or on the caller's thread when no thread can be started for it. Returns when
// every piece has ended; then throws again the exception of the lowest piece that threw, if any
// (once a piece on the caller's thread has thrown, the caller begins no more).
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work);

// The threads the pieces run on, used the same way by every loop: hardware_concurrency(), at
// least 1.
std::size_t HardwareThreads();

}  // namespace nudax
