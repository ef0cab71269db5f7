#include "edit/FileSearch.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

#include "base/Utf8.h"
#include "files/FileWalk.h"
#include "platform/FileSystem.h"
#include "text/ParallelFor.h"

namespace nudax {

namespace {

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

// The start of the line that holds pos, and the end of it (before its line break).
std::size_t LineStart(std::string_view t, std::size_t pos) {
  while (pos > 0 && t[pos - 1] != '\n' && t[pos - 1] != '\r') --pos;
  return pos;
}
std::size_t LineEnd(std::string_view t, std::size_t pos) {
  while (pos < t.size() && t[pos] != '\n' && t[pos] != '\r') ++pos;
  return pos;
}

// Line breaks in [from, to): CR LF, a lone LF and a lone CR each end a line.
Pos CountBreaks(std::string_view t, std::size_t from, std::size_t to) {
  Pos n = 0;
  for (std::size_t k = from; k < to; ++k) {
    if (t[k] == '\n') {
      ++n;
    } else if (t[k] == '\r' && (k + 1 >= t.size() || t[k + 1] != '\n')) {
      ++n;
    }
  }
  return n;
}

// Moves a cut back onto the start of a character, so a UTF-8 line is cut between characters.
std::size_t OnCharStart(std::string_view t, std::size_t pos, std::size_t floor, Encoding e) {
  if (e != Encoding::Utf8) return pos;
  while (pos > floor && pos < t.size() && IsUtf8Continuation(static_cast<unsigned char>(t[pos]))) --pos;
  return pos;
}

// Where the next file comes from: the list, or the walk of a folder; asked by every worker in turn.
class FileSource {
 public:
  FileSource(const FileSearchRequest& r, FileSearchCounts& counts) : r_(r), counts_(counts) {
    if (!r.inList) walk_.emplace(r.folder, SplitPatterns(r.patterns), r.subfolders);
  }
  std::optional<std::string> Next() {
    std::lock_guard lock(mutex_);
    if (r_.inList) {
      if (next_ >= r_.files.size()) return std::nullopt;
      return r_.files[next_++];
    }
    auto path = walk_->Next();
    const std::size_t skipped = walk_->skipped();
    counts_.skipped += skipped - walkSkipped_;
    walkSkipped_ = skipped;
    return path;
  }

 private:
  const FileSearchRequest& r_;
  FileSearchCounts& counts_;
  std::mutex mutex_;
  std::size_t next_ = 0;
  std::optional<FileWalk> walk_;
  std::size_t walkSkipped_ = 0;
};

}  // namespace

FileSearchers::FileSearchers(const FileSearchRequest& r)
    : utf8_(r.what, r.matchCase ? MatchCase::Yes : MatchCase::No, Encoding::Utf8),
      latin1_(r.whatLatin1.empty() ? r.what : r.whatLatin1, r.matchCase ? MatchCase::Yes : MatchCase::No,
              Encoding::Latin1),
      ascii_(IsAscii(r.what)),
      noLatin1_(!ascii_ && r.whatLatin1.empty()) {}

bool FileSearchers::MayMatch(std::string_view bytes) const {
  if (utf8_.Next(bytes, 0) != kNotFound) return true;
  return !ascii_ && !noLatin1_ && latin1_.Next(bytes, 0) != kNotFound;
}

FileMatches FileSearchers::MatchesIn(std::string_view bytes) const {
  FileMatches m;
  const bool valid = IsValidUtf8(bytes);
  m.encoding = valid ? Encoding::Utf8 : Encoding::Latin1;
  // An ASCII search text is the same bytes, and folds the same way, in both encodings.
  if (!valid && !ascii_ && noLatin1_) return m;
  const Searcher& s = (ascii_ || valid) ? utf8_ : latin1_;
  Pos line = 1;
  std::size_t counted = 0;
  for (Pos at = s.Next(bytes, 0); at != kNotFound && m.lines.size() < kMatchesPerFile;
       at = s.Next(bytes, at + std::max<Pos>(s.Length(), 1))) {
    const auto pos = static_cast<std::size_t>(at);
    line += CountBreaks(bytes, counted, pos);
    counted = pos;
    FoundLine f;
    f.offset = at;
    f.length = s.Length();
    f.line = line;
    const std::size_t end = pos + static_cast<std::size_t>(s.Length());
    std::size_t from = LineStart(bytes, pos), to = LineEnd(bytes, end);
    if (pos - from > kLineContext) from = OnCharStart(bytes, pos - kLineContext, 0, m.encoding);
    if (to - end > kLineContext) to = OnCharStart(bytes, end + kLineContext, end, m.encoding);
    f.text.assign(bytes.substr(from, to - from));
    f.markFrom = static_cast<Pos>(pos - from);
    f.markLength = s.Length();
    m.lines.push_back(std::move(f));
  }
  return m;
}

void SearchFiles(const FileSearchRequest& request, const std::function<void(FileMatches&&)>& found,
                 FileSearchCounts& counts, const std::atomic<bool>& stop, std::size_t threads) {
  if (request.what.empty()) return;
  if (request.inList) counts.total = request.files.size();
  const FileSearchers searchers(request);
  FileSource source(request, counts);
  std::mutex handOver;
  if (threads == 0) threads = std::min<std::size_t>(HardwareThreads(), 12);
  ParallelFor(threads, [&](std::size_t) {
    std::string buffer;
    while (!stop.load(std::memory_order_relaxed)) {
      const auto path = source.Next();
      if (!path) break;
      // A file of a folder's walk was just listed as an ordinary file; one of a list is looked at first.
      if (!ReadWholeFile(*path, buffer, request.inList ? KnownKind::Unknown : KnownKind::Regular)) {
        ++counts.skipped;
        continue;
      }
      // A NUL byte marks a binary file, as other search tools take it: not searched as text.
      if (std::memchr(buffer.data(), 0, buffer.size())) {
        ++counts.skipped;
        continue;
      }
      ++counts.searched;
      counts.bytes += buffer.size();
      // Most files hold no match: the search alone decides, before any line is counted.
      if (!searchers.MayMatch(buffer)) continue;
      FileMatches m = searchers.MatchesIn(buffer);
      if (m.lines.empty()) continue;
      m.path = *path;
      ++counts.files;
      counts.matches += m.lines.size();
      std::lock_guard lock(handOver);
      found(std::move(m));
    }
    // A large file's room goes back once the worker ends, not kept for the next search.
  });
}

}  // namespace nudax
