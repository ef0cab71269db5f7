// The file system as the commands use it. Every operation gives back a Status for the caller to
// report; none of them shows anything itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nudax {

// Success, or the system's number for what went wrong.
class Status {
 public:
  Status() = default;
  static Status Failed(int error) { return Status(error); }
  // "Is a directory": a folder where a file was wanted.
  static Status Folder();
  bool ok() const { return error_ == 0; }
  int error() const { return error_; }
  // The operating system's own text for the failure, e.g. "No such file or directory".
  std::string Description() const;

 private:
  explicit Status(int error) : error_(error) {}
  int error_ = 0;
};

// The operating system's own text for an error number.
std::string ErrorDescription(int error);

enum class FileKind { Regular, Folder, Link, Other, Unknown };

struct FileInfo {
  FileKind kind = FileKind::Unknown;
  std::int64_t size = 0;
  // What tells this file from another one of the same name, and whether it changed since.
  std::uint64_t device = 0, inode = 0;
  std::int64_t modifiedNs = 0;
};

// What a path names, through symbolic links.
Status Stat(const std::string& path, FileInfo& info);
// True when anything has this name, a dangling symbolic link too.
bool NameExists(const std::string& path);
Status DeleteFile(const std::string& path);

// Each entry of a folder with its kind as the listing tells it: a symbolic link is Link, and
// Unknown where the file system does not say.
Status ListFolder(const std::string& folder, const std::function<void(std::string_view name, FileKind kind)>& entry);
// The paths that match, with '*' and '?' as the only wildcards (every other character stands for
// itself); none when nothing matches.
std::vector<std::string> MatchWildcards(const std::string& pattern);
// The working folder ending in its separator; "" when it cannot be told.
std::string WorkingFolder();

// A file read from its start to its end in pieces.
class FileReader {
 public:
  FileReader() = default;
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // Opens a file for reading; a folder is refused with "Is a directory". (A check of the kind
  // before the open itself, so that opening a device or a pipe cannot block, belongs here.)
  Status Open(const std::string& path);
  // What the open file was when it was opened.
  const FileInfo& Info() const { return info_; }
  // Reads at most n bytes; got is 0 at the end of the file.
  Status Read(char* to, std::size_t n, std::size_t& got);

 private:
  int handle_ = -1;
  FileInfo info_;
};

// A new version of a file, written to a temporary file and renamed over the old one, so that the
// old file stays whole until the new one is complete on disk. A symbolic link is written through:
// the file it names is replaced and the link stays. Whatever fails, no temporary file is left.
class FileReplacement {
 public:
  struct Options {
    // "": a hidden name beside the target. Otherwise this path, which must not exist yet; when a
    // rename from there cannot reach the target's file system, the bytes are copied beside it first.
    std::string tempPath;
    // (Room for other ways: writing in place into space reserved beforehand.)
  };

  FileReplacement();
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Checks that the target may be replaced (not a folder, writable by us, in a folder we may
  // write) and creates the temporary file.
  Status Begin(const std::string& path, const Options& options);
  Status Begin(const std::string& path) { return Begin(path, Options{}); }
  Status Write(std::string_view bytes);
  // Gives the new file the old one's permissions (a new file's usual ones where there was none)
  // and its owner where we may, syncs it to disk, and renames it over the target.
  Status Commit();
  // The file replaced: the path, or the file its symbolic links name.
  const std::string& Target() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace nudax
