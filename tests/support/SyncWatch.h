// Watches the system calls of a file replacement: which files were synced and how large they were
// then, and whether each rename moved a file that was on disk with all its bytes.
#pragma once

#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/SystemCalls.h"
#include "support/PlatformNames.h"

namespace nudax::test_support {

class SyncWatch {
 public:
  struct Rename {
    std::string from, to;
    bool synced;  // the file moved had been synced, at the size it has when it moves
  };
  // The moves that took place, and those the watch failed; a refusal of the system's own (on
  // Windows a rename by handle over a file a reader holds, which is tried again by name) is counted
  // in refused.
  std::vector<Rename> renames;
  int refused = 0;
  int failSyncsFrom = -1;      // this sync (0 the first) and every later one fail as an I/O error; -1 none
  int crossDeviceRenames = 0;  // this many renames first fail as if across file systems

  SyncWatch() {
    platform::Calls().sync = [this](platform::OpenFile file) {
      FileInfo info;
      (void)platform::InfoOfOpenFile(file, info);
      if (failSyncsFrom >= 0 && syncs_++ >= failSyncsFrom) return IoError();
      const int error = platform::RealCalls().sync(file);
      if (error == 0) synced_.push_back(info);
      return error;
    };
    platform::Calls().rename = [this](platform::OpenFile file, const std::string& from, const std::string& to) {
      FileInfo moved;
      if (file != platform::kNoOpenFile)
        (void)platform::InfoOfOpenFile(file, moved);
      else
        (void)Stat(from, moved);
      bool synced = false;
      for (const FileInfo& s : synced_)
        synced = synced || (s.device == moved.device && s.inode == moved.inode && s.size == moved.size);
      if (crossDeviceRenames > 0) {
        --crossDeviceRenames;
        renames.push_back({from, to, synced});
        return CrossDeviceError();
      }
      const int error = platform::RealCalls().rename(file, from, to);
      if (error == 0)
        renames.push_back({from, to, synced});
      else
        ++refused;
      return error;
    };
  }

 private:
  platform::ScopedSystemCalls restore_;  // saves the real calls before the constructor replaces them
  std::vector<FileInfo> synced_;
  int syncs_ = 0;
};

}  // namespace nudax::test_support
