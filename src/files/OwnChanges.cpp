/*
 * Keeps a stamp of the shown file, or its absence, as the program's own change left it, and
 * compares the disk with it later.
 */
#include "files/OwnChanges.h"

#include "files/TextFile.h"

namespace nudax {

bool NamesShownFile(const Context& c, const std::string& path) {
  const std::string& shown = c.st.shownPath;
  if (shown.empty()) return false;
  if (path == shown) return true;
  FileStamp a, b;
  return StampNow(path, a) && StampNow(shown, b) && a.device == b.device && a.inode == b.inode;
}

void NoteOwnChange(Context& c) {
  OwnChange own;
  own.path = c.st.shownPath;
  own.gone = !StampNow(own.path, own.left);
  c.ownChange = std::move(own);
}

void ForgetOwnChange(Context& c) { c.ownChange = {}; }

bool IsOwnChange(const Context& c, const std::string& path) {
  const OwnChange& own = c.ownChange;
  if (own.path.empty() || own.path != path) return false;
  FileStamp now;
  const bool there = StampNow(path, now);
  // A noted delete holds while the path stays missing, a noted rewrite while the stamp is equal.
  return own.gone ? !there : there && now == own.left;
}

}  // namespace nudax
