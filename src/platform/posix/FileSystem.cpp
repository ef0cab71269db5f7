// The file system on a POSIX system.
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <glob.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <system_error>

#include "platform/Path.h"
#include "platform/posix/Fd.h"
#include "platform/posix/SystemCalls.h"

namespace nudax {

namespace posix {

SystemCalls& Calls() {
  static SystemCalls calls{
      [](int fd, const void* data, std::size_t n) { return ::write(fd, data, n); },
      [](int fd) { return ::fsync(fd); },
      [](const char* from, const char* to) { return ::rename(from, to); },
  };
  return calls;
}

}  // namespace posix

namespace {

using posix::Calls;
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
    const ssize_t n = Calls().write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return {};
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
std::string TempPatternBeside(const std::string& target) {
  const PathParts parts = SplitPath(target);
  return std::string(parts.folder) + "." + std::string(parts.name.substr(0, 180)) + ".nudax-XXXXXX";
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

std::string ErrorDescription(int error) { return std::error_code(error, std::system_category()).message(); }

Status Status::Folder() { return Status(EISDIR); }

std::string Status::Description() const { return ok() ? std::string() : ErrorDescription(error_); }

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
  DIR* d = ::opendir(folder.c_str());
  if (!d) return LastError();
  while (const dirent* e = ::readdir(d)) {
    FileKind kind = FileKind::Unknown;
    switch (e->d_type) {
      case DT_REG: kind = FileKind::Regular; break;
      case DT_DIR: kind = FileKind::Folder; break;
      case DT_LNK: kind = FileKind::Link; break;
      case DT_UNKNOWN: kind = FileKind::Unknown; break;
      default: kind = FileKind::Other; break;
    }
    entry(e->d_name, kind);
  }
  ::closedir(d);
  return {};
}

std::vector<std::string> MatchWildcards(const std::string& pattern) {
  std::vector<std::string> paths;
  if (pattern.find('\0') != std::string::npos) return paths;
  // glob would also take '[' and '\' as special: they stand for themselves here.
  std::string escaped;
  escaped.reserve(pattern.size() + 4);
  for (char ch : pattern) {
    if (ch == '[' || ch == '\\') escaped += '\\';
    escaped += ch;
  }
  glob_t found{};
  if (::glob(escaped.c_str(), 0, nullptr, &found) == 0)
    for (std::size_t k = 0; k < found.gl_pathc; ++k) paths.emplace_back(found.gl_pathv[k]);
  ::globfree(&found);
  return paths;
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
  handle_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (handle_ < 0) return LastError();
  struct stat st;
  if (::fstat(handle_, &st) != 0) return LastError();
  info_ = InfoOf(st);
  if (info_.kind == FileKind::Folder) return Status::Folder();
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
  std::string temp;  // the temporary file while it is ours to remove
  bool beside = true;
  Fd fd;

  // The new file takes the old one's permissions and owner, and is on disk before it is renamed.
  Status Finish(int fd) {
    if (::fchmod(fd, targetExists ? (old.st_mode & 07777) : NewFileMode()) != 0) return LastError();
    if (targetExists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
      (void)!::fchown(fd, old.st_uid, old.st_gid);  // kept where we may set it
    if (Calls().fsync(fd) != 0) return LastError();
    return {};
  }

  // On another file system than the temporary file: a copy beside the target, renamed over it.
  Status CopyBesideAndRename() {
    Fd from(::open(temp.c_str(), O_RDONLY | O_CLOEXEC));
    if (from.get() < 0) return LastError();
    std::string copy = TempPatternBeside(target);
    Fd to(::mkostemp(copy.data(), O_CLOEXEC));
    if (to.get() < 0) return LastError();
    Status s = CopyAll(from.get(), to.get());
    if (s.ok()) s = Finish(to.get());
    if (s.ok() && to.Close() != 0) s = LastError();
    if (s.ok() && Calls().rename(copy.c_str(), target.c_str()) != 0) s = LastError();
    if (!s.ok()) ::unlink(copy.c_str());
    return s;
  }
};

FileReplacement::FileReplacement() : s_(std::make_unique<State>()) {}

FileReplacement::~FileReplacement() {
  if (!s_->temp.empty()) ::unlink(s_->temp.c_str());
}

const std::string& FileReplacement::Target() const { return s_->target; }

Status FileReplacement::Begin(const std::string& path, const Options& options) {
  State& s = *s_;
  if (path.empty()) return Status::Failed(ENOENT);
  s.target = ResolveLinks(path);
  s.targetExists = ::stat(s.target.c_str(), &s.old) == 0;
  if (!s.targetExists && errno != ENOENT) return LastError();
  if (s.targetExists) {
    if (S_ISDIR(s.old.st_mode)) return Status::Folder();
    // A file the user may not write stays protected, although its folder would let us replace it.
    if (::faccessat(AT_FDCWD, s.target.c_str(), W_OK, AT_EACCESS) != 0) return LastError();
  }
  const std::string_view folder = SplitPath(s.target).folder;
  const std::string folderPath = folder.empty() ? "." : std::string(folder);
  if (::faccessat(AT_FDCWD, folderPath.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return LastError();

  s.beside = options.tempPath.empty();
  std::string temp = s.beside ? TempPatternBeside(s.target) : options.tempPath;
  const int fd = s.beside ? ::mkostemp(temp.data(), O_CLOEXEC)
                          : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return LastError();
  s.temp = std::move(temp);
  s.fd.Reset(fd);
  return {};
}

Status FileReplacement::Write(std::string_view bytes) { return WriteAll(s_->fd.get(), bytes); }

Status FileReplacement::Commit() {
  State& s = *s_;
  if (Status st = s.Finish(s.fd.get()); !st.ok()) return st;
  if (s.fd.Close() != 0) return LastError();
  if (Calls().rename(s.temp.c_str(), s.target.c_str()) != 0) {
    if (errno != EXDEV || s.beside) return LastError();
    if (Status st = s.CopyBesideAndRename(); !st.ok()) return st;
    ::unlink(s.temp.c_str());
  }
  s.temp.clear();
  return {};
}

}  // namespace nudax
