#include "files/TextFile.h"

#include <algorithm>

#include "core/Texts.h"
#include "core/Report.h"
#include "platform/FileSystem.h"

namespace nudax {

namespace {

FileStamp StampOf(const std::string& path, const FileInfo& info) {
  return {path, info.size, info.modifiedNs, info.device, info.inode};
}

// Reads a whole file in pieces: `begin` gets what the file was when opened, `piece` each part in order. Reports
// "Zero length file" or the bare failure description and gives -1 when there is nothing to show.
template <typename Begin, typename Piece>
Pos ReadInPieces(Context& c, const std::string& path, Begin&& begin, Piece&& piece) {
  FileReader file;
  if (Status s = file.Open(path); !s.ok()) {
    ShowMessage(c, s.Description());
    return -1;
  }
  const std::int64_t size = file.Info().size;
  if (size == 0) {
    ShowMessage(c, texts::kZeroLength);
    return -1;
  }
  const Pos most = LargestTextToHold();
  if (size > most) {
    ShowMessage(c, texts::TooLargeToOpen(size, most));
    return -1;
  }
  begin(file.Info());
  Pos got = 0;
  for (;;) {
    std::size_t n = 0;
    if (Status s = piece(file, static_cast<Pos>(size) - got, n); !s.ok()) {
      ShowMessage(c, s.Description());
      return -1;
    }
    if (n == 0) break;  // the end, or the file shrank while we read it
    got += static_cast<Pos>(n);
    // The file may grow while we read it; the editor holds no more than the memory allows.
    if (got > most) {
      ShowMessage(c, texts::kGrewTooLarge);
      return -1;
    }
  }
  if (got == 0) {
    ShowMessage(c, texts::kZeroLength);
    return -1;
  }
  return got;
}

constexpr size_t kPiece = 1 << 20;
constexpr size_t kEndProbe = 4096;

}  // namespace

ReadResult ReadTextFile(Context& c, const std::string& path) {
  ReadResult r;
  std::string text;
  size_t used = 0;
  const Pos length = ReadInPieces(
      c, path, [&](const FileInfo& info) { text.resize(static_cast<size_t>(info.size)); },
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
  if (length < 0) return r;
  text.resize(used);
  r.length = length;
  r.text = std::move(text);
  return r;
}

bool OpenInEditor(Context& c, const std::string& path, Pos& length) {
  try {
    BusyPointer busy(c.host);
    // The file goes straight into a new document of the control, which is shown once it is whole.
    std::unique_ptr<TextLoad> load;
    FileStamp seen;
    const Pos got = ReadInPieces(
        c, path,
        [&](const FileInfo& info) {
          load = c.editor().NewLoad(static_cast<Pos>(info.size));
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
    if (got < 0) return false;
    load->Commit();
    c.lastSeen = seen;
    c.st.shownPath = path;
    length = got;
    c.st.textChanged = false;
    return true;
  } catch (const std::exception& e) {
    ShowMessage(c, ErrorText(kSiteOpenInEditor, e.what()));
    return false;
  }
}

bool InsertFileAtCursor(Context& c, const std::string& path, Pos& length) {
  try {
    BusyPointer busy(c.host);
    ReadResult r = ReadTextFile(c, path);
    length = r.length;
    if (r.text.empty()) return false;
    Editor& ed = c.editor();
    ed.SetSelStart(InsertAtCaret(ed, r.text));
    return true;
  } catch (const std::exception& e) {
    ShowMessage(c, ErrorText(kSiteInsertFileAtCursor, e.what()));
    return false;
  }
}

bool WriteTextFile(Context& c, const std::string& path) {
  FileReplacement file;
  const std::string_view text = c.editor().Text();
  if (Status s = file.Begin(path, {.tempPath = {}, .size = static_cast<std::int64_t>(text.size())}); !s.ok()) {
    ShowMessage(c, ErrorText(kSiteWriteOpen, s.Description()));
    return false;
  }
  Status s = file.Write(text);
  if (s.ok()) s = file.Commit();
  if (!s.ok()) {
    ShowMessage(c, ErrorText(kSiteWrite, s.Description()));
    return false;
  }
  c.editor().SetSavePoint();
  FileInfo written;
  c.lastSeen = Stat(path, written).ok() ? StampOf(path, written) : FileStamp{};
  return true;
}

bool UnchangedSinceSeen(Context& c, const std::string& path) {
  FileInfo now;
  if (c.lastSeen.path != path || !Stat(path, now).ok()) return true;
  return StampOf(path, now) == c.lastSeen;
}

OnDisk CompareWithSeen(Context& c, const std::string& path) {
  FileInfo now;
  if (!Stat(path, now).ok()) return OnDisk::Missing;
  return c.lastSeen.path == path && StampOf(path, now) == c.lastSeen ? OnDisk::AsSeen : OnDisk::Changed;
}

bool DeleteOneFile(Context& c, const std::string& path) {
  // Into the trash where there is one, so that a slip of the hand can be undone.
  if (MoveToTrash(path)) return true;
  if (Status s = DeleteFile(path); !s.ok()) {
    ShowMessage(c, s.Description());
    return false;
  }
  return true;
}

}  // namespace nudax
