// The files of a folder (and its subfolders) whose names match a pattern, one at a time, for the
// searches across files: what it holds at any time is the listing of one folder per level of depth,
// never the tree.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WholeFile.h"

namespace nudax {

// "*.htm; *.txt" as its patterns; none given is every file.
std::vector<std::string> SplitPatterns(std::string_view patterns);
// A name matches when any pattern matches it (hidden names only a pattern for them).
bool MatchesAnyPattern(const std::vector<std::string>& patterns, std::string_view name);

// Reads a whole ordinary file into buffer, reusing its room; false when the path names no ordinary
// file (a pipe or a device is never opened for reading) or it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& buffer, KnownKind kind = KnownKind::Unknown);

class FileWalk {
 public:
  FileWalk(std::string folder, std::vector<std::string> patterns, bool subfolders);

  // The next ordinary file (or symbolic link to one) whose name matches, folder by folder in name
  // order; nothing at the end. Hidden files and folders are passed over, and so are symbolic links
  // to folders, which could lead round in a loop.
  std::optional<std::string> Next();
  // Matching names that are no ordinary file (pipes, devices, sockets, dangling links), never
  // opened, and folders that could not be listed.
  std::size_t skipped() const { return skipped_; }
  std::size_t folders() const { return folders_; }

 private:
  struct Folder {
    std::string path;  // ends in '/'
    std::vector<std::string> files, subfolders;
    std::size_t nextFile = 0, nextSub = 0;
  };
  bool Enter(std::string path);

  std::vector<std::string> patterns_;
  bool subfolders_;
  std::vector<Folder> stack_;
  std::size_t skipped_ = 0, folders_ = 0;
};

}  // namespace nudax
