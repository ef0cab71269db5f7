// The one parallel loop of the full passes over a text (line index, wrap layout, character offsets,
// UTF-8 validity), and the one place the program starts a thread. A thread that cannot be started, or an exception in a
// piece, must not end the program: the pieces without a thread run on the caller's thread, and what a piece throws
// comes back to the caller once every piece has ended.
#pragma once

#include <cstddef>
#include <functional>
#include <thread>

namespace nudax {

// Runs work(k) for every k in [0, count): piece 0 on the caller's thread, each other one on a
// thread of its own, or on the caller's thread when no thread can be started for it. Returns when
// every piece has ended; then throws again the exception of the lowest piece that threw, if any
// (once a piece on the caller's thread has thrown, the caller begins no more).
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& work);

// The threads the pieces run on, used the same way by every loop: hardware_concurrency(), at
// least 1.
std::size_t HardwareThreads();

// Starts a thread as the loop does, for a worker of its own (the link checks); throws, as
// std::thread does, when none can start, so the caller decides what runs without it.
std::thread StartThread(std::function<void()> body);

// How a thread is started; tests put in one that fails. Set only while no loop runs. Returns the
// one it replaces; an empty function restores std::thread.
using ThreadStarter = std::function<std::thread(std::function<void()>)>;
ThreadStarter SetThreadStarter(ThreadStarter starter);

}  // namespace nudax
