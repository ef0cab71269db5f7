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

#include "base/Status.h"

namespace nudax {

// "Is a directory": a folder where a file was wanted.
Status FolderStatus();
// A device, a pipe or a socket where an ordinary file was wanted.
Status NotRegularFileStatus();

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
// Moves a file (not a folder) into the desktop's trash, from where the user can bring it back;
// false, with the file where it was, when no trash can take it.
bool MoveToTrash(const std::string& path);

// Each entry of a folder with its kind as the listing tells it: a symbolic link is Link, and
// Unknown where the file system does not say.
Status ListFolder(const std::string& folder, const std::function<void(std::string_view name, FileKind kind)>& entry);
// The paths that match, with '*' and '?' as the only wildcards (every other character stands for
// itself), sorted; none when nothing matches. Wildcards match within the last part of the path
// only: the folder parts are taken as written, so a pattern costs one listing of one folder.
std::vector<std::string> MatchWildcards(const std::string& pattern);
// The working folder ending in its separator; "" when it cannot be told.
std::string WorkingFolder();

// The program's own folder for what must outlast a run, made when missing, ending in its separator;
// "" when none can be made. Here $XDG_STATE_HOME/nudax/, else ~/.local/state/nudax/.
std::string StateFolder();

// A new file, written whole and on disk together with its name, and held while this lives: to
// another process, or another HeldFile, it shows as held (IsHeld) until this lets it go or the
// process ends, however it ends.
class HeldFile {
 public:
  HeldFile();
  ~HeldFile();  // lets the file go and leaves it where it is
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // Creates folder + prefix + a unique part + suffix, for its owner's eyes only, holding bytes.
  Status Create(const std::string& folder, std::string_view prefix, std::string_view suffix, std::string_view bytes);
  // "" until created, and after Remove.
  const std::string& Path() const;
  // Removes the file and lets it go.
  void Remove();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// True while a running process holds the file at path (as a HeldFile, or as the temporary file of a
// replacement).
bool IsHeld(const std::string& path);

// A file read from its start to its end in pieces.
class FileReader {
 public:
  FileReader() = default;
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // Opens an ordinary file for reading; a folder is refused with "Is a directory", anything else
  // that is no ordinary file (a pipe, a device, a socket) with "Not a regular file", in both cases
  // without waiting: a pipe with no writer never blocks the open.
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
//
// Where a new file cannot take the old one's place without loss (the old one has other hard links,
// an owner or group we may not give a new file, or lies in a folder we may not write), the old file
// is written in place instead, after the room for its growth is reserved on the disk, so that a
// full disk or a size limit still fails before its old contents are touched, and leaves the file
// as it was, its size too.
//
// A hidden copy beside the target that a killed editor left (ours, and no longer held by a running
// one) is removed when the next replacement of that file begins, or by RemoveLeftCopies.
class FileReplacement {
 public:
  struct Options {
    // "": a hidden name beside the target. Otherwise this path, which must not exist yet; when a
    // rename from there cannot reach the target's file system, the bytes are copied beside it first.
    // Only the file made there is ever moved to the target: should another take its name meanwhile,
    // the commit fails and leaves the target as it was.
    std::string tempPath;
    // How many bytes will be written, or -1 when unknown. With a hidden name beside the target a
    // write in place needs it, to reserve the space first; without it such a target is refused.
    std::int64_t size = -1;
  };

  FileReplacement();
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Checks that the target may be replaced (an ordinary file or none, writable by us, and either
  // replaceable or writable in place) and creates the temporary file, or reserves the space.
  Status Begin(const std::string& path, const Options& options);
  Status Begin(const std::string& path) { return Begin(path, Options{}); }
  Status Write(std::string_view bytes);
  // Gives the new file the old one's permissions (a new file's usual ones where there was none)
  // and its owner, syncs it to disk, and renames it over the target (or, written in place, syncs
  // the target at its new length).
  Status Commit();
  // True when the target is written in place rather than replaced (known after Begin).
  bool InPlace() const;
  // The file replaced: the path, or the file its symbolic links name.
  const std::string& Target() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

// Removes the hidden temporary copies beside target that a replacement of it made and that no
// running process holds any more (left by one that was killed).
void RemoveLeftCopies(const std::string& target);

}  // namespace nudax
