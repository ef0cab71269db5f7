// Watches the system calls of a file replacement: which files were synced and how large they were
// then, and whether each rename moved a file that was on disk with all its bytes.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/posix/SystemCalls.h"

namespace nudax::test_support {

class SyncWatch {
 public:
  struct Rename {
    std::string from, to;
    bool synced;  // the file moved had been synced, at the size it has when it moves
  };
  std::vector<Rename> renames;
  int failSyncsFrom = -1;      // this sync (0 the first) and every later one fail with EIO; -1 none
  int crossDeviceRenames = 0;  // this many renames first fail as if across file systems

  SyncWatch() {
    posix::Calls().fsync = [this](int fd) {
      struct stat st {};
      ::fstat(fd, &st);
      if (failSyncsFrom >= 0 && syncs_++ >= failSyncsFrom) {
        errno = EIO;
        return -1;
      }
      const int rc = ::fsync(fd);
      if (rc == 0) synced_.push_back(st);
      return rc;
    };
    posix::Calls().rename = [this](const char* from, const char* to) {
      struct stat st {};
      ::lstat(from, &st);
      bool synced = false;
      for (const struct stat& s : synced_)
        synced = synced || (s.st_dev == st.st_dev && s.st_ino == st.st_ino && s.st_size == st.st_size);
      renames.push_back({from, to, synced});
      if (crossDeviceRenames > 0) {
        --crossDeviceRenames;
        errno = EXDEV;
        return -1;
      }
      return ::rename(from, to);
    };
  }

 private:
  posix::ScopedSystemCalls restore_;  // saves the real calls before the constructor replaces them
  std::vector<struct stat> synced_;
  int syncs_ = 0;
};

}  // namespace nudax::test_support
