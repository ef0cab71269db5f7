// How the platform the tests were built for treats names and failures, for the tests whose
// expectations differ between POSIX and Windows by the system's own rules.
#pragma once

namespace nudax::testing {

// Windows: "A.HTM" and "a.htm." name the file "a.htm". POSIX: they are other names.
bool NamesIgnoreCaseAndTrailingDots();
// The system's number for a full disk (ENOSPC, ERROR_DISK_FULL).
int DiskFullError();
// The system's number for a name that names nothing (ENOENT, ERROR_FILE_NOT_FOUND).
int NotFoundError();
// The system's number for a failed device (EIO, ERROR_IO_DEVICE).
int IoError();
// The system's number for a rename that cannot cross file systems (EXDEV, ERROR_NOT_SAME_DEVICE).
int CrossDeviceError();
// Windows: a replacement moves the temporary file by its open handle, under its own name. POSIX:
// by a second name of it made beside the target.
bool RenamesOpenFilesByHandle();
// The variable that names the folder the program's state folder is made in (XDG_STATE_HOME,
// LOCALAPPDATA).
const char* StateHomeVariable();

}  // namespace nudax::testing
