// The desktop's trash as freedesktop.org describes it: the home trash for files on its file system,
// a trash at the top of another file system for the files there.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/FileSystem.h"
#include "platform/Path.h"
#include "platform/posix/Fd.h"

namespace nudax {

namespace {

using posix::Fd;

// Makes each missing folder of path (ending without '/'), the last ones private.
bool MakeFolders(const std::string& path) {
  for (std::size_t at = 1; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '/') continue;
    const std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A trash folder with its two parts, made where missing; false where it cannot be.
bool Usable(const std::string& trash) { return MakeFolders(trash + "/files") && MakeFolders(trash + "/info"); }

std::string HomeTrash() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && data[0] == '/') return std::string(data) + "/Trash";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/share/Trash";
  return {};
}

// The top folder of the file system that holds path (an absolute path whose folder exists).
std::string TopOf(const std::string& path, dev_t device) {
  std::string top = std::string(SplitPath(path).folder);
  while (top.size() > 1) {
    std::string parent = top.substr(0, top.size() - 1);
    parent = std::string(SplitPath(parent).folder);
    struct stat st;
    if (parent.empty() || ::stat(parent.c_str(), &st) != 0 || st.st_dev != device) break;
    top = parent;
  }
  return top;  // ends in '/'
}

// The trash of another file system: "$top/.Trash/$uid" where the administrator made ".Trash" (a
// sticky folder, no link), else "$top/.Trash-$uid", ours alone.
std::string TopTrash(const std::string& top) {
  const std::string uid = std::to_string(::geteuid());
  struct stat st;
  const std::string shared = top + ".Trash";
  if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX) && Usable(shared + "/" + uid))
    return shared + "/" + uid;
  const std::string own = top + ".Trash-" + uid;
  if (::mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) return {};
  if (::lstat(own.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return {};
  return Usable(own) ? own : std::string();
}

std::string PercentEncoded(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : path) {
    const auto b = static_cast<unsigned char>(ch);
    if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '/' || b == '-' ||
        b == '_' || b == '.' || b == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::string Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
  return buf;
}

// Moves the file into trash under a name of its own, with the note that tells where it came from.
bool MoveInto(const std::string& trash, const std::string& path, const std::string& shownPath) {
  const std::string name(SplitPath(path).name);
  for (int k = 1; k < 10000; ++k) {
    const std::string entry = k == 1 ? name : name + "." + std::to_string(k);
    const std::string info = trash + "/info/" + entry + ".trashinfo", to = trash + "/files/" + entry;
    Fd note(::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (note.get() < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) {  // a file without its note: keep it, take another name
      note.Close();
      ::unlink(info.c_str());
      continue;
    }
    const std::string text = "[Trash Info]\nPath=" + PercentEncoded(shownPath) + "\nDeletionDate=" + Now() + "\n";
    const bool noted =
        ::write(note.get(), text.data(), text.size()) == static_cast<ssize_t>(text.size()) && note.Close() == 0;
    if (noted && ::rename(path.c_str(), to.c_str()) == 0) return true;
    ::unlink(info.c_str());
    return false;
  }
  return false;
}

}  // namespace

bool MoveToTrash(const std::string& given) {
  struct stat st;
  if (given.empty() || ::lstat(given.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  const std::string path = given[0] == '/' ? given : JoinPath(WorkingFolder(), given);
  const std::string home = HomeTrash();
  struct stat homeSt;
  if (home.empty() || !Usable(home) || ::stat(home.c_str(), &homeSt) != 0) return false;
  if (homeSt.st_dev == st.st_dev) return MoveInto(home, path, path);
  const std::string top = TopOf(path, st.st_dev);
  const std::string trash = TopTrash(top);
  return !trash.empty() && MoveInto(trash, path, path.substr(top.size()));
}

}  // namespace nudax
