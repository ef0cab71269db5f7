// Files that outlast a run on a POSIX system: the state folder and held files, told from those a
// killed process left by a lock that the system lets go when the process ends.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/FileSystem.h"
#include "platform/SystemCalls.h"
#include "platform/posix/Fd.h"

namespace nudax {

namespace {

using platform::Calls;
using posix::Fd;

Status LastError() { return Status::Failed(errno); }

// Each folder of an absolute path, made where missing, for its owner only.
bool MakeFolders(const std::string& path) {
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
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

// A new name is on disk once its folder is.
Status SyncFolder(const std::string& folder) {
  Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return LastError();
  if (const int error = Calls().sync(fd.get()); error != 0) return Status::Failed(error);
  return {};
}

}  // namespace

std::string StateFolder() {
  std::string base;
  // Only an absolute XDG_STATE_HOME counts, as the base directory rules say.
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/') {
    base = state;
  } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
    base = std::string(home) + "/.local/state";
  } else {
    return {};
  }
  const std::string folder = base + "/nudax";
  return MakeFolders(folder) ? folder + "/" : std::string();
}

struct HeldFile::State {
  Fd fd;
  std::string path;
};

HeldFile::HeldFile() : s_(std::make_unique<State>()) {}

HeldFile::~HeldFile() = default;

const std::string& HeldFile::Path() const { return s_->path; }

Status HeldFile::Create(const std::string& folder, std::string_view prefix, std::string_view suffix,
                        std::string_view bytes) {
  Remove();
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  path += std::string(prefix) + "XXXXXX" + std::string(suffix);
  Fd fd(::mkostemps(path.data(), static_cast<int>(suffix.size()), O_CLOEXEC));
  if (fd.get() < 0) return LastError();
  // Held before a byte is in it, so that nobody takes it for a file left behind. A file system
  // without locks still takes the file, as it takes the temporary copies of replacements.
  (void)::flock(fd.get(), LOCK_EX | LOCK_NB);
  Status s = WriteAll(fd.get(), bytes);
  if (s.ok())
    if (const int error = Calls().sync(fd.get()); error != 0) s = Status::Failed(error);
  if (s.ok()) s = SyncFolder(folder.empty() ? "." : folder);
  if (!s.ok()) {
    ::unlink(path.c_str());
    return s;
  }
  s_->fd.Reset(fd.get());
  (void)fd.Release();
  s_->path = std::move(path);
  return {};
}

void HeldFile::Remove() {
  if (!s_->path.empty()) ::unlink(s_->path.c_str());
  s_->path.clear();
  s_->fd.Reset(-1);
}

bool IsHeld(const std::string& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return false;
  // The lock is let go with fd at once: only whether another holds it counts.
  return ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

}  // namespace nudax
