// Converting one file on disk through "nudax.tmp" in the working directory, replacing the source
// atomically so that its path never names a missing or half-written file.
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "filetools/FileToolCommands.h"
#include "filetools/LineEnds.h"
#include "core/Report.h"

namespace nudax {

namespace {

constexpr const char* kTempName = "nudax.tmp";

[[noreturn]] void Fail(int err) {
  throw std::runtime_error(std::error_code(err, std::system_category()).message());
}

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closing reports a late write failure, so it is checked where the data matters.
  void Close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail(errno);
  }

 private:
  int fd_;
};

// Removes a file of ours on every way out, unless it has been renamed into place.
class RemoveUnlessKept {
 public:
  RemoveUnlessKept(int dirFd, std::string name) : dirFd_(dirFd), name_(std::move(name)) {}
  ~RemoveUnlessKept() {
    if (!kept_) ::unlinkat(dirFd_, name_.c_str(), 0);
  }
  RemoveUnlessKept(const RemoveUnlessKept&) = delete;
  RemoveUnlessKept& operator=(const RemoveUnlessKept&) = delete;
  void Keep() { kept_ = true; }

 private:
  int dirFd_;
  std::string name_;
  bool kept_ = false;
};

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The converted file takes the source's permissions, and its owner where we may set it.
void FinishLike(int fd, const struct stat& source) {
  if (::fchmod(fd, source.st_mode & 07777) != 0) Fail(errno);
  if (source.st_uid != ::geteuid() || source.st_gid != ::getegid())
    (void)!::fchown(fd, source.st_uid, source.st_gid);
  if (::fsync(fd) != 0) Fail(errno);
}

void CopyAll(int from, int to) {
  for (;;) {
    ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, kStreamBlock * 16, 0);
    if (n == 0) return;
    if (n > 0) continue;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP) Fail(errno);
    break;  // no kernel copy between these file systems: copy through a buffer
  }
  auto buf = std::make_unique_for_overwrite<char[]>(kStreamBlock);
  for (;;) {
    ssize_t n = ::read(from, buf.get(), kStreamBlock);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    if (n == 0) return;
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(to, buf.get() + done, static_cast<std::size_t>(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        Fail(errno);
      }
      done += w;
    }
  }
}

// On another file system than the working directory: a copy beside the target, renamed over it.
void ReplaceByCopy(int cwdFd, const std::string& target, const struct stat& source) {
  Fd from(::openat(cwdFd, kTempName, O_RDONLY | O_CLOEXEC));
  if (from.get() < 0) Fail(errno);
  const std::string folder = FolderOf(target);
  const std::string name = target.substr(target.rfind('/') + 1);
  std::string beside = (folder == "/" ? "" : folder) + "/." + name.substr(0, 180) + ".nudax-XXXXXX";
  Fd to(::mkostemp(beside.data(), O_CLOEXEC));
  if (to.get() < 0) Fail(errno);
  RemoveUnlessKept besideGuard(AT_FDCWD, beside);
  CopyAll(from.get(), to.get());
  FinishLike(to.get(), source);
  to.Close();
  if (::rename(beside.c_str(), target.c_str()) != 0) Fail(errno);
  besideGuard.Keep();
}

// Converts path into place; false when it needed no change (a Unix to Dos source that holds CR LF).
bool ConvertIntoPlace(const std::string& path, Direction direction) {
  struct stat source;
  if (::stat(path.c_str(), &source) != 0) Fail(errno);
  if (S_ISDIR(source.st_mode)) Fail(EISDIR);
  if (!S_ISREG(source.st_mode)) throw std::runtime_error("Not a regular file");

  // Through a symbolic link, the file it names is converted and the link stays.
  char resolved[PATH_MAX];
  if (!::realpath(path.c_str(), resolved)) Fail(errno);
  const std::string target = resolved;
  // A file the user may not write stays as it is, although its folder would let us replace it.
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) Fail(errno);
  if (::faccessat(AT_FDCWD, FolderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) != 0) Fail(errno);

  Fd in(::open(target.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) Fail(errno);
  ::posix_fadvise(in.get(), 0, 0, POSIX_FADV_SEQUENTIAL);

  Fd cwd(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (cwd.get() < 0) Fail(errno);
  Fd out(::openat(cwd.get(), kTempName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (out.get() < 0) Fail(errno);
  RemoveUnlessKept tempGuard(cwd.get(), kTempName);

  if (ConvertStream(in.get(), out.get(), direction) == StreamOutcome::AlreadyDos) return false;
  FinishLike(out.get(), source);
  out.Close();

  if (::renameat(cwd.get(), kTempName, AT_FDCWD, target.c_str()) == 0) {
    tempGuard.Keep();
    return true;
  }
  if (errno != EXDEV) Fail(errno);
  ReplaceByCopy(cwd.get(), target, source);
  return true;
}

}  // namespace

bool ConvertOneFile(Context& c, const std::string& path, Direction direction) {
  bool success = false;
  Guarded(c, kSiteConvertOneFile, [&] {
    struct stat existing;
    if (::lstat(kTempName, &existing) == 0) {
      c.host.MessageBox("Temporary file \"nudax.tmp\" already exists.\r\nPlease delete it.", Buttons::OkOnly);
      return;
    }
    bool converted = false;
    {
      BusyPointer busy(c.host);
      converted = ConvertIntoPlace(path, direction);
    }
    success = true;
    if (converted) ShowMessage(c, "Converted \"" + path + "\"");
  });
  return success;
}

}  // namespace nudax
