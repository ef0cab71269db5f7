/*
 * Finds the file a link target names by trying a few spellings of it in a fixed order. LinkLookup
 * joins the target to the page's folder, and AnyForm hands each spelling to a test: FileToOpen
 * asks for an ordinary file, while Present also allows wildcards and refuses hidden names. The
 * tests go through a FileFinder, which keeps its listings and stats for as long as it lives, so a
 * folder already listed is not read again.
 */
#include "links/LinkLookup.h"

#include "links/LinkPath.h"
#include "platform/FileSystem.h"
#include "platform/Path.h"

namespace nudax {

namespace {

int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

bool Lists(const std::string& form, FileFinder& finder) {
  // Wildcards count in the last part only; in a folder part they are characters like any other.
  if (SplitPath(form).name.find_first_of("*?") == std::string_view::npos)
    return finder.IsOrdinaryFile(form) && !IsHiddenName(form);
  return finder.AnyOrdinaryFileMatches(form);
}

}  // namespace

// Decodes in one pass, so a decoded '%' starts no new escape: %2541 becomes %41. A %00 becomes a
// NUL byte, which FileFinder then refuses in a path.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '%' && k + 2 < text.size() && HexValue(text[k + 1]) >= 0 && HexValue(text[k + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[k + 1]) * 16 + HexValue(text[k + 2]));
      k += 2;
    } else {
      out += text[k];
    }
  }
  return out;
}

bool MayNeedFallback(std::string_view target) {
  return target.empty() || target.find_first_of("#?%") != std::string_view::npos;
}

bool FileFinder::IsOrdinaryFile(std::string_view path) {
  // A NUL would end the name early in a system call, and a final '/' names a folder.
  if (path.empty() || path.back() == '/' || path.find('\0') != std::string_view::npos) return false;
  const auto [folder, name] = SplitPath(path);
  const Listing& listing = ListingOf(folder.empty() ? std::string_view(".") : folder);
  if (!listing.readable) return StatIsOrdinaryFile(path);  // a folder we may pass but not list
  const auto it = listing.types.find(name);
  if (it == listing.types.end()) return false;
  if (it->second == FileKind::Regular) return true;
  // A symbolic link counts by what it names; some file systems give no kind at all.
  return (it->second == FileKind::Link || it->second == FileKind::Unknown) && StatIsOrdinaryFile(path);
}

bool FileFinder::AnyOrdinaryFileMatches(std::string_view pattern) {
  if (pattern.find('\0') != std::string_view::npos) return false;
  const auto [folder, name] = SplitPath(pattern);
  const Listing& listing = ListingOf(folder.empty() ? std::string_view(".") : folder);
  // An unreadable folder has no fallback here, since a pattern is no single path to stat.
  for (const auto& [entry, kind] : listing.types) {
    if (IsHiddenName(entry) || !WildcardMatch(name, entry)) continue;
    if (kind == FileKind::Regular) return true;
    if ((kind == FileKind::Link || kind == FileKind::Unknown) &&
        StatIsOrdinaryFile(JoinPath(folder.empty() ? "." : folder, entry)))
      return true;
  }
  return false;
}

bool FileFinder::StatIsOrdinaryFile(std::string_view path) {
  if (const auto it = stated_.find(path); it != stated_.end()) return it->second;
  ++stats_;
  FileInfo info;
  const bool ordinary = Stat(std::string(path), info).ok() && info.kind == FileKind::Regular;
  stated_.emplace(path, ordinary);
  return ordinary;
}

// The pointer in last_ stays good as folders_ grows, because an unordered_map does not move its
// elements and nothing here erases them. An unreadable folder is kept too, and not tried again.
const FileFinder::Listing& FileFinder::ListingOf(std::string_view folder) {
  if (last_ && folder == lastFolder_) return *last_;  // the links of a page mostly share a folder
  auto it = folders_.find(folder);
  if (it == folders_.end()) {
    Listing listing;
    ++listings_;
    listing.readable = ListFolder(std::string(folder), [&](std::string_view name, FileKind kind) {
                         if (Stopping()) throw Stopped();
                         listing.types.emplace(name, kind);
                       }).ok();
    // Kept only once whole: a listing cut short by a stop or a failed allocation is not an answer.
    it = folders_.emplace(std::string(folder), std::move(listing)).first;
  }
  lastFolder_ = folder;
  last_ = &it->second;
  return *last_;
}

LinkLookup::LinkLookup(std::string shownPath) : shown_(std::move(shownPath)) {
  // Split from shown_, since shownPath has been moved from.
  const std::string_view folder = SplitPath(shown_).folder;
  folder_ = folder.empty() ? WorkingFolder() : std::string(folder);
}

std::string LinkLookup::Joined(std::string_view target) const {
  if (target.empty()) return {};
  if (target.front() == '/') return ResolvedLinkPath(target);
  std::string path;
  path.reserve(folder_.size() + target.size());
  path += folder_;
  path += target;
  return ResolvedLinkPath(path);
}

// For my%20a.html#x in /w/ the forms are /w/my%20a.html#x, /w/my%20a.html, /w/my a.html and /w/my
// a.html#x. found may move from the form it accepts, because no form is read after it returns
// true.
bool LinkLookup::AnyForm(std::string_view target, const std::function<bool(std::string&)>& found) const {
  std::string form = Joined(target);
  if (found(form)) return true;
  const std::string_view bare = target.substr(0, target.find_first_of("#?"));
  // "" like "#..." leads to the page itself.
  if (bare.size() != target.size() || target.empty()) {
    form = bare.empty() ? shown_ : Joined(bare);
    if (found(form)) return true;
  }
  if (bare.find('%') != std::string_view::npos) {
    const std::string decoded = PercentDecoded(bare);
    // Text with only broken escapes, such as 100%, decodes to itself and need not be tried again.
    if (decoded != bare) {
      form = Joined(decoded);
      if (found(form)) return true;
    }
  }
  // A name that holds both an escape and a '#' or '?', as the link markup writes a name with '"'.
  if (bare.size() != target.size() && target.find('%') != std::string_view::npos) {
    const std::string decoded = PercentDecoded(target);
    if (decoded != target) {
      form = Joined(decoded);
      if (found(form)) return true;
    }
  }
  return false;
}

std::string LinkLookup::FileToOpen(std::string_view target, FileFinder& finder) const {
  std::string file;
  if (AnyForm(target, [&](std::string& form) {
        if (!finder.IsOrdinaryFile(form)) return false;
        file = std::move(form);
        return true;
      }))
    return file;
  // Returned though no such file was found, so a caller that needs the file to exist must check,
  // as LinkIndex::IdOf does.
  return Joined(target);
}

// Differs from FileToOpen both ways: *.html is present when some visible ordinary file matches,
// though FileToOpen takes the '*' literally, while a dot file that FileToOpen accepts counts as
// missing.
bool LinkLookup::Present(std::string_view target, FileFinder& finder) const {
  return AnyForm(target, [&](std::string& form) { return Lists(form, finder); });
}

}  // namespace nudax
