// What the Windows file system shares between reading, listing and replacing files.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Status.h"
#include "platform/FileSystem.h"
#include "platform/win32/Wide.h"

namespace nudax::win32 {

Status LastError();
FileInfo InfoOf(HANDLE h, const BY_HANDLE_FILE_INFORMATION& by);
// What a path names (through symbolic links), with the system's own record of it where by is given.
Status InfoOfPath(const std::string& path, FileInfo& info, BY_HANDLE_FILE_INFORMATION* by);
Status WriteAll(HANDLE h, std::string_view bytes);
// Puts the file's bytes on disk, through the table of system calls.
Status Sync(HANDLE h);
// Renames the open file h over target by its handle, tried again a few times while another program
// holds the target a moment; 0 or the system's error.
DWORD RenameOver(HANDLE h, const std::string& target);

}  // namespace nudax::win32
