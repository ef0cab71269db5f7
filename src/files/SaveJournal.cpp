#include "files/SaveJournal.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/Path.h"

namespace nudax {

namespace {

constexpr std::string_view kHeader = "nudax save record 1\n";
constexpr std::string_view kReplacementLine = "replacement\n";
constexpr std::string_view kInPlaceLine = "in place\n";
constexpr std::string_view kRecordPrefix = "save-";
constexpr std::string_view kRecordSuffix = ".record";
// Names are cut so that a copy's name stays within what a file system takes (255 bytes).
constexpr std::size_t kNameKept = 180;

bool StartsWith(std::string_view s, std::string_view start) { return s.substr(0, start.size()) == start; }
bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Takes the text up to the next NUL off the front of bytes.
std::optional<std::string> TakePath(std::string_view& bytes) {
  const std::size_t end = bytes.find('\0');
  if (end == std::string_view::npos) return std::nullopt;
  std::string path(bytes.substr(0, end));
  bytes.remove_prefix(end + 1);
  return path;
}

// A whole small file, or nothing when it cannot be read.
std::optional<std::string> ReadSmall(const std::string& path) {
  FileReader file;
  if (!file.Open(path).ok() || file.Info().size > (1 << 20)) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(file.Info().size) + 1, '\0');
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    std::size_t n = 0;
    if (!file.Read(bytes.data() + used, bytes.size() - used, n).ok()) return std::nullopt;
    if (n == 0) break;
    used += n;
  }
  bytes.resize(used);
  return bytes;
}

// Whether two files hold the same bytes, read in pieces.
bool SameBytes(const std::string& a, const std::string& b) {
  FileReader one, two;
  if (!one.Open(a).ok() || !two.Open(b).ok() || one.Info().size != two.Info().size) return false;
  constexpr std::size_t kPiece = 1 << 20;
  auto x = std::make_unique_for_overwrite<char[]>(kPiece), y = std::make_unique_for_overwrite<char[]>(kPiece);
  for (;;) {
    std::size_t n = 0, m = 0;
    if (!one.Read(x.get(), kPiece, n).ok()) return false;
    // The same count from the second, however its reads fall.
    while (m < n) {
      std::size_t got = 0;
      if (!two.Read(y.get() + m, n - m, got).ok() || got == 0) return false;
      m += got;
    }
    if (n == 0) return true;
    if (!std::equal(x.get(), x.get() + n, y.get())) return false;
  }
}

}  // namespace

std::string FormatSaveRecord(const SaveRecord& record) {
  std::string bytes(kHeader);
  bytes += record.kind == SaveRecord::Kind::InPlace ? kInPlaceLine : kReplacementLine;
  bytes += record.target;
  bytes += '\0';
  bytes += record.copy;
  bytes += '\0';
  return bytes;
}

std::optional<SaveRecord> ParseSaveRecord(std::string_view bytes) {
  if (!StartsWith(bytes, kHeader)) return std::nullopt;
  bytes.remove_prefix(kHeader.size());
  SaveRecord record;
  if (StartsWith(bytes, kInPlaceLine)) {
    record.kind = SaveRecord::Kind::InPlace;
    bytes.remove_prefix(kInPlaceLine.size());
  } else if (StartsWith(bytes, kReplacementLine)) {
    bytes.remove_prefix(kReplacementLine.size());
  } else {
    return std::nullopt;
  }
  auto target = TakePath(bytes), copy = TakePath(bytes);
  if (!target || !copy || !bytes.empty() || target->empty()) return std::nullopt;
  if ((record.kind == SaveRecord::Kind::InPlace) == copy->empty()) return std::nullopt;
  record.target = std::move(*target);
  record.copy = std::move(*copy);
  return record;
}

SaveJournal::~SaveJournal() {
  // The copy first: a record whose copy is gone is only cleared at the next start, never offered.
  copy_.Remove();
  record_.Remove();
}

void SaveJournal::RecordReplacement(const std::string& target) {
  const std::string state = StateFolder();
  if (state.empty()) return;
  (void)record_.Create(state, kRecordPrefix, kRecordSuffix,
                       FormatSaveRecord({SaveRecord::Kind::Replacement, target, {}}));
}

Status SaveJournal::KeepForInPlace(const std::string& target, std::string_view text) {
  const PathParts parts = SplitPath(target);
  const std::string name(parts.name.substr(0, kNameKept));
  // The record is what the next start looks for: without a place for it, no write in place.
  const std::string state = StateFolder();
  if (state.empty()) return Status::Failed(ENOENT);
  // Beside the file where its folder takes it (the same disk, seen by whoever looks for the file);
  // else in our own folder.
  Status s =
      copy_.Create(parts.folder.empty() ? "./" : std::string(parts.folder), "." + name + ".nudax-save-", "", text);
  if (!s.ok()) s = copy_.Create(state, "copy-", "-" + name, text);
  if (!s.ok()) return s;
  return record_.Create(state, kRecordPrefix, kRecordSuffix,
                        FormatSaveRecord({SaveRecord::Kind::InPlace, target, copy_.Path()}));
}

std::vector<UnfinishedSave> FindUnfinishedSaves() {
  std::vector<UnfinishedSave> found;
  const std::string state = StateFolder();
  if (state.empty()) return found;
  std::vector<std::string> records;
  (void)ListFolder(state, [&](std::string_view name, FileKind kind) {
    if (StartsWith(name, kRecordPrefix) && EndsWith(name, kRecordSuffix) && kind != FileKind::Folder &&
        kind != FileKind::Link)
      records.push_back(state + std::string(name));
  });
  std::sort(records.begin(), records.end());
  for (const std::string& path : records) {
    if (IsHeld(path)) continue;  // a running editor's save
    const auto bytes = ReadSmall(path);
    const auto record = bytes ? ParseSaveRecord(*bytes) : std::nullopt;
    if (record && record->kind == SaveRecord::Kind::Replacement) RemoveLeftCopies(record->target);
    if (record && record->kind == SaveRecord::Kind::InPlace && NameExists(record->copy)) {
      UnfinishedSave save{path, record->target, record->copy};
      if (!SameBytes(save.target, save.copy)) {
        found.push_back(std::move(save));
        continue;
      }
      ForgetUnfinishedSave(save);  // the write in place was done, only its record was left
      continue;
    }
    (void)DeleteFile(path);
  }
  return found;
}

void ForgetUnfinishedSave(const UnfinishedSave& save) {
  (void)DeleteFile(save.copy);
  (void)DeleteFile(save.record);
}

}  // namespace nudax
