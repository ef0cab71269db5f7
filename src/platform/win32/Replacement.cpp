// A file replaced on Windows: the new file is written beside the target and renamed over it by its
// handle, with POSIX semantics where the system has them, so a reader that allows deletion does not
// stop the save, and with a few short retries for a scanner that holds it a moment; a file with
// other hard links is written in place, as on POSIX.
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <random>
#include <vector>

#include "platform/FailureMessages.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/SystemCalls.h"
#include "platform/win32/Replace.h"
#include "platform/win32/Wide.h"

namespace nudax {

namespace {

using win32::Handle;
using win32::LastError;
using win32::SystemPath;

constexpr std::string_view kBesideMark = ".nudax-";
constexpr std::size_t kUniqueChars = 6;
constexpr std::size_t kCopyBlock = std::size_t{1} << 20;

// Another program that has the file open for a moment (a virus scanner, an indexer) holds up a
// rename: it is tried again a few times before the failure is reported.
constexpr int kRetries = 10;
bool Transient(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

std::string TempPrefixBeside(std::string_view name) {
  return "." + std::string(name.substr(0, 180)) + std::string(kBesideMark);
}

// A new file of ours: nobody else may write, rename or delete it while we hold it, which is also
// what tells a running editor's copy from one that a killed editor left.
HANDLE CreateOurs(const std::string& path) {
  return ::CreateFileW(SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr,
                       CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE MakeTempBeside(const std::string& target, std::string& path) {
  static constexpr std::string_view kChars = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  const PathParts parts = SplitPath(target);
  for (int tries = 0; tries < 100; ++tries) {
    path = std::string(parts.folder) + TempPrefixBeside(parts.name);
    for (std::size_t k = 0; k < kUniqueChars; ++k) path += kChars[random() % kChars.size()];
    const HANDLE h = CreateOurs(path);
    if (h != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) return h;
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

namespace win32 {

// Renames the open file h over target. By its handle, so the file that takes the target's place is
// the one we wrote whatever became of its name; with POSIX semantics where the system has them, so
// that a program reading the target with leave to delete it does not stop the rename.
DWORD RenameOver(HANDLE h, const std::string& target) {
  const std::wstring to = win32::SystemPath(target);
  const std::size_t size = offsetof(FILE_RENAME_INFO, FileName) + (to.size() + 1) * sizeof(wchar_t);
  std::vector<std::byte> buffer(size);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(to.size() * sizeof(wchar_t));
  std::memcpy(info->FileName, to.c_str(), (to.size() + 1) * sizeof(wchar_t));
  // The flags share their place with the older form's one-byte ReplaceIfExists.
  constexpr DWORD kReplaceIfExists = 0x1, kPosixSemantics = 0x2;
  bool posix = true;
  for (int attempt = 0;; ++attempt) {
    const DWORD flags = posix ? kReplaceIfExists | kPosixSemantics : TRUE;
    std::memcpy(buffer.data(), &flags, sizeof flags);
    // FileRenameInfoEx (22, Windows 10 1607 and later), which older headers lack.
    const auto kind = posix ? static_cast<FILE_INFO_BY_HANDLE_CLASS>(22) : FileRenameInfo;
    if (::SetFileInformationByHandle(h, kind, info, static_cast<DWORD>(size))) return ERROR_SUCCESS;
    const DWORD error = ::GetLastError();
    if (posix && !Transient(error) && error != ERROR_NOT_SAME_DEVICE && error != ERROR_PATH_NOT_FOUND) {
      posix = false;  // a system without them: the older rename
      continue;
    }
    if (!Transient(error) || attempt >= kRetries) return error;
    ::Sleep(static_cast<DWORD>(10 * (attempt + 1)));
  }
}

}  // namespace win32

// Removes the copies beside target that a killed editor left: a running one holds its own, and
// Windows refuses to delete a file held without leave to delete it.
void RemoveLeftCopies(const std::string& target) {
  const PathParts parts = SplitPath(target);
  const std::string prefix = TempPrefixBeside(parts.name);
  const std::string folder = parts.folder.empty() ? ".\\" : std::string(parts.folder);
  std::vector<std::string> stale;
  (void)ListFolder(folder, [&](std::string_view name, FileKind kind) {
    if (kind == FileKind::Regular && name.size() == prefix.size() + kUniqueChars &&
        NameKey(name.substr(0, prefix.size())) == NameKey(prefix))
      stale.emplace_back(name);
  });
  for (const std::string& name : stale) ::DeleteFileW(SystemPath(JoinPath(folder, name)).c_str());
}

namespace {

// The file a symbolic link ends at; the path itself when it is no link or names nothing yet.
std::string ResolveLinks(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(SystemPath(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
  Handle h(::CreateFileW(SystemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!h.valid()) return path;
  std::wstring final(32768, L'\0');
  const DWORD n = ::GetFinalPathNameByHandleW(h.get(), final.data(), static_cast<DWORD>(final.size()), 0);
  if (n == 0 || n >= final.size()) return path;
  final.resize(n);
  if (final.starts_with(L"\\\\?\\UNC\\")) return "\\\\" + win32::Utf8(std::wstring_view(final).substr(8));
  if (final.starts_with(L"\\\\?\\")) return win32::Utf8(std::wstring_view(final).substr(4));
  return win32::Utf8(final);
}

// Moves the file we made, open at h and named from, over target, through the table of system calls.
Status RenameByHandle(HANDLE h, const std::string& from, const std::string& target) {
  if (const int error = platform::Calls().rename(reinterpret_cast<platform::OpenFile>(h), from, target); error != 0)
    return Status::Failed(error);
  return {};
}

// True when the file may be deleted now: nobody holds it without leave to delete it.
bool Deletable(const std::string& path) {
  Handle h(::CreateFileW(SystemPath(path).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return h.valid();
}

Status Seek(HANDLE h, std::int64_t at) {
  LARGE_INTEGER to;
  to.QuadPart = at;
  if (!::SetFilePointerEx(h, to, nullptr, FILE_BEGIN)) return LastError();
  return {};
}

// Copies everything from the start of one open file to another's current place.
Status CopyAll(HANDLE from, HANDLE to) {
  if (Status s = Seek(from, 0); !s.ok()) return s;
  std::vector<char> buf(kCopyBlock);
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(from, buf.data(), static_cast<DWORD>(buf.size()), &got, nullptr)) return LastError();
    if (got == 0) return {};
    if (Status s = win32::WriteAll(to, std::string_view(buf.data(), got)); !s.ok()) return s;
  }
}

// Deletes the file open at h, which must have been opened with leave to delete.
void DeleteByHandle(HANDLE h) {
  FILE_DISPOSITION_INFO gone{TRUE};  // its one member, DeleteFile
  (void)::SetFileInformationByHandle(h, FileDispositionInfo, &gone, sizeof gone);
}

std::string FolderShown(const std::string& path) {
  const std::string_view folder = SplitPath(path).folder;
  if (IsAbsolutePath(folder)) return std::string(folder);
  return WorkingFolder() + std::string(folder);
}

}  // namespace

struct FileReplacement::State {
  std::string target;
  bool targetExists = false;
  BY_HANDLE_FILE_INFORMATION old{};
  std::string temp;  // our temporary file while it is ours to remove
  bool beside = true;
  bool inPlace = false;
  std::int64_t written = 0;
  Handle file;  // the temporary file, or the target itself when it is written in place

  // The new file takes the old one's attributes and creation time, and is on disk before the rename.
  Status Finish(HANDLE h) {
    if (targetExists) {
      FILE_BASIC_INFO basic{};
      basic.CreationTime.LowPart = old.ftCreationTime.dwLowDateTime;
      basic.CreationTime.HighPart = static_cast<LONG>(old.ftCreationTime.dwHighDateTime);
      basic.FileAttributes = old.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                                     FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
      if (basic.FileAttributes == 0) basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
      (void)::SetFileInformationByHandle(h, FileBasicInfo, &basic, sizeof basic);
    }
    return win32::Sync(h);
  }

  // The target opened for writing in place, with room for size bytes reserved first, so that a
  // full disk fails before anything of it changes.
  Status OpenInPlace(std::int64_t size, Handle& to) {
    to.Reset(::CreateFileW(SystemPath(target).c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!to.valid()) return LastError();
    if (::GetFileType(to.get()) != FILE_TYPE_DISK) return NotRegularFileStatus();
    LARGE_INTEGER oldSize{};
    if (!::GetFileSizeEx(to.get(), &oldSize)) return LastError();
    if (size <= oldSize.QuadPart) return {};
    FILE_ALLOCATION_INFO room{};
    room.AllocationSize.QuadPart = size;
    if (::SetFileInformationByHandle(to.get(), FileAllocationInfo, &room, sizeof room)) return {};
    const DWORD error = ::GetLastError();
    if (error != ERROR_CALL_NOT_IMPLEMENTED && error != ERROR_NOT_SUPPORTED && error != ERROR_INVALID_FUNCTION)
      return Status::Failed(static_cast<int>(error));
    // A file system that cannot reserve without growing (wine's): the file is grown to the new
    // size, and cut back to its old one should even that fail.
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = size;
    if (::SetFileInformationByHandle(to.get(), FileEndOfFileInfo, &end, sizeof end)) return {};
    const Status failed = LastError();
    end.EndOfFile = oldSize;
    (void)::SetFileInformationByHandle(to.get(), FileEndOfFileInfo, &end, sizeof end);
    return failed;
  }

  static Status FinishInPlace(HANDLE h, std::int64_t size) {
    if (Status s = Seek(h, size); !s.ok()) return s;
    if (!::SetEndOfFile(h)) return LastError();
    return win32::Sync(h);
  }

  Status CopyIntoPlace(HANDLE from) {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(from, &size)) return LastError();
    Handle to;
    Status s = OpenInPlace(size.QuadPart, to);
    if (s.ok()) s = CopyAll(from, to.get());
    if (s.ok()) s = FinishInPlace(to.get(), size.QuadPart);
    if (s.ok() && !to.Close()) s = LastError();
    return s;
  }

  // Moves a file we made, open at h and named name, over the target: by its handle; where the
  // system refuses a rename over a target that another program reads (one without POSIX semantics,
  // and wine), by name (ReplaceFileW), once the name is checked to be still ours and the holders are
  // seen to allow deleting the target (else it fails too, and may leave its backup behind). h is
  // closed once it is no longer needed; taken tells that the name was found to be another's.
  Status MoveOver(Handle& h, const std::string& name, bool& taken) {
    taken = false;
    Status s = RenameByHandle(h.get(), name, target);
    if (s.ok()) {
      h.Close();
      return s;
    }
    if (!targetExists || s.error() != ERROR_ACCESS_DENIED || !Deletable(target)) return s;
    BY_HANDLE_FILE_INFORMATION made{};
    if (!::GetFileInformationByHandle(h.get(), &made)) return LastError();
    h.Close();
    FileInfo now;
    BY_HANDLE_FILE_INFORMATION named{};
    if (!win32::InfoOfPath(name, now, &named).ok() || named.nFileIndexLow != made.nFileIndexLow ||
        named.nFileIndexHigh != made.nFileIndexHigh || named.dwVolumeSerialNumber != made.dwVolumeSerialNumber) {
      taken = true;
      return Status::Failed(ERROR_FILE_EXISTS, messages::TempFileTaken(std::string(SplitPath(name).name)));
    }
    if (const int error = platform::Calls().rename(platform::kNoOpenFile, name, target); error != 0)
      return Status::Failed(error);
    return {};
  }

  // On another volume than the given temporary file: a copy beside the target, renamed over it.
  Status CopyBesideAndRename(HANDLE from) {
    std::string copy;
    Handle to(MakeTempBeside(target, copy));
    if (!to.valid()) return LastError();
    Status s = CopyAll(from, to.get());
    if (s.ok()) s = Finish(to.get());
    bool taken = false;
    if (s.ok()) s = MoveOver(to, copy, taken);
    if (!s.ok() && to.valid())
      DeleteByHandle(to.get());
    else if (!s.ok() && !taken)
      ::DeleteFileW(SystemPath(copy).c_str());
    return s;
  }

  // Moves our file into place, through a copy beside the target when it is on another volume.
  Status MoveIntoPlace() {
    bool taken = false;
    Status s = MoveOver(file, temp, taken);
    if (s.ok() || taken) {
      temp.clear();
      return s;
    }
    if (s.error() == ERROR_NOT_SAME_DEVICE && file.valid()) return CopyBesideAndRename(file.get());
    return s;
  }
};

FileReplacement::FileReplacement() : s_(std::make_unique<State>()) {}

FileReplacement::~FileReplacement() {
  State& s = *s_;
  if (s.temp.empty()) return;
  if (s.file.valid()) {
    DeleteByHandle(s.file.get());  // exactly the file we made, whatever its name has become
  } else if (s.beside) {
    ::DeleteFileW(SystemPath(s.temp).c_str());
  }
}

const std::string& FileReplacement::Target() const { return s_->target; }

bool FileReplacement::InPlace() const { return s_->inPlace; }

Status FileReplacement::Begin(const std::string& path, const Options& options) {
  State& s = *s_;
  if (path.empty()) return Status::Failed(ERROR_FILE_NOT_FOUND);
  s.target = ResolveLinks(path);
  FileInfo info;
  const Status exists = win32::InfoOfPath(s.target, info, &s.old);
  s.targetExists = exists.ok();
  if (!s.targetExists && exists.error() != ERROR_FILE_NOT_FOUND) return exists;
  if (s.targetExists) {
    if (info.kind == FileKind::Folder) return FolderStatus();
    if (info.kind != FileKind::Regular) return NotRegularFileStatus();
    // A read-only file stays protected, although its folder would let us replace it.
    if (s.old.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return Status::Failed(ERROR_ACCESS_DENIED);
    Handle probe(::CreateFileW(SystemPath(s.target).c_str(), GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    // Held by another program is no reason to refuse: a rename may still replace it.
    if (!probe.valid() && ::GetLastError() != ERROR_SHARING_VIOLATION) return LastError();
  }
  s.inPlace = s.targetExists && s.old.nNumberOfLinks > 1;
  s.beside = options.tempPath.empty();
  if (s.beside && !s.inPlace) {
    RemoveLeftCopies(s.target);
    std::string temp;
    s.file.Reset(MakeTempBeside(s.target, temp));
    if (!s.file.valid()) {
      const Status failed = LastError();
      // A folder we may not write: the old file takes the new bytes in place.
      if (!s.targetExists || failed.error() != ERROR_ACCESS_DENIED) return failed;
      s.inPlace = true;
    } else {
      s.temp = std::move(temp);
      return {};
    }
  }
  if (s.beside) {
    if (options.size < 0) return Status::Failed(ERROR_ACCESS_DENIED);
    return s.OpenInPlace(options.size, s.file);
  }
  s.file.Reset(CreateOurs(options.tempPath));
  if (!s.file.valid()) {
    const Status failed = LastError();
    return Status::Failed(failed.error(), messages::CannotCreate(SplitPath(options.tempPath).name,
                                                                 FolderShown(options.tempPath), failed.Description()));
  }
  s.temp = options.tempPath;
  return {};
}

Status FileReplacement::Write(std::string_view bytes) {
  Status st = win32::WriteAll(s_->file.get(), bytes);
  if (st.ok()) s_->written += static_cast<std::int64_t>(bytes.size());
  return st;
}

Status FileReplacement::Commit() {
  State& s = *s_;
  if (s.beside && s.inPlace) {
    if (Status st = State::FinishInPlace(s.file.get(), s.written); !st.ok()) return st;
    if (!s.file.Close()) return LastError();
    return {};
  }
  if (s.inPlace) {  // a given temporary file, copied into a target with other hard links
    if (Status st = s.CopyIntoPlace(s.file.get()); !st.ok()) return st;
    DeleteByHandle(s.file.get());
    s.file.Close();
    s.temp.clear();
    return {};
  }
  if (Status st = s.Finish(s.file.get()); !st.ok()) return st;
  Status st = s.MoveIntoPlace();
  if (st.ok() && !s.temp.empty()) {  // copied beside the target from a given temporary file
    DeleteByHandle(s.file.get());
    s.file.Close();
    s.temp.clear();
  }
  return st;
}

}  // namespace nudax
