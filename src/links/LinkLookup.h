// Which file a link target names: relative targets beside the text that holds them, and the forms
// that pages written by other tools use (page.html#part, page.html?x=1, my%20notes.html).
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/FileSystem.h"

namespace nudax {

// "%XX" becomes the byte XX; anything else, a broken escape included, stays as it is.
std::string PercentDecoded(std::string_view text);

// True when the target may name its file only in another form, so finding it needs the file system.
bool MayNeedFallback(std::string_view target);

// Tells ordinary files from the rest with one listing of each folder, so a page of a million
// links costs a listing per folder instead of system calls per link. Lives for one command.
class FileFinder {
 public:
  bool IsOrdinaryFile(std::string_view path);
  // True when an ordinary file whose name is not hidden matches the last part of the path, with
  // '*' and '?' as wildcards there; the folder part is taken as written. One listing per folder.
  bool AnyOrdinaryFileMatches(std::string_view pattern);

  // A listing under way ends with Stopped, thrown, once the flag is set: a check that another
  // thread runs must not keep that thread from ending while it lists a large or slow folder.
  struct Stopped : std::runtime_error {
    Stopped() : std::runtime_error("stopped") {}
  };
  void StopWhen(const std::atomic<bool>* flag) { stop_ = flag; }
  // For a check of its own that may take long: true once it should give up.
  bool Stopping() const { return stop_ && stop_->load(std::memory_order_relaxed); }
  // What the disk was asked, for the benchmark and the tests: folders listed, files stat'ed.
  std::size_t listings() const { return listings_; }
  std::size_t stats() const { return stats_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Names = std::unordered_map<std::string, FileKind, Hash, std::equal_to<>>;
  struct Listing {
    bool readable = false;
    Names types;
  };
  const Listing& ListingOf(std::string_view folder);
  // One stat a path however often its forms are asked about.
  bool StatIsOrdinaryFile(std::string_view path);
  std::unordered_map<std::string, Listing, Hash, std::equal_to<>> folders_;
  std::string lastFolder_;
  const Listing* last_ = nullptr;
  std::unordered_map<std::string, bool, Hash, std::equal_to<>> stated_;
  const std::atomic<bool>* stop_ = nullptr;
  std::size_t listings_ = 0, stats_ = 0;
};

class LinkLookup {
 public:
  // shownPath: the file of the text that holds the links ("" for a text without a file, whose
  // relative links are taken from the working directory).
  explicit LinkLookup(std::string shownPath);

  // The target as written, a relative one joined to the folder, resolved as a browser resolves it
  // (ResolvedLinkPath). Pure string work; "" stays "".
  std::string Joined(std::string_view target) const;
  // The first form that is an ordinary file; the target as written when none is. The forms, in
  // order: as written; without its "#..." or "?..." part (where that leaves nothing, the shown
  // file itself: a link within the page, as an empty target is); that percent-decoded.
  std::string FileToOpen(std::string_view target, FileFinder& finder) const;
  // For pruning dead links: some form, with '*' and '?' as wildcards, lists an ordinary file whose
  // name is not hidden (a folder or a dot file counts as missing).
  bool Present(std::string_view target, FileFinder& finder) const;

 private:
  // Calls found with each form in turn until it returns true; most targets need only the first.
  bool AnyForm(std::string_view target, const std::function<bool(std::string&)>& found) const;

  std::string shown_;
  std::string folder_;  // ends in '/', or "" when the working directory is unknown
};

}  // namespace nudax
