#include "platform/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/FileSystem.h"
#include "platform/posix/Fd.h"

namespace nudax {

Status ReadWholeRegularFile(const std::string& path, std::string& buffer, KnownKind kind) {
  struct stat st;
  if (kind != KnownKind::Regular && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return S_ISDIR(st.st_mode) ? FolderStatus() : NotRegularFileStatus();
  // O_NONBLOCK keeps a pipe put in the file's place from blocking the open; it changes nothing in
  // the reads of an ordinary file.
  posix::Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return Status::Failed(errno);
  if (::fstat(fd.get(), &st) != 0) return Status::Failed(errno);
  if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? FolderStatus() : NotRegularFileStatus();
  buffer.resize(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0) + 1);  // one more: a file grown since
  std::size_t have = 0;
  for (;;) {
    if (have == buffer.size()) buffer.resize(buffer.size() * 2);
    const ssize_t r = ::read(fd.get(), buffer.data() + have, buffer.size() - have);
    if (r < 0) {
      if (errno == EINTR) continue;
      return Status::Failed(errno);
    }
    if (r == 0) break;
    have += static_cast<std::size_t>(r);
  }
  buffer.resize(have);
  return {};
}

}  // namespace nudax
