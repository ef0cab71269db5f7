#include "files/TextFile.h"

#include <algorithm>
#include <cerrno>

#include "files/SaveJournal.h"
#include "files/TextLimits.h"
#include "model/Messages.h"
#include "platform/FileSystem.h"

namespace nudax {

namespace {

FileStamp StampOf(const std::string& path, const FileInfo& info) {
  return {path, info.size, info.modifiedNs, info.device, info.inode};
}

// A failure the file system does not see: the file is empty, or larger than the editor can hold.
// The number only tells it from success; the words are what the user reads.
Status Refused(int error, std::string words) { return Status::Failed(error, std::move(words)); }

// Reads a whole file in pieces: `begin` gets what the file was when opened, `piece` each part in
// order. Gives the number of bytes read, or why there is nothing to show.
template <typename Begin, typename Piece>
Status ReadInPieces(const std::string& path, Pos& got, Begin&& begin, Piece&& piece) {
  FileReader file;
  if (Status s = file.Open(path); !s.ok()) return s;
  const std::int64_t size = file.Info().size;
  if (size == 0) return Refused(ENODATA, std::string(messages::kZeroLength));
  const Pos most = LargestTextToHold();
  if (size > most) return Refused(EFBIG, messages::TooLargeToOpen(size, most));
  begin(file.Info());
  got = 0;
  for (;;) {
    std::size_t n = 0;
    if (Status s = piece(file, static_cast<Pos>(size) - got, n); !s.ok()) return s;
    if (n == 0) break;  // the end, or the file shrank while we read it
    got += static_cast<Pos>(n);
    // The file may grow while we read it; the editor holds no more than the memory allows.
    if (got > most) return Refused(EFBIG, std::string(messages::kGrewTooLarge));
  }
  if (got == 0) return Refused(ENODATA, std::string(messages::kZeroLength));
  return {};
}

constexpr size_t kPiece = 1 << 20;
constexpr size_t kEndProbe = 4096;

}  // namespace

ReadResult ReadTextFile(const std::string& path) {
  ReadResult r;
  std::string text;
  size_t used = 0;
  Pos length = 0;
  r.status = ReadInPieces(
      path, length, [&](const FileInfo& info) { text.resize(static_cast<size_t>(info.size)); },
      [&](FileReader& file, Pos left, std::size_t& n) {
        if (left <= 0) {
          // Past the size it had: read on in pieces until the real end.
          text.resize(used + kPiece);
          left = static_cast<Pos>(kPiece);
        }
        const Status s = file.Read(text.data() + used, static_cast<size_t>(left), n);
        used += n;
        return s;
      });
  if (!r.status.ok()) return r;
  text.resize(used);
  r.length = length;
  r.text = std::move(text);
  return r;
}

LoadResult LoadTextFile(Editor& editor, const std::string& path) {
  LoadResult r;
  // The file goes straight into a new document of the control, which is shown once it is whole.
  std::unique_ptr<TextLoad> load;
  FileStamp seen;
  Pos got = 0;
  r.status = ReadInPieces(
      path, got,
      [&](const FileInfo& info) {
        load = editor.NewLoad(static_cast<Pos>(info.size));
        seen = StampOf(path, info);
      },
      [&](FileReader& file, Pos left, std::size_t& n) {
        // Read into the document itself. Past the size the file had, a small read finds the end
        // within the room the load made for that size.
        const std::size_t want = left > 0 ? std::min(static_cast<std::size_t>(left), kPiece) : kEndProbe;
        const Status s = file.Read(load->Room(want), want, n);
        if (n > 0) load->Added(n);
        return s;
      });
  if (!r.status.ok()) return r;
  load->Commit();
  r.length = got;
  r.seen = std::move(seen);
  return r;
}

WriteResult WriteTextFile(std::string_view text, const std::string& path) {
  WriteResult r;
  // Declared first, so that it outlives the replacement: its record goes only once the save has ended.
  SaveJournal journal;
  FileReplacement file;
  r.status = file.Begin(path, {.tempPath = {}, .size = static_cast<std::int64_t>(text.size())});
  if (!r.status.ok()) return r;
  if (!file.InPlace()) {
    journal.RecordReplacement(file.Target());
  } else if (Status kept = journal.KeepForInPlace(file.Target(), text); !kept.ok()) {
    // Nothing of the file has changed yet, and without the copy a kill could leave it half written.
    r.status = Status::Failed(kept.error(), messages::CannotKeepCopy(file.Target(), kept.Description()));
    return r;
  }
  r.failedAt = WriteStep::Write;
  r.status = file.Write(text);
  if (r.status.ok()) r.status = file.Commit();
  if (!r.status.ok()) return r;
  FileInfo written;
  if (Stat(path, written).ok()) r.written = StampOf(path, written);
  return r;
}

bool UnchangedSinceSeen(const FileStamp& seen, const std::string& path) {
  FileInfo now;
  if (seen.path != path || !Stat(path, now).ok()) return true;
  return StampOf(path, now) == seen;
}

OnDisk CompareWithSeen(const FileStamp& seen, const std::string& path) {
  FileInfo now;
  if (!Stat(path, now).ok()) return OnDisk::Missing;
  return seen.path == path && StampOf(path, now) == seen ? OnDisk::AsSeen : OnDisk::Changed;
}

bool StampNow(const std::string& path, FileStamp& stamp) {
  FileInfo now;
  if (!Stat(path, now).ok()) return false;
  stamp = StampOf(path, now);
  return true;
}

Status TrashOrDelete(const std::string& path) {
  // Into the trash where there is one, so that a slip of the hand can be undone.
  if (MoveToTrash(path)) return {};
  return DeleteFile(path);
}

}  // namespace nudax
