// What the Windows file system shares between reading, listing and replacing files, and the calls
// that decide whether a replaced file is safely on disk, called through one table so that a test
// can watch them or make one fail.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/Status.h"
#include "platform/FileSystem.h"
#include "platform/win32/Wide.h"

namespace nudax::win32 {

struct SystemCalls {
  std::function<BOOL(HANDLE h, const void* data, DWORD n, DWORD* written)> write;
  std::function<BOOL(HANDLE h)> flush;
};

// The table in use; the real calls unless a test has put others in.
SystemCalls& Calls();

Status LastError();
FileInfo InfoOf(HANDLE h, const BY_HANDLE_FILE_INFORMATION& by);
// What a path names (through symbolic links), with the system's own record of it where by is given.
Status InfoOfPath(const std::string& path, FileInfo& info, BY_HANDLE_FILE_INFORMATION* by);
Status WriteAll(HANDLE h, std::string_view bytes);

}  // namespace nudax::win32
