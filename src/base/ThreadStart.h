// The one place the program starts a thread: the parallel loop of the text's full passes and the
// workers of its own (the link checks, the searches in files) all start theirs here, so that a
// test can put in a starter that fails and see each of them go on without the thread.
#pragma once

#include <functional>
#include <thread>

namespace nudax {

// Starts a thread running body; throws, as std::thread does, when none can start, so the caller
// decides what runs without it.
std::thread StartThread(std::function<void()> body);

// Runs body(true) on a thread of its own, or, when none can start, body(false) here before it
// returns (an empty std::thread then): work that may run in the background but must not be lost.
std::thread StartThreadOrRunHere(const std::function<void(bool ownThread)>& body);

// How a thread is started; tests put in one that fails. Set only while no thread is being started.
// Returns the one it replaces; an empty function restores std::thread.
using ThreadStarter = std::function<std::thread(std::function<void()>)>;
ThreadStarter SetThreadStarter(ThreadStarter starter);

}  // namespace nudax
