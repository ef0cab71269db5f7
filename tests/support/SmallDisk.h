// A small file system of a test's own, mounted in a temporary folder while it lives: ext4 on a loop
// device or a size-limited tmpfs, for what a full disk does to a save. Making one needs root and the
// mount tools; where the machine cannot, why() says so for the test to skip.
#pragma once

#include <cstdint>
#include <string>

namespace nudax::test_support {

class SmallDisk {
 public:
  enum class Kind { Ext4, Tmpfs };
  SmallDisk(Kind kind, std::int64_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool ok() const { return why_.empty(); }
  const std::string& why() const { return why_; }
  // The mounted folder, without a trailing separator.
  const std::string& path() const { return mounted_; }
  std::string operator/(const std::string& name) const { return mounted_ + "/" + name; }
  // Fills the disk with one file until at most `free` bytes are left; false when it could not.
  bool FillLeaving(std::int64_t free) const;
  std::int64_t FreeBytes() const;

 private:
  std::string home_, mounted_, why_;
  bool isMounted_ = false;
};

const char* KindName(SmallDisk::Kind kind);

}  // namespace nudax::test_support
