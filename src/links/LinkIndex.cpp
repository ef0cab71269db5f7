/*
 * Turns the anchors found in a folder tree into a map from a file's canonical path to the links
 * that open it. Build walks the tree and hands the paths to Read, which resolves the targets and
 * fills byTarget_; LinksTo only looks things up there. targetsOf_ records the reverse, so that
 * Refresh can withdraw one file's links through Forget before it reads the file again.
 */
#include "links/LinkIndex.h"

#include <algorithm>
#include <cstring>

#include "files/FileWalk.h"
#include "links/AnchorScan.h"
#include "links/LinkLookup.h"
#include "platform/CanonicalPath.h"
#include "platform/FileSystem.h"

namespace nudax {

namespace {

// A CR LF pair counts once, at its LF. The look-ahead may pass `to`, so a pair split between two
// ranges still counts once.
Pos CountBreaks(std::string_view t, std::size_t from, std::size_t to) {
  Pos n = 0;
  for (std::size_t k = from; k < to; ++k)
    if (t[k] == '\n' || (t[k] == '\r' && (k + 1 >= t.size() || t[k + 1] != '\n'))) ++n;
  return n;
}

std::string FolderOf(const std::string& root) {
  if (root.empty() || root.back() == '/') return root;
  return root + '/';
}

}  // namespace

// Misses are remembered too, as an empty id, so a path costs one Stat until ids_ is cleared.
bool LinkIndex::IdOf(const std::string& path, FileId& id) {
  if (const auto it = ids_.find(path); it != ids_.end()) {
    id = it->second;
    return !id.empty();
  }
  FileInfo info;
  id = Stat(path, info).ok() && info.kind == FileKind::Regular ? CanonicalPath(path) : FileId();
  ids_.emplace(path, id);
  return !id.empty();
}

void LinkIndex::Build(const std::string& root, const std::atomic<bool>& stop, std::size_t mostFiles) {
  *this = LinkIndex();
  root_ = FolderOf(root);
  FileWalk walk(root_, {"*"}, true);
  std::string buffer;
  complete_ = true;
  while (const auto path = walk.Next()) {
    // Tested only once a further file has turned up, so a tree of exactly mostFiles readable files
    // still ends complete.
    if (stop.load(std::memory_order_relaxed) || files_ >= mostFiles) {
      complete_ = false;
      break;
    }
    Read(*path, buffer, KnownKind::Regular);
  }
  ids_.clear();  // the identities asked during the build; a later refresh asks again
}

void LinkIndex::Read(const std::string& path, std::string& buffer, KnownKind kind) {
  if (!ReadWholeFile(path, buffer, kind)) return;
  ++files_;
  if (std::memchr(buffer.data(), 0, buffer.size())) return;  // binary: no page
  FileId self;
  const bool selfKnown = IdOf(path, self);
  const LinkLookup lookup(path);
  FileFinder finder;
  std::size_t source = 0;
  bool known = false;
  Pos line = 1;
  std::size_t counted = 0;
  AnchorScan scan(buffer);
  while (const auto anchor = scan.Next()) {
    if (IsWebTarget(anchor->target)) continue;
    // The file a click opens, as the click finds it.
    const std::string file =
        MayNeedFallback(anchor->target) ? lookup.FileToOpen(anchor->target, finder) : lookup.Joined(anchor->target);
    FileId id;
    if (!IdOf(file, id)) continue;
    if (selfKnown && id == self && anchor->target.find('#') != std::string_view::npos) continue;  // a place in itself
    if (!known) {
      source = sources_.size();
      sources_.push_back(path);
      sourceIds_[path] = source;
      known = true;
    }
    const auto open = static_cast<std::size_t>(anchor->open);
    line += CountBreaks(buffer, counted, open);
    counted = open;
    byTarget_[id].push_back({source, anchor->open, anchor->close + 4 - anchor->open, line});
    auto& targets = targetsOf_[source];
    // Only neighbouring repeats are dropped, so targets A, B, A leave A twice; Forget copes, since
    // its second visit to A finds no link of this source left.
    if (targets.empty() || !(targets.back() == id)) targets.push_back(id);
  }
}

void LinkIndex::Forget(std::size_t source) {
  const auto it = targetsOf_.find(source);
  if (it != targetsOf_.end()) {
    for (const FileId& id : it->second) {
      auto& links = byTarget_[id];
      links.erase(std::remove_if(links.begin(), links.end(), [&](const Link& l) { return l.source == source; }),
                  links.end());
      if (links.empty()) byTarget_.erase(id);
    }
    targetsOf_.erase(it);
  }
  // The name is the key here, so it is cleared only afterwards. Its slot stays, because
  // Link::source holds positions in sources_.
  sourceIds_.erase(sources_[source]);
  sources_[source].clear();
}

void LinkIndex::Refresh(const std::string& path) {
  if (root_.empty() || path.compare(0, root_.size(), root_) != 0) return;
  if (const auto it = sourceIds_.find(path); it != sourceIds_.end()) Forget(it->second);
  ids_.clear();  // files may have come or gone since
  std::string buffer;
  const std::size_t before = files_;
  Read(path, buffer, KnownKind::Unknown);
  files_ = before;  // a file read again is counted once
  ids_.clear();
}

std::vector<BackLink> LinkIndex::LinksTo(const std::string& target, const std::string& folder) const {
  std::vector<BackLink> out;
  const auto it = byTarget_.find(CanonicalPath(target));
  if (it == byTarget_.end()) return out;
  for (const Link& l : it->second) {
    const std::string& source = sources_[l.source];
    if (source.empty() || source.compare(0, folder.size(), folder) != 0) continue;
    out.push_back({source, l.offset, l.length, l.line});
  }
  return out;
}

// root_ ends in '/', so after a build of /a, /a/b/ is covered while /ab/ and a bare /a are not.
bool LinkIndex::Covers(const std::string& folder) const {
  return !root_.empty() && folder.compare(0, root_.size(), root_) == 0;
}

}  // namespace nudax
