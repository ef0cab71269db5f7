/*
 * Builds a throwaway file system for a test and fills it on demand. The constructor makes a
 * temporary folder, a mount point inside it, and then mounts either a size-limited tmpfs or an
 * ext4 image through a loop device. A mount or tool that fails leaves its reason in why_, and the
 * destructor undoes what isMounted_ and home_ record as done.
 */
#include "support/SmallDisk.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace nudax::test_support {

namespace {

// Runs a tool quietly; the temporary names hold no character a shell would read.
bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

}  // namespace

const char* KindName(SmallDisk::Kind kind) { return kind == SmallDisk::Kind::Ext4 ? "ext4 on a loop device" : "tmpfs"; }

SmallDisk::SmallDisk(Kind kind, std::int64_t bytes) {
  if (::geteuid() != 0) {
    why_ = "mounting a file system needs root";
    return;
  }
  std::string templ = (std::filesystem::temp_directory_path() / "nudax-disk-XXXXXX").string();
  if (!::mkdtemp(templ.data())) {
    why_ = "no temporary folder";
    return;
  }
  // Set only once the folder exists, because the destructor removes whatever home_ names.
  home_ = templ;
  mounted_ = home_ + "/mnt";
  std::filesystem::create_directory(mounted_);
  if (kind == Kind::Tmpfs) {
    const std::string options = "size=" + std::to_string(bytes);
    isMounted_ = ::mount("nudax-test", mounted_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!isMounted_) why_ = "this machine cannot mount a tmpfs";
    return;
  }
  const std::string image = home_ + "/disk.img";
  const int fd = ::open(image.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  // ftruncate gives the image its length without writing its blocks, and mkfs.ext4 sizes the file
  // system from that length.
  if (fd >= 0) {
    (void)!::ftruncate(fd, bytes);
    ::close(fd);
  }
  if (!Run("mkfs.ext4 -q -F " + image)) {
    why_ = "mkfs.ext4 is missing or failed (package e2fsprogs)";
    return;
  }
  isMounted_ = Run("mount -o loop " + image + " " + mounted_);
  if (!isMounted_) why_ = "this machine cannot mount a loop device (mount -o loop)";
}

SmallDisk::~SmallDisk() {
  // Lazily, so that a file a failed test left open does not keep the mount.
  if (isMounted_) ::umount2(mounted_.c_str(), MNT_DETACH);
  // Removal follows the unmount, so that remove_all finds the bare mount point; ec keeps its file
  // system errors from throwing out of the destructor.
  std::error_code ec;
  if (!home_.empty()) std::filesystem::remove_all(home_, ec);
}

std::int64_t SmallDisk::FreeBytes() const {
  struct statvfs st;
  if (::statvfs(mounted_.c_str(), &st) != 0) return -1;
  // Root may also take the blocks that ext4 keeps back for it.
  const auto blocks = ::geteuid() == 0 ? st.f_bfree : st.f_bavail;
  return static_cast<std::int64_t>(blocks) * static_cast<std::int64_t>(st.f_frsize);
}

bool SmallDisk::FillLeaving(std::int64_t free) const {
  const int fd = ::open((mounted_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::vector<char> block(4096, 'f');
  bool full = false;
  while (!full && FreeBytes() > free) {
    // A round asks for at most 1 MiB and rounds up to whole blocks: 5000 bytes too many take two
    // writes, 8192 bytes, so less than free may remain.
    const std::int64_t want = std::min<std::int64_t>(FreeBytes() - free, 1 << 20);
    for (std::int64_t done = 0; done < want; done += static_cast<std::int64_t>(block.size())) {
      if (::write(fd, block.data(), block.size()) < 0) {
        full = true;
        break;
      }
    }
    ::fsync(fd);
  }
  ::close(fd);
  return full || FreeBytes() <= free;
}

}  // namespace nudax::test_support
