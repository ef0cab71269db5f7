// Test helpers for real files: a working directory for a scope, file permissions that apply even
// to root, a tmpfs of our own, a file's mode and a folder's names.
#pragma once

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace nudax::test_support {

// The process works in dir while this lives.
class ScopedCwd {
 public:
  explicit ScopedCwd(const std::string& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~ScopedCwd() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
  }
  ScopedCwd(const ScopedCwd&) = delete;
  ScopedCwd& operator=(const ScopedCwd&) = delete;

 private:
  std::filesystem::path old_;
};

inline constexpr gid_t kNobodyGroup = 65534;

// Root passes every permission check, so a test of a refused write runs as "nobody" while this
// lives. ok() is false when the identity cannot be dropped; without root nothing changes.
class AsUnprivileged {
 public:
  AsUnprivileged() {
    if (::geteuid() != 0) return;
    dropped_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
    if (!dropped_) Restore();
  }
  ~AsUnprivileged() {
    if (dropped_) Restore();
  }
  AsUnprivileged(const AsUnprivileged&) = delete;
  AsUnprivileged& operator=(const AsUnprivileged&) = delete;
  bool ok() const { return dropped_ || ::geteuid() != 0; }

 private:
  static constexpr uid_t kNobody = 65534;  // whose group is kNobodyGroup
  static void Restore() {
    (void)!::seteuid(0);
    (void)!::setegid(0);
  }
  bool dropped_ = false;
};

// Lets an unprivileged test identity into a folder made by root.
inline void OpenToAll(const std::string& dir) { ::chmod(dir.c_str(), 0777); }

// A tmpfs mounted at dir (which must exist) while this lives; mounted() is false without the right.
class TmpfsMount {
 public:
  explicit TmpfsMount(std::string dir, const char* options = nullptr) : dir_(std::move(dir)) {
    mounted_ = ::geteuid() == 0 && ::mount("nudax-test", dir_.c_str(), "tmpfs", 0, options) == 0;
  }
  ~TmpfsMount() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::string dir_;
  bool mounted_ = false;
};

inline mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// The names in a folder, sorted, so leftovers show.
inline std::string Listing(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string s;
  for (const auto& n : names) s += n + ";";
  return s;
}

}  // namespace nudax::test_support
