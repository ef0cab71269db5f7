// The column a window shows for a position: characters counted as a reader counts them (a cluster
// of a character with its marks, a TAB and a wide character are one each).
#pragma once

#include "text/buffer/Document.h"

namespace nudax {

// The column of a position in its line, remembering the last answer so that a caret moving or
// typing along a line of many MB counts only what it passed.
class ColumnCounter {
 public:
  // Characters from the start of pos's line to pos (0 at the line start). `known`, when not -1, is
  // a character boundary of that line with `knownChars` characters before it (the wrap's
  // checkpoint before pos): counted on from there when it is nearer than the last answer.
  Pos Column(const Document& doc, Pos pos, Pos known = -1, Pos knownChars = 0);
  // An edit from `start` on: what was counted up to there stays true.
  void Changed(Pos start);
  void Forget() { lineStart_ = -1; }

 private:
  Pos lineStart_ = -1;
  Pos point_ = 0;     // a boundary in that line before the last position asked for ...
  Pos chars_ = 0;     // ... and the characters from the line start to it
  Pos stableTo_ = 0;  // an edit at or after this leaves point_ and chars_ true
};

}  // namespace nudax
