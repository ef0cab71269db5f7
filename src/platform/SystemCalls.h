// The system calls that decide whether a written or replaced file is safely on disk, called through
// one table on every platform, so that a test can watch them or make one fail in the same words on
// each side of the platform layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "base/Status.h"
#include "platform/FileSystem.h"

namespace nudax::platform {

// An open file as the table names it: a descriptor on POSIX, a HANDLE on Windows.
using OpenFile = std::intptr_t;
inline constexpr OpenFile kNoOpenFile = -1;

// Each call gives back 0, or the system's number for what went wrong (errno, a Windows error code).
struct SystemCalls {
  // Writes at most n bytes of data, and says how many it wrote.
  std::function<int(OpenFile file, const void* data, std::size_t n, std::size_t& written)> write;
  // Puts what was written to the file (or to a folder's list of names) on the disk.
  std::function<int(OpenFile file)> sync;
  // Gives the file named from the name to, in place of what has it. Where the system renames an
  // open file by its handle, file is that handle; otherwise kNoOpenFile and the names alone count.
  std::function<int(OpenFile file, const std::string& from, const std::string& to)> rename;
};

// The table in use; the real calls unless a test has put others in.
SystemCalls& Calls();
// The real calls, for a test's stand-in to pass a call on to.
const SystemCalls& RealCalls();

// What the open file is: its identity and its size now.
Status InfoOfOpenFile(OpenFile file, FileInfo& info);

// Puts the calls back when it goes out of scope, whatever a test put in meanwhile.
class ScopedSystemCalls {
 public:
  ScopedSystemCalls() : saved_(Calls()) {}
  ~ScopedSystemCalls() { Calls() = saved_; }
  ScopedSystemCalls(const ScopedSystemCalls&) = delete;
  ScopedSystemCalls& operator=(const ScopedSystemCalls&) = delete;

 private:
  SystemCalls saved_;
};

}  // namespace nudax::platform
