#include "files/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "core/Report.h"

namespace nudax {

namespace {

std::string Describe(int err) { return std::error_code(err, std::system_category()).message(); }

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now and reports whether the close succeeded (a late write error shows here).
  int Close() {
    int rc = ::close(fd_);
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A save goes to the file a symbolic link names, so the link itself stays.
std::string ResolveTarget(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
    char buf[PATH_MAX];
    ssize_t n = ::readlink(target.c_str(), buf, sizeof buf - 1);
    if (n < 0) return target;
    std::string link(buf, static_cast<size_t>(n));
    if (!link.empty() && link[0] == '/') {
      target = link;
    } else {
      auto slash = target.rfind('/');
      target = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + link;
    }
  }
  return target;
}

mode_t NewFileMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

namespace {

// Reads a whole file in pieces: `begin` gets its size, `piece` each part in order. Reports
// "Zero length file" or the bare failure description and gives -1 when there is nothing to show.
template <typename Begin, typename Piece>
Pos ReadInPieces(Context& c, const std::string& path, Begin&& begin, Piece&& piece) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    ShowMessage(c, Describe(errno));
    return -1;
  }
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) {
    ShowMessage(c, Describe(errno));
    return -1;
  }
  if (S_ISDIR(st.st_mode)) {
    ShowMessage(c, Describe(EISDIR));
    return -1;
  }
  if (st.st_size == 0) {
    ShowMessage(c, "Zero length file");
    return -1;
  }
  if (st.st_size > kMaxTextLength) {
    ShowMessage(c, "File too large for the editor (" + std::to_string(st.st_size) +
                       " bytes; the largest text it holds is " + std::to_string(kMaxTextLength) +
                       " bytes)");
    return -1;
  }
  begin(static_cast<Pos>(st.st_size));
  Pos got = 0;
  for (;;) {
    ssize_t n = piece(fd.get(), static_cast<Pos>(st.st_size) - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      ShowMessage(c, Describe(errno));
      return -1;
    }
    if (n == 0) break;  // the end, or the file shrank while we read it
    got += n;
    // The file may grow while we read it; the editor holds no more than its limit.
    if (got > kMaxTextLength) {
      ShowMessage(c, "File too large for the editor");
      return -1;
    }
  }
  if (got == 0) {
    ShowMessage(c, "Zero length file");
    return -1;
  }
  return got;
}

constexpr size_t kPiece = 1 << 20;

}  // namespace

ReadResult ReadTextFile(Context& c, const std::string& path) {
  ReadResult r;
  std::string text;
  size_t used = 0;
  const Pos length = ReadInPieces(
      c, path, [&](Pos size) { text.resize(static_cast<size_t>(size)); },
      [&](int fd, Pos left) -> ssize_t {
        if (left <= 0) {
          // Past the size it had: read on in pieces until the real end.
          text.resize(used + kPiece);
          left = static_cast<Pos>(kPiece);
        }
        ssize_t n = ::read(fd, text.data() + used, static_cast<size_t>(left));
        if (n > 0) used += static_cast<size_t>(n);
        return n;
      });
  if (length < 0) return r;
  text.resize(used);
  r.length = length;
  r.text = std::move(text);
  return r;
}

bool OpenInEditor(Context& c, const std::string& path, Pos& length) {
  try {
    BusyPointer busy(c.host);
    // The file goes straight into a new document of the control, which is shown once it is whole.
    std::unique_ptr<TextLoad> load;
    std::string buffer(kPiece, '\0');
    const Pos got = ReadInPieces(
        c, path, [&](Pos size) { load = c.editor().NewLoad(size); },
        [&](int fd, Pos) -> ssize_t {
          ssize_t n = ::read(fd, buffer.data(), buffer.size());
          if (n > 0) load->Append(std::string_view(buffer.data(), static_cast<size_t>(n)));
          return n;
        });
    if (got < 0) return false;
    load->Commit();
    length = got;
    c.st.textChanged = false;
    return true;
  } catch (const std::exception& e) {
    ShowMessage(c, ErrorText(kSiteOpenInEditor, e.what()));
    return false;
  }
}

bool InsertFileAtCursor(Context& c, const std::string& path, Pos& length) {
  try {
    BusyPointer busy(c.host);
    ReadResult r = ReadTextFile(c, path);
    length = r.length;
    if (r.text.empty()) return false;
    Editor& ed = c.editor();
    Pos at = ed.SelStart();
    if (ed.Length() + r.length > kMaxTextLength)
      throw std::length_error("The text would be larger than the editor holds");
    ed.Insert(at, r.text);
    ed.SetSelStart(at);
    return true;
  } catch (const std::exception& e) {
    ShowMessage(c, ErrorText(kSiteInsertFileAtCursor, e.what()));
    return false;
  }
}

bool WriteTextFile(Context& c, const std::string& path) {
  auto openFailed = [&](int err) {
    ShowMessage(c, ErrorText(kSiteWriteOpen, Describe(err)));
    return false;
  };
  if (path.empty()) return openFailed(ENOENT);
  const std::string target = ResolveTarget(path);

  struct stat old;
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists) {
    if (S_ISDIR(old.st_mode)) return openFailed(EISDIR);
    // A file the user may not write stays protected, although its folder would let us replace it.
    if (::access(target.c_str(), W_OK) != 0) return openFailed(errno);
  }

  const auto slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  // A hidden name beside the target, short enough for any file system.
  std::string temp = (slash == std::string::npos ? std::string() : folder) + "." +
                     name.substr(0, 180) + ".nudax-XXXXXX";
  Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (fd.get() < 0) return openFailed(errno);

  auto writeFailed = [&](int err) {
    ::unlink(temp.c_str());
    ShowMessage(c, ErrorText(kSiteWrite, Describe(err)));
    return false;
  };
  if (!WriteAll(fd.get(), c.editor().Text())) return writeFailed(errno);
  if (::fchmod(fd.get(), exists ? (old.st_mode & 07777) : NewFileMode()) != 0) return writeFailed(errno);
  if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
    (void)!::fchown(fd.get(), old.st_uid, old.st_gid);  // keeps the owner where we may
  if (::fsync(fd.get()) != 0) return writeFailed(errno);
  if (fd.Close() != 0) return writeFailed(errno);
  if (::rename(temp.c_str(), target.c_str()) != 0) return writeFailed(errno);
  return true;
}

bool DeleteOneFile(Context& c, const std::string& path) {
  if (::unlink(path.c_str()) != 0) {
    ShowMessage(c, Describe(errno));
    return false;
  }
  return true;
}

}  // namespace nudax
