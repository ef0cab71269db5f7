// How the platform the tests were built for treats names and failures, for the tests whose
// expectations differ between POSIX and Windows by the system's own rules.
#pragma once

#include <filesystem>
#include <string>

namespace nudax::test_support {

// Windows: "A.HTM" and "a.htm." name the file "a.htm". POSIX: they are other names.
bool NamesIgnoreCaseAndTrailingDots();
// POSIX: a name is any bytes but '/' and NUL, '"' and bytes that are no UTF-8 too. Windows: a name
// is UTF-16 (UTF-8 inside the program) and holds no '"'.
bool NamesMayBeAnyBytes();
bool NamesMayHoldQuotes();
// The path of a UTF-8 name for the C++ library's streams, which on Windows would take it for the
// system's ANSI code page.
std::filesystem::path StreamPath(const std::string& utf8);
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
// POSIX: a folder's or file's mode bits keep an unprivileged writer out (see AsUnprivileged).
// Windows: they only set the read-only attribute, which no folder and no writer as root heeds.
bool ModesKeepWritersOut();
// A folder in which no file can be made, not even by root: "/proc" ("Z:/proc" under wine, which
// shows the Unix root as drive Z:); "" where there is none.
std::string FolderNoFileCanBeMadeIn();
// The colour font the platform draws emoji in (Segoe UI Emoji on Windows, Noto Color Emoji on a
// Linux desktop).
const char* EmojiFontFamily();
// The variable that names the folder the program's state folder is made in (XDG_STATE_HOME,
// LOCALAPPDATA).
const char* StateHomeVariable();

}  // namespace nudax::test_support
