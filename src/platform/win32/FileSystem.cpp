// The file system on Windows: UTF-8 names turned into UTF-16 at each call, long paths, and files
// replaced the way Windows allows it while other programs hold them open.
#include "platform/FileSystem.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>

#include "platform/FailureMessages.h"
#include "platform/Path.h"
#include "platform/SystemCalls.h"
#include "platform/win32/Replace.h"
#include "platform/win32/Wide.h"

namespace nudax {

namespace win32 {

// Call it straight after the failing call, since a later system call may overwrite the thread's
// error code.
Status LastError() { return Status::Failed(static_cast<int>(::GetLastError())); }

std::int64_t Nanoseconds(const FILETIME& t) {
  // 100 ns steps since 1601: only differences and equality are ever asked of it.
  const std::uint64_t ticks = (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  return static_cast<std::int64_t>(ticks) * 100;
}

// The folder attribute is tested first; only for something else does the handle's type tell a disk
// file from a pipe or device.
FileInfo InfoOf(HANDLE h, const BY_HANDLE_FILE_INFORMATION& by) {
  FileInfo info;
  if (by.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
    info.kind = FileKind::Folder;
  else
    info.kind = ::GetFileType(h) == FILE_TYPE_DISK ? FileKind::Regular : FileKind::Other;
  info.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(by.nFileSizeHigh) << 32) | by.nFileSizeLow);
  info.device = by.dwVolumeSerialNumber;
  // The volume serial and this index together tell whether two handles or names lead to the same
  // file.
  info.inode = (static_cast<std::uint64_t>(by.nFileIndexHigh) << 32) | by.nFileIndexLow;
  info.modifiedNs = Nanoseconds(by.ftLastWriteTime);
  return info;
}

HANDLE OpenForInfo(const std::string& path) {
  // No access asked: any file opens, whoever holds it; folders need the backup flag to open.
  return ::CreateFileW(SystemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// On failure info is left as it was. Where by is given, the record is written straight into it.
Status InfoOfPath(const std::string& path, FileInfo& info, BY_HANDLE_FILE_INFORMATION* by) {
  Handle h(OpenForInfo(path));
  if (!h.valid()) return LastError();
  BY_HANDLE_FILE_INFORMATION local{};
  BY_HANDLE_FILE_INFORMATION& got = by ? *by : local;
  if (!::GetFileInformationByHandle(h.get(), &got)) return LastError();
  info = InfoOf(h.get(), got);
  return {};
}

Status WriteAll(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t written = 0;
    const int error =
        platform::Calls().write(reinterpret_cast<platform::OpenFile>(h), bytes.data(), bytes.size(), written);
    if (error != 0) return Status::Failed(error);
    bytes.remove_prefix(written);
  }
  return {};
}

Status Sync(HANDLE h) {
  if (const int error = platform::Calls().sync(reinterpret_cast<platform::OpenFile>(h)); error != 0)
    return Status::Failed(error);
  return {};
}

}  // namespace win32

namespace platform {

const SystemCalls& RealCalls() {
  static const SystemCalls calls{
      [](OpenFile file, const void* data, std::size_t n, std::size_t& written) {
        // Limited before the cast to 32 bits, where a size of exactly 4 GiB would otherwise become
        // 0.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(n, std::size_t{1} << 30));
        DWORD done = 0;
        if (!::WriteFile(reinterpret_cast<HANDLE>(file), data, chunk, &done, nullptr))
          return static_cast<int>(::GetLastError());
        written = done;
        return 0;
      },
      [](OpenFile file) {
        return ::FlushFileBuffers(reinterpret_cast<HANDLE>(file)) ? 0 : static_cast<int>(::GetLastError());
      },
      [](OpenFile file, const std::string& from, const std::string& to) {
        // With an open file the rename goes by its handle and from is not used.
        if (file != kNoOpenFile) return static_cast<int>(win32::RenameOver(reinterpret_cast<HANDLE>(file), to));
        // By name only when the file is no longer open: the old file's attributes stay, and a
        // reader that allows deletion does not stop it.
        if (::ReplaceFileW(win32::SystemPath(to).c_str(), win32::SystemPath(from).c_str(), nullptr,
                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
          return 0;
        return static_cast<int>(::GetLastError());
      },
  };
  return calls;
}

// A changeable copy of the real table, made at first use. Replacing an entry affects later writes,
// syncs and renames made through it, while RealCalls keeps the originals.
SystemCalls& Calls() {
  static SystemCalls calls = RealCalls();
  return calls;
}

// Asks the handle, not a name, so the answer concerns the opened file even if its name now leads
// elsewhere.
Status InfoOfOpenFile(OpenFile file, FileInfo& info) {
  BY_HANDLE_FILE_INFORMATION by{};
  const HANDLE h = reinterpret_cast<HANDLE>(file);
  if (!::GetFileInformationByHandle(h, &by)) return win32::LastError();
  info = win32::InfoOf(h, by);
  return {};
}

}  // namespace platform

using win32::Handle;
using win32::LastError;
using win32::SystemPath;

// ERROR_DIRECTORY_NOT_SUPPORTED, "An operation is not supported on a directory", which older
// headers lack.
Status FolderStatus() { return Status::Failed(336); }

Status NotRegularFileStatus() { return Status::Failed(ERROR_BAD_FILE_TYPE, std::string(messages::kNotRegularFile)); }

// Follows links, so a link to a folder is a Folder here, while ListFolder reports the same name as
// a Link.
Status Stat(const std::string& path, FileInfo& info) { return win32::InfoOfPath(path, info, nullptr); }

// Asks about the name itself, so a link whose target is gone still exists. Any failure to read the
// attributes counts as absence.
bool NameExists(const std::string& path) {
  if (path.empty()) return false;
  return ::GetFileAttributesW(SystemPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Given a symbolic link, this removes the link and leaves its target alone.
Status DeleteFile(const std::string& path) {
  if (!::DeleteFileW(SystemPath(path).c_str())) return LastError();
  return {};
}

// Calls entry once for each name found, with "." and ".." included where the system lists them, so
// callers must skip those themselves.
Status ListFolder(const std::string& folder, const std::function<void(std::string_view, FileKind)>& entry) {
  std::wstring pattern = SystemPath(folder);
  // Without the separator, "C:\docs" would become "C:\docs*" and match its neighbours instead of
  // its contents.
  if (!pattern.empty() && pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  WIN32_FIND_DATAW found;
  const std::unique_ptr<void, decltype(&::FindClose)> find(
      ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                         FIND_FIRST_EX_LARGE_FETCH),
      &::FindClose);
  if (find.get() == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    // An empty drive root has not even "." to give.
    if (error == ERROR_FILE_NOT_FOUND) return {};
    return Status::Failed(static_cast<int>(error));
  }
  do {
    FileKind kind = FileKind::Regular;
    // The link test comes before the folder test because a link to a folder carries the directory
    // attribute too. dwReserved0 holds a tag only when the reparse attribute is set. Other reparse
    // points, such as junctions, fall through and are listed as folders.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && found.dwReserved0 == IO_REPARSE_TAG_SYMLINK)
      kind = FileKind::Link;
    else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      kind = FileKind::Folder;
    const std::string name = win32::Utf8(found.cFileName);
    // The view given to entry lasts only for this call; RemoveLeftCopies copies the names it
    // keeps.
    entry(name, kind);
  } while (::FindNextFileW(find.get(), &found));
  // FindNextFileW returns false both at the end and on failure, and only the error code tells them
  // apart.
  if (::GetLastError() != ERROR_NO_MORE_FILES) return LastError();
  return {};
}

std::string WorkingFolder() {
  // The first call returns the room needed with the NUL, the second the length without it:
  // "C:\work" gives 8, then 7, and ends as "C:/work/". If got is not below need, the working
  // folder changed to a longer one in between, and the result is empty.
  const DWORD need = ::GetCurrentDirectoryW(0, nullptr);
  if (need == 0) return "";
  std::wstring cwd(need, L'\0');
  const DWORD got = ::GetCurrentDirectoryW(need, cwd.data());
  if (got == 0 || got >= need) return "";
  cwd.resize(got);
  // Inside the program names are joined by '/', which every wide file function takes as well.
  std::string folder = win32::Utf8(cwd);
  std::replace(folder.begin(), folder.end(), '\\', '/');
  // A drive root such as "C:/" already ends in its separator and gets no second one.
  if (folder.back() != '/') folder += '/';
  return folder;
}

// The value -1 is INVALID_HANDLE_VALUE as an integer and marks a reader with nothing open.
FileReader::~FileReader() {
  if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

Status FileReader::Open(const std::string& path) {
  if (handle_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
  // Cleared at once, so that if this Open fails early, the destructor does not close the old
  // handle a second time.
  handle_ = -1;
  FileInfo before;
  // Checked before opening, because a folder opened without the backup flag would fail with a
  // plain access error. If Stat itself fails, the open below reports the reason.
  if (Stat(path, before).ok() && before.kind != FileKind::Regular)
    return before.kind == FileKind::Folder ? FolderStatus() : NotRegularFileStatus();
  // Others may go on writing, renaming or deleting it while it is read, as on POSIX.
  const HANDLE h =
      ::CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return LastError();
  // Stored before the remaining checks, so a file they refuse is still closed by the next Open or
  // the destructor.
  handle_ = reinterpret_cast<std::intptr_t>(h);
  BY_HANDLE_FILE_INFORMATION by{};
  if (!::GetFileInformationByHandle(h, &by)) return LastError();
  info_ = win32::InfoOf(h, by);
  // The kind is checked again on the handle, since the name may have come to mean something else
  // after Stat.
  if (info_.kind == FileKind::Folder) return FolderStatus();
  if (info_.kind != FileKind::Regular) return NotRegularFileStatus();
  return {};
}

// Success with got at 0 means the end of the file when n is not 0. One call reads at most 1 GiB,
// so a caller wanting more must loop.
Status FileReader::Read(char* to, std::size_t n, std::size_t& got) {
  got = 0;
  DWORD read = 0;
  const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(n, std::size_t{1} << 30));
  if (!::ReadFile(reinterpret_cast<HANDLE>(handle_), to, chunk, &read, nullptr)) {
    if (::GetLastError() == ERROR_HANDLE_EOF) return {};
    return LastError();
  }
  got = read;
  return {};
}

}  // namespace nudax
