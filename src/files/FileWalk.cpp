/*
 * Walks a folder tree depth first with a stack of listings instead of recursion. Enter lists one
 * folder, sorts its names and pushes it; Next hands out the files of the top folder, then enters
 * its subfolders one by one, and pops it when both lists are used up. The constructor enters the
 * starting folder, so the counts can be above zero before the first Next.
 */
#include "files/FileWalk.h"

#include <algorithm>

#include "platform/FileSystem.h"
#include "platform/Path.h"

namespace nudax {

std::vector<std::string> SplitPatterns(std::string_view patterns) {
  std::vector<std::string> out;
  std::size_t at = 0;
  // With "*.htm; *.txt" (12 characters) the pieces start at 0 and 6, and at becomes 13, which ends
  // the loop. A trailing ';' gives one last empty piece, which is dropped.
  while (at <= patterns.size()) {
    std::size_t end = patterns.find(';', at);
    if (end == std::string_view::npos) end = patterns.size();
    std::string_view p = patterns.substr(at, end - at);
    while (!p.empty() && (p.front() == ' ' || p.front() == '\t')) p.remove_prefix(1);
    while (!p.empty() && (p.back() == ' ' || p.back() == '\t')) p.remove_suffix(1);
    if (!p.empty()) out.emplace_back(p);
    at = end + 1;
  }
  if (out.empty()) out.emplace_back("*");
  return out;
}

bool MatchesAnyPattern(const std::vector<std::string>& patterns, std::string_view name) {
  return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& p) { return WildcardMatch(p, name); });
}

bool ReadWholeFile(const std::string& path, std::string& buffer, KnownKind kind) {
  return ReadWholeRegularFile(path, buffer, kind).ok();
}

FileWalk::FileWalk(std::string folder, std::vector<std::string> patterns, bool subfolders)
    : patterns_(std::move(patterns)), subfolders_(subfolders) {
  if (folder.empty()) folder = WorkingFolder();
  // A path still empty here gets no '/', which would turn it into the root folder.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  Enter(std::move(folder));
}

bool FileWalk::Enter(std::string path) {
  Folder f;
  f.path = std::move(path);
  const Status listed = ListFolder(f.path, [&](std::string_view name, FileKind kind) {
    if (name == "." || name == ".." || IsHiddenName(name)) return;
    if (kind == FileKind::Link || kind == FileKind::Unknown) {
      FileInfo info;
      if (!Stat(f.path + std::string(name), info).ok()) {
        if (MatchesAnyPattern(patterns_, name)) ++skipped_;  // dangling
        return;
      }
      if (info.kind == FileKind::Folder) {
        if (kind == FileKind::Unknown && subfolders_) f.subfolders.emplace_back(name);
        return;  // a link to a folder is not followed
      }
      kind = info.kind;
    }
    if (kind == FileKind::Folder) {
      if (subfolders_) f.subfolders.emplace_back(name);
      return;
    }
    // Patterns are tested on files only; subfolders are entered whatever their names.
    if (!MatchesAnyPattern(patterns_, name)) return;
    if (kind == FileKind::Regular)
      f.files.emplace_back(name);
    else
      ++skipped_;
  });
  // Counted even when the listing failed, so such a folder is in both counts.
  ++folders_;
  if (!listed.ok()) {
    ++skipped_;
    return false;
  }
  std::sort(f.files.begin(), f.files.end());
  std::sort(f.subfolders.begin(), f.subfolders.end());
  stack_.push_back(std::move(f));
  return true;
}

std::optional<std::string> FileWalk::Next() {
  while (!stack_.empty()) {
    Folder& top = stack_.back();
    if (top.nextFile < top.files.size()) return top.path + top.files[top.nextFile++];
    if (top.nextSub < top.subfolders.size()) {
      // The index moves on before Enter, so a subfolder that can't be listed is not tried again.
      std::string sub = top.path + top.subfolders[top.nextSub++] + '/';
      Enter(std::move(sub));  // may reallocate the stack: top is not used after it
      continue;
    }
    stack_.pop_back();
  }
  return std::nullopt;
}

}  // namespace nudax
