// What links here: every file link of the files in a folder's tree, by the file a click on it
// opens, so the links to a file are found at once. A link is read with the anchor scan and its
// target resolved as a click resolves it, so a back-link is exactly a link whose click opens the
// file; files are told apart by their one full name (links followed, ".." taken out), which a save
// that replaces the file keeps.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Pos.h"
#include "platform/WholeFile.h"

namespace nudax {

struct BackLink {
  std::string source;  // the file that holds the link
  Pos offset = 0;      // of the "<" of the anchor's opening
  Pos length = 0;      // to the end of its closing "</a>"
  Pos line = 0;        // from 1
};

class LinkIndex {
 public:
  static constexpr std::size_t kMostFiles = 100000;

  // Reads the files of root and its subfolders (hidden ones passed over), at most kMostFiles; ends
  // early, incomplete, once stop is set.
  void Build(const std::string& root, const std::atomic<bool>& stop, std::size_t mostFiles = kMostFiles);
  // Reads one file again after it was written or changed; a file that is gone leaves the index.
  // A file outside the root is not indexed.
  void Refresh(const std::string& path);
  // The links whose click opens `target`, in the files under `folder` (ending in '/'), by file and
  // place; a page's links to a place in itself are not counted.
  std::vector<BackLink> LinksTo(const std::string& target, const std::string& folder) const;

  bool Covers(const std::string& folder) const;
  const std::string& root() const { return root_; }
  bool complete() const { return complete_; }
  std::size_t files() const { return files_; }

 private:
  using FileId = std::string;  // the canonical path
  struct Link {
    std::size_t source;
    Pos offset, length, line;
  };
  void Read(const std::string& path, std::string& buffer, KnownKind kind);
  void Forget(std::size_t source);
  bool IdOf(const std::string& path, FileId& id);

  std::string root_;
  bool complete_ = false;
  std::size_t files_ = 0;
  std::vector<std::string> sources_;  // "" for one forgotten
  std::unordered_map<std::string, std::size_t> sourceIds_;
  std::unordered_map<FileId, std::vector<Link>> byTarget_;
  std::unordered_map<std::size_t, std::vector<FileId>> targetsOf_;
  std::unordered_map<std::string, FileId> ids_;  // the identity of each path asked, for one build
};

}  // namespace nudax
