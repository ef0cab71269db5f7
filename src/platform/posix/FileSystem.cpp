// The file system on a POSIX system.
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <random>

#include "platform/FailureMessages.h"
#include "platform/Path.h"
#include "platform/SystemCalls.h"
#include "platform/posix/Fd.h"

namespace nudax {

namespace platform {

const SystemCalls& RealCalls() {
  static const SystemCalls calls{
      [](OpenFile fd, const void* data, std::size_t n, std::size_t& written) {
        const ssize_t done = ::write(static_cast<int>(fd), data, n);
        if (done < 0) return errno;
        written = static_cast<std::size_t>(done);
        return 0;
      },
      [](OpenFile fd) { return ::fsync(static_cast<int>(fd)) == 0 ? 0 : errno; },
      [](OpenFile, const std::string& from, const std::string& to) {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
      },
  };
  return calls;
}

SystemCalls& Calls() {
  static SystemCalls calls = RealCalls();
  return calls;
}

}  // namespace platform

namespace {

using platform::Calls;
using posix::Fd;

constexpr std::size_t kCopyBlock = std::size_t{1} << 20;

Status LastError() { return Status::Failed(errno); }

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::Regular;
  if (S_ISDIR(mode)) return FileKind::Folder;
  if (S_ISLNK(mode)) return FileKind::Link;
  return FileKind::Other;
}

FileInfo InfoOf(const struct stat& st) {
  FileInfo info;
  info.kind = KindOf(st.st_mode);
  info.size = static_cast<std::int64_t>(st.st_size);
  info.device = static_cast<std::uint64_t>(st.st_dev);
  info.inode = static_cast<std::uint64_t>(st.st_ino);
  info.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return info;
}

Status WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    std::size_t n = 0;
    if (const int error = Calls().write(fd, bytes.data(), bytes.size(), n); error != 0) {
      if (error == EINTR) continue;
      return Status::Failed(error);
    }
    bytes.remove_prefix(n);
  }
  return {};
}

}  // namespace

Status platform::InfoOfOpenFile(OpenFile file, FileInfo& info) {
  struct stat st;
  if (::fstat(static_cast<int>(file), &st) != 0) return Status::Failed(errno);
  info = InfoOf(st);
  return {};
}

namespace {

// The table's sync, with its failure in errno as the callers here read it.
int Sync(int fd) {
  const int error = Calls().sync(fd);
  errno = error;
  return error == 0 ? 0 : -1;
}

int Rename(const std::string& from, const std::string& to) {
  const int error = Calls().rename(platform::kNoOpenFile, from, to);
  errno = error;
  return error == 0 ? 0 : -1;
}

// The file a chain of symbolic links ends at; the path itself when it is no link. A link to a
// file not yet there names the file a save creates.
std::string ResolveLinks(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(target.c_str(), buf, sizeof buf - 1);
    if (n < 0) return target;
    std::string link(buf, static_cast<std::size_t>(n));
    target = !link.empty() && link[0] == '/' ? link : std::string(SplitPath(target).folder) + link;
  }
  return target;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The one way a temporary file is named beside its target: hidden, and short enough for any file system.
constexpr std::string_view kBesideMark = ".nudax-";
constexpr std::size_t kUniqueChars = 6;  // what mkostemp puts in place of "XXXXXX"

std::string TempPrefixBeside(std::string_view name) {
  return "." + std::string(name.substr(0, 180)) + std::string(kBesideMark);
}

std::string TempPatternBeside(const std::string& target) {
  const PathParts parts = SplitPath(target);
  return std::string(parts.folder) + TempPrefixBeside(parts.name) + std::string(kUniqueChars, 'X');
}

// A hidden copy beside a target, made and held (locked) by us while it lives, so that a copy left by
// a killed editor can be told from one that a running editor is still writing.
int MakeTempBeside(std::string& path) {
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd >= 0) (void)::flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

// Gives the file open at fd a second name beside target, of the hidden copies' form, made from the
// open file rather than from any name of it. Fails with EXDEV on another file system, and where the
// system cannot name an open file (no /proc).
Status LinkBeside(int fd, const std::string& target, std::string& link) {
  const std::string open = "/proc/self/fd/" + std::to_string(fd);
  static constexpr std::string_view kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  for (int tries = 0; tries < 100; ++tries) {
    link = TempPatternBeside(target);
    for (std::size_t k = link.size() - kUniqueChars; k < link.size(); ++k) link[k] = kChars[random() % kChars.size()];
    if (::linkat(AT_FDCWD, open.c_str(), AT_FDCWD, link.c_str(), AT_SYMLINK_FOLLOW) == 0) return {};
    if (errno != EEXIST) return LastError();
  }
  return Status::Failed(EEXIST);
}

// Removes the hidden copies beside target that belong to us and that nobody holds any more.
void RemoveStaleCopies(const std::string& target) {
  const PathParts parts = SplitPath(target);
  const std::string prefix = TempPrefixBeside(parts.name);
  const std::string folder = parts.folder.empty() ? "./" : std::string(parts.folder);
  std::vector<std::string> stale;
  (void)ListFolder(folder, [&](std::string_view name, FileKind kind) {
    if (name.size() == prefix.size() + kUniqueChars && name.substr(0, prefix.size()) == prefix &&
        (kind == FileKind::Regular || kind == FileKind::Unknown))
      stale.emplace_back(name);
  });
  for (const std::string& name : stale) {
    const std::string path = folder + name;
    Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat held {
    }, now{};
    if (fd.get() < 0 || ::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode) || held.st_uid != ::geteuid()) continue;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;  // a running editor writes it
    if (::lstat(path.c_str(), &now) == 0 && now.st_dev == held.st_dev && now.st_ino == held.st_ino)
      ::unlink(path.c_str());
  }
}

bool InOurGroups(gid_t gid) {
  if (gid == ::getegid()) return true;
  const int n = ::getgroups(0, nullptr);
  if (n <= 0) return false;
  std::vector<gid_t> groups(static_cast<std::size_t>(n));
  const int got = ::getgroups(n, groups.data());
  for (int k = 0; k < got; ++k)
    if (groups[static_cast<std::size_t>(k)] == gid) return true;
  return false;
}

// Whether a new file made by us can have the old one's owner and group.
bool CanGiveOwnerOf(const struct stat& old) {
  if (::geteuid() == 0) return true;
  return old.st_uid == ::geteuid() && InOurGroups(old.st_gid);
}

// The folder of a path as the user reads it: absolute, ending in its separator.
std::string FolderShown(const std::string& path) {
  const std::string_view folder = SplitPath(path).folder;
  if (!folder.empty() && folder.front() == '/') return std::string(folder);
  return WorkingFolder() + std::string(folder);
}

// Copies everything readable from one descriptor to another: in the kernel where it can, else
// through a buffer.
Status CopyAll(int from, int to) {
  for (;;) {
    const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, kCopyBlock * 16, 0);
    if (n == 0) return {};
    if (n > 0) continue;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) return LastError();
    break;
  }
  auto buf = std::make_unique_for_overwrite<char[]>(kCopyBlock);
  for (;;) {
    const ssize_t n = ::read(from, buf.get(), kCopyBlock);
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    if (n == 0) return {};
    if (Status s = WriteAll(to, std::string_view(buf.get(), static_cast<std::size_t>(n))); !s.ok()) return s;
  }
}

}  // namespace

Status FolderStatus() { return Status::Failed(EISDIR); }

Status NotRegularFileStatus() { return Status::Failed(EINVAL, std::string(messages::kNotRegularFile)); }

Status Stat(const std::string& path, FileInfo& info) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return LastError();
  info = InfoOf(st);
  return {};
}

bool NameExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

Status DeleteFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return LastError();
  return {};
}

Status ListFolder(const std::string& folder, const std::function<void(std::string_view, FileKind)>& entry) {
  // Closed however the listing ends, an exception from the caller's function included.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  DIR* d = dir.get();
  if (!d) return LastError();
  while (const dirent* e = ::readdir(d)) {
    FileKind kind = FileKind::Unknown;
    switch (e->d_type) {
      case DT_REG:
        kind = FileKind::Regular;
        break;
      case DT_DIR:
        kind = FileKind::Folder;
        break;
      case DT_LNK:
        kind = FileKind::Link;
        break;
      case DT_UNKNOWN:
        kind = FileKind::Unknown;
        break;
      default:
        kind = FileKind::Other;
        break;
    }
    entry(e->d_name, kind);
  }
  return {};
}

std::string WorkingFolder() {
  std::unique_ptr<char, decltype(&std::free)> cwd(::getcwd(nullptr, 0), &std::free);
  if (!cwd || !*cwd) return "";
  std::string folder = cwd.get();
  if (folder.back() != '/') folder += '/';
  return folder;
}

FileReader::~FileReader() {
  if (handle_ >= 0) ::close(handle_);
}

Status FileReader::Open(const std::string& path) {
  if (handle_ >= 0) ::close(handle_);
  handle_ = -1;
  // Told before the open, so that a device is never opened; the open itself cannot wait (a pipe
  // without a writer) and the kind is told again from what was opened.
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return S_ISDIR(st.st_mode) ? FolderStatus() : NotRegularFileStatus();
  handle_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (handle_ < 0) return LastError();
  if (::fstat(handle_, &st) != 0) return LastError();
  info_ = InfoOf(st);
  if (info_.kind == FileKind::Folder) return FolderStatus();
  if (info_.kind != FileKind::Regular) return NotRegularFileStatus();
  ::fcntl(handle_, F_SETFL, ::fcntl(handle_, F_GETFL) & ~O_NONBLOCK);
  ::posix_fadvise(handle_, 0, 0, POSIX_FADV_SEQUENTIAL);
  return {};
}

Status FileReader::Read(char* to, std::size_t n, std::size_t& got) {
  got = 0;
  for (;;) {
    const ssize_t r = ::read(handle_, to, n);
    if (r >= 0) {
      got = static_cast<std::size_t>(r);
      return {};
    }
    if (errno != EINTR) return LastError();
  }
}

struct FileReplacement::State {
  std::string target;
  bool targetExists = false;
  struct stat old {};
  std::string temp;     // the temporary file while it is ours to remove
  struct stat made {};  // what we made there, so that only that file is ever moved to the target
  bool beside = true;
  bool inPlace = false;
  std::int64_t oldSize = 0;  // the size of a file written in place, when it was opened
  std::int64_t written = 0;
  bool writeBegun = false;
  Fd fd;  // the temporary file, or the target itself when it is written in place

  // The new file takes the old one's permissions and owner, and is on disk before it is renamed.
  Status Finish(int fd) {
    if (::fchmod(fd, targetExists ? (old.st_mode & 07777) : NewFileMode()) != 0) return LastError();
    // Begin has made sure that we may give it them; a file system without owners refuses quietly.
    if (targetExists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
      (void)!::fchown(fd, old.st_uid, old.st_gid);
    if (Sync(fd) != 0) return LastError();
    return {};
  }

  // The target opened for writing in place, with room for size bytes reserved before anything of
  // it changes; a full disk or a size limit fails here and leaves the file as it was.
  Status OpenInPlace(std::int64_t size, Fd& to) {
    to.Reset(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (to.get() < 0) return LastError();
    struct stat now;
    if (::fstat(to.get(), &now) != 0) return LastError();
    if (!S_ISREG(now.st_mode)) return NotRegularFileStatus();
    oldSize = now.st_size;
    if (size > oldSize) {
      if (const int rc = Reserve(to.get(), oldSize, size - oldSize); rc != 0) {
        // A failed reservation may still have grown the file (ext4 does): cut back, freeing what it took.
        (void)!::ftruncate(to.get(), static_cast<off_t>(oldSize));
        return Status::Failed(rc);
      }
    }
    return {};
  }

  // Room for n bytes from `from` on, which only the old end reaches: the blocks that hold the old
  // bytes are never touched, and where it can, the file keeps its size until the bytes are written,
  // so that a kill before then leaves it exactly as it was.
  static int Reserve(int fd, std::int64_t from, std::int64_t n) {
    // A reservation that keeps the size is not held to the file-size limit, which the writes are.
    rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<std::uint64_t>(from + n) > static_cast<std::uint64_t>(limit.rlim_cur))
      return EFBIG;
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(from), static_cast<off_t>(n)) == 0) return 0;
    if (errno != EOPNOTSUPP && errno != ENOSYS) return errno;
    return ::posix_fallocate(fd, static_cast<off_t>(from), static_cast<off_t>(n));
  }

  // The written target cut to its new length and on disk.
  static Status FinishInPlace(int fd, std::int64_t size) {
    if (::ftruncate(fd, static_cast<off_t>(size)) != 0) return LastError();
    if (Sync(fd) != 0) return LastError();
    return {};
  }

  // The temporary file's bytes, read from the file we made, copied into the target in place.
  Status CopyIntoPlace(int from) {
    struct stat st;
    if (::fstat(from, &st) != 0 || ::lseek(from, 0, SEEK_SET) != 0) return LastError();
    Fd to;
    Status s = OpenInPlace(st.st_size, to);
    if (s.ok()) s = CopyAll(from, to.get());
    if (s.ok()) s = FinishInPlace(to.get(), st.st_size);
    if (s.ok() && to.Close() != 0) s = LastError();
    return s;
  }

  // On another file system than the temporary file: a copy of the file we made beside the target,
  // renamed over it.
  Status CopyBesideAndRename(int from) {
    if (::lseek(from, 0, SEEK_SET) != 0) return LastError();
    std::string copy = TempPatternBeside(target);
    Fd to(MakeTempBeside(copy));
    if (to.get() < 0) return LastError();
    Status s = CopyAll(from, to.get());
    if (s.ok()) s = Finish(to.get());
    if (s.ok() && to.Close() != 0) s = LastError();
    if (s.ok() && Rename(copy, target) != 0) s = LastError();
    if (!s.ok()) ::unlink(copy.c_str());
    return s;
  }

  // Moves the file we made (open at `from`) over the target. It goes by a second name beside the
  // target made from the open file itself, so what takes the target's place is this file even if
  // its first name is taken over after the check; where the system cannot name an open file, by
  // the first name, just checked.
  Status MoveMadeIntoPlace(int from) {
    std::string link;
    const Status linked = LinkBeside(from, target, link);
    int rc = 0;
    if (linked.ok()) {
      rc = Rename(link, target);
      if (rc != 0) {
        const int error = errno;
        ::unlink(link.c_str());
        errno = error;
      }
    } else if (linked.error() != EXDEV) {
      rc = Rename(temp, target);
    } else {
      rc = -1;
      errno = EXDEV;
    }
    if (rc == 0) return {};
    if (errno != EXDEV) return LastError();
    return CopyBesideAndRename(from);
  }

  // True while the given temporary path still names the file we made there.
  bool TempIsOurs() const {
    struct stat now;
    return ::lstat(temp.c_str(), &now) == 0 && now.st_dev == made.st_dev && now.st_ino == made.st_ino;
  }
};

FileReplacement::FileReplacement() : s_(std::make_unique<State>()) {}

FileReplacement::~FileReplacement() {
  // The given temporary path is removed only while it is still the file we made.
  if (!s_->temp.empty() && (s_->beside || s_->TempIsOurs())) ::unlink(s_->temp.c_str());
  // A write in place given up before its first byte gives back the room it reserved.
  if (s_->beside && s_->inPlace && s_->fd.get() >= 0 && !s_->writeBegun)
    (void)!::ftruncate(s_->fd.get(), static_cast<off_t>(s_->oldSize));
}

const std::string& FileReplacement::Target() const { return s_->target; }

bool FileReplacement::InPlace() const { return s_->inPlace; }

void RemoveLeftCopies(const std::string& target) { RemoveStaleCopies(target); }

Status FileReplacement::Begin(const std::string& path, const Options& options) {
  State& s = *s_;
  if (path.empty()) return Status::Failed(ENOENT);
  s.target = ResolveLinks(path);
  s.targetExists = ::stat(s.target.c_str(), &s.old) == 0;
  if (!s.targetExists && errno != ENOENT) return LastError();
  if (s.targetExists) {
    if (S_ISDIR(s.old.st_mode)) return FolderStatus();
    if (!S_ISREG(s.old.st_mode)) return NotRegularFileStatus();
    // A file the user may not write stays protected, although its folder would let us replace it.
    if (::faccessat(AT_FDCWD, s.target.c_str(), W_OK, AT_EACCESS) != 0) return LastError();
  }
  const std::string_view folder = SplitPath(s.target).folder;
  const std::string folderPath = folder.empty() ? "." : std::string(folder);
  Status folderWritable;
  if (::faccessat(AT_FDCWD, folderPath.c_str(), W_OK | X_OK, AT_EACCESS) != 0) folderWritable = LastError();
  if (!folderWritable.ok() &&
      (!s.targetExists || (folderWritable.error() != EACCES && folderWritable.error() != EPERM)))
    return folderWritable;
  if (folderWritable.ok()) RemoveStaleCopies(s.target);
  s.inPlace = s.targetExists && (!folderWritable.ok() || s.old.st_nlink > 1 || !CanGiveOwnerOf(s.old));

  s.beside = options.tempPath.empty();
  if (s.beside && s.inPlace) {
    // No new file can take the old one's place without loss: the old one takes the new bytes.
    if (options.size < 0) return folderWritable.ok() ? Status::Failed(EPERM) : folderWritable;
    return s.OpenInPlace(options.size, s.fd);
  }
  std::string temp = s.beside ? TempPatternBeside(s.target) : options.tempPath;
  // Readable too, so that a copy is made from this very file; held like a copy beside a target, so
  // that its second name beside the target is not taken for a killed editor's.
  const int fd = s.beside ? MakeTempBeside(temp) : ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0 && !s.beside) (void)::flock(fd, LOCK_EX | LOCK_NB);
  if (fd < 0) {
    if (s.beside) return LastError();
    const Status failed = LastError();
    return Status::Failed(failed.error(),
                          messages::CannotCreate(SplitPath(temp).name, FolderShown(temp), failed.Description()));
  }
  s.fd.Reset(fd);
  if (::fstat(fd, &s.made) != 0) return LastError();
  s.temp = std::move(temp);
  return {};
}

Status FileReplacement::Write(std::string_view bytes) {
  s_->writeBegun = true;
  Status st = WriteAll(s_->fd.get(), bytes);
  if (st.ok()) s_->written += static_cast<std::int64_t>(bytes.size());
  return st;
}

Status FileReplacement::Commit() {
  State& s = *s_;
  if (s.beside && s.inPlace) {
    if (Status st = State::FinishInPlace(s.fd.get(), s.written); !st.ok()) return st;
    if (s.fd.Close() != 0) return LastError();
    return {};
  }
  if (!s.inPlace || s.beside)
    if (Status st = s.Finish(s.fd.get()); !st.ok()) return st;
  if (s.beside) {
    if (s.fd.Close() != 0) return LastError();
    if (Rename(s.temp, s.target) != 0) return LastError();
    s.temp.clear();
    return {};
  }
  // The file we made stays open: what goes into place is read or named from it, not from its name.
  Fd made(::fcntl(s.fd.get(), F_DUPFD_CLOEXEC, 0));
  if (made.get() < 0) return LastError();
  if (s.fd.Close() != 0) return LastError();
  if (!s.TempIsOurs()) {
    const std::string name(SplitPath(s.temp).name);
    s.temp.clear();  // another's file now: never ours to move or remove
    return Status::Failed(EEXIST, messages::TempFileTaken(name));
  }
  if (Status st = s.inPlace ? s.CopyIntoPlace(made.get()) : s.MoveMadeIntoPlace(made.get()); !st.ok()) return st;
  // Its first name, where it still has it, is gone with the file taken into place.
  if (s.TempIsOurs()) ::unlink(s.temp.c_str());
  s.temp.clear();
  return {};
}

}  // namespace nudax
