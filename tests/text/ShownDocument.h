// A document shown in a view, as the editor shows it: the document's own answers, and the rows
// and cells of the view that wraps it under the names the plain model (NaiveDocument) gives them,
// so that one test or fuzz step drives both alike.
#pragma once

#include "text/buffer/Document.h"
#include "text/view/TextView.h"

namespace nudax::test_support {

class ShownDocument : public Document {
 public:
  TextView view{this};

  // False when memory ran out, as the view's.
  bool SetWidth(int cells) { return view.SetWidth(cells); }
  int Width() const { return view.Width(); }
  Pos RowCount() const { return view.RowCount(); }
  Row RowAt(Pos row) const { return view.RowAt(row); }
  Pos RowOfPos(Pos pos, bool atEnd = false) const { return view.RowOfPos(pos, atEnd); }
  template <typename Fn>
  void ForEachCell(const Row& row, Fn fn) const {
    view.ForEachCell(row, fn);
  }
  int CellOfPos(const Row& row, Pos pos) const { return view.CellOfPos(row, pos); }
  Pos PosOfCell(const Row& row, int cell) const { return view.PosOfCell(row, cell); }
};

}  // namespace nudax::test_support
