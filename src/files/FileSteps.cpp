/*
 * Carries out the open, insert, save and delete steps: a failure is shown as a message and
 * returned as false. Opening and saving end alike, with lastSeen set to the file as read or
 * written and any noted own change forgotten, so later comparisons with the disk start from there.
 * Deleting the shown file notes an own change instead.
 */
#include "files/FileSteps.h"

#include "files/FileWrites.h"
#include "files/Insertion.h"
#include "files/OwnChanges.h"
#include "files/RecentFiles.h"
#include "files/TextFile.h"
#include "model/Report.h"

namespace nudax {

bool OpenInEditor(Context& c, const std::string& path, Pos& length) {
  try {
    BusyPointer busy(c.host);
    const LoadResult r = LoadTextFile(c.editor(), path);
    if (!r.status.ok()) {
      ShowMessage(c, r.status.Description());
      return false;
    }
    c.lastSeen = r.seen;
    ForgetOwnChange(c);
    c.st.shownPath = path;
    // Set on success only, unlike in InsertFileAtCursor, which sets it before looking at the
    // status.
    length = r.length;
    c.st.textChanged = false;
    NoteRecentFile(c, path);
    return true;
  } catch (...) {
    ShowMessage(c, ErrorText(kSiteOpenInEditor, FailureText(std::current_exception())));
    return false;
  }
}

bool InsertFileAtCursor(Context& c, const std::string& path, Pos& length) {
  try {
    BusyPointer busy(c.host);
    ReadResult r = ReadTextFile(path);
    length = r.length;
    if (!r.status.ok()) {
      ShowMessage(c, r.status.Description());
      return false;
    }
    Editor& ed = c.editor();
    // InsertAtCaret leaves the caret after the text but returns where it began, which puts the
    // caret back at the start.
    ed.SetSelStart(InsertAtCaret(ed, r.text));
    return true;
  } catch (...) {
    ShowMessage(c, ErrorText(kSiteInsertFileAtCursor, FailureText(std::current_exception())));
    return false;
  }
}

bool SaveText(Context& c, const std::string& path) {
  const WriteResult r = WriteTextFile(c.editor().Text(), path);
  if (!r.status.ok()) {
    const int site = r.failedAt == WriteStep::Open ? kSiteWriteOpen : kSiteWrite;
    ShowMessage(c, ErrorText(site, r.status.Description()));
    return false;
  }
  c.editor().SetSavePoint();
  c.lastSeen = r.written;
  ForgetOwnChange(c);
  NoteRecentFile(c, path);
  c.service<FileWrites>().FileWritten(path);
  return true;
}

bool DeleteOneFile(Context& c, const std::string& path) {
  // Asked before the delete: another name of the shown file is recognised by its stamp, which
  // can't be taken once the file is gone.
  const bool shown = NamesShownFile(c, path);
  if (Status s = TrashOrDelete(path); !s.ok()) {
    ShowMessage(c, s.Description());
    return false;
  }
  if (shown) NoteOwnChange(c);
  return true;
}

}  // namespace nudax
