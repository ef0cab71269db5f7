// One document shown in two views of their own widths and heights, under what libFuzzer makes up:
// every key move with and without Shift, clicks, typing, deletes and Enter in either view, edits
// elsewhere, undo and redo, resizes, scrolls, and any of these with its k-th allocation failing.
// After every step both views' rows and cells, carets, anchors, goal columns and top rows must be
// what a plain model of the view over the plain document says; no caret or selection end may stand
// inside a character (a cluster, or between CR and LF); and a step that ran out of memory must
// leave the text, the history and both views exactly as they were.
#include <fuzzer/FuzzedDataProvider.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "TextPieces.h"
#include "text/ChangeReports.h"
#include "text/NaiveDocument.h"
#include "text/buffer/Document.h"
#include "text/view/TextView.h"

// ---- an operator new that fails when told to

namespace {

std::atomic<long> g_failIn{-1};  // allocations left before one fails; -1: none fails
std::atomic<bool> g_failed{false};

void* Allocate(std::size_t n) {
  if (g_failIn.load(std::memory_order_relaxed) >= 0 && g_failIn.fetch_sub(1) == 0) {
    g_failed = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

// libFuzzer's own containers come and go through the sanitizer's operator new and this delete, or
// the other way round: the same malloc underneath, which the sanitizer must not call a mismatch.
extern "C" const char* __asan_default_options() { return "alloc_dealloc_mismatch=0"; }

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using nudax::Cell;
using nudax::Document;
using nudax::DocumentChange;
using nudax::EditKind;
using nudax::NaiveDocument;
using nudax::Pos;
using nudax::Row;
using nudax::TextView;
using nudax::fuzz::Escaped;
using nudax::fuzz::Fragment;
using nudax::fuzz::kPieceCount;
using nudax::fuzz::kPieces;
using Move = TextView::Move;

// Texts stay small enough for the model, recomputed in full after every step.
constexpr Pos kMaxLength = 800;

// The view as a plain model: the same rules as the key commands state them, over the plain
// document's rows and cells.
struct ModelView {
  NaiveDocument doc;
  Pos caret = 0, anchor = 0;
  bool atEnd = false;
  int goal = -1;
  Pos top = 0;
  Pos rows = 1;       // in view
  Pos shownRows = 1;  // at the last layout

  Pos Clamp(Pos p) const { return std::clamp<Pos>(p, 0, doc.Length()); }
  Pos SelStart() const { return std::min(caret, anchor); }
  Pos SelEnd() const { return std::max(caret, anchor); }
  Pos CaretRow() const { return doc.RowOfPos(caret, atEnd); }
  Pos MaxTop() const { return std::max<Pos>(0, doc.RowCount() - rows); }
  void ClampTop() { top = std::clamp<Pos>(top, 0, MaxTop()); }
  void EnsureCaretVisible() {
    const Pos row = CaretRow();
    if (row < top) top = row;
    if (row >= top + rows) top = row - rows + 1;
    ClampTop();
  }
  // A place inside a character goes to that character's end.
  Pos BoundaryAtOrAfter(Pos p) const {
    const Pos b = doc.CharBoundaryAtOrBefore(p);
    return b == p ? p : doc.NextCharPos(b);
  }
  void PlaceCaret(Pos a, Pos c) {
    anchor = BoundaryAtOrAfter(Clamp(a));
    caret = BoundaryAtOrAfter(Clamp(c));
    atEnd = false;
    goal = -1;
    EnsureCaretVisible();
  }
  // Each move ends the typing group, in the history both models keep alike: the caller's.
  void MoveCaret(Pos pos, bool extend, bool end = false, bool keepGoal = false) {
    caret = Clamp(pos);
    if (!extend) anchor = caret;
    atEnd = end;
    if (!keepGoal) goal = -1;
    EnsureCaretVisible();
  }
  void MoveByRows(Pos delta, bool extend) {
    const Pos current = CaretRow();
    if (goal < 0) goal = doc.CellOfPos(doc.RowAt(current), caret);
    const Pos target = std::clamp<Pos>(current + delta, 0, doc.RowCount() - 1);
    if (target == current) return MoveCaret(delta < 0 ? 0 : doc.Length(), extend, false, true);
    const Row t = doc.RowAt(target);
    const Pos pos = doc.PosOfCell(t, goal);
    MoveCaret(pos, extend, pos == t.end && !t.lastOfLine && t.end > t.start, true);
  }
  void Run(Move move, bool extend) {
    const bool selection = caret != anchor;
    switch (move) {
      case Move::Left:
        return MoveCaret(selection && !extend ? SelStart() : doc.PrevCharPos(caret), extend);
      case Move::Right:
        return MoveCaret(selection && !extend ? SelEnd() : doc.NextCharPos(caret), extend);
      case Move::WordLeft:
        return MoveCaret(doc.PrevWordPos(caret), extend);
      case Move::WordRight:
        return MoveCaret(doc.NextWordPos(caret), extend);
      case Move::Up:
        return MoveByRows(-1, extend);
      case Move::Down:
        return MoveByRows(1, extend);
      case Move::PageUp:
      case Move::PageDown: {
        const Pos page = std::max<Pos>(1, rows - 1);
        top += move == Move::PageUp ? -page : page;
        ClampTop();
        return MoveByRows(move == Move::PageUp ? -page : page, extend);
      }
      case Move::Home:
        return MoveCaret(doc.RowAt(CaretRow()).start, extend);
      case Move::End: {
        const Row row = doc.RowAt(CaretRow());
        return MoveCaret(row.end, extend, !row.lastOfLine && row.end > row.start);
      }
      case Move::DocStart:
        return MoveCaret(0, extend);
      case Move::DocEnd:
        return MoveCaret(doc.Length(), extend);
    }
  }
  // What a change does to the places: after it they move with their text, inside it they go to its
  // start; a place the change left inside a character goes to that character's start.
  void OnChange(const DocumentChange& c) {
    auto moved = [&](Pos p) {
      if (p <= c.start) return p;
      if (p >= c.start + c.removed) return p - c.removed + c.inserted;
      return c.start;
    };
    caret = doc.CharBoundaryAtOrBefore(moved(caret));
    anchor = doc.CharBoundaryAtOrBefore(moved(anchor));
    ClampTop();
  }
  void Layout(int cells) {
    const Pos caretRow = CaretRow();
    const bool caretShown = caretRow >= top && caretRow < top + shownRows;
    if (cells != doc.Width()) {
      const Pos topStart = doc.RowCount() > 0 ? doc.RowAt(top).start : 0;
      doc.SetWidth(cells);
      top = doc.RowOfPos(topStart);
    }
    ClampTop();
    shownRows = rows;
    if (caretShown) EnsureCaretVisible();
  }
  // The edit a key asks for, as the key commands state it.
  TextView::Edit Typed(std::string bytes) const {
    TextView::Edit e;
    e.any = true;
    e.start = SelStart();
    e.end = SelEnd();
    e.bytes = std::move(bytes);
    return e;
  }
  TextView::Edit Delete(bool back, bool word) const {
    if (caret != anchor) {
      TextView::Edit e = Typed({});
      e.kind = EditKind::Command;
      e.closeGroup = true;
      return e;
    }
    TextView::Edit e;
    if (back ? caret == 0 : caret >= doc.Length()) return e;
    e.any = true;
    e.start = back ? (word ? doc.PrevWordPos(caret) : doc.PrevCharPos(caret)) : caret;
    e.end = back ? caret : (word ? doc.NextWordPos(caret) : doc.NextCharPos(caret));
    return e;
  }
};

// The rows to compare: all of a short text's; of a long one (where a row far inside a long line is
// wrapped from its checkpoint each time) those around the top and the carets, and some spread.
std::vector<Pos> RowsToCheck(const TextView& v) {
  std::vector<Pos> rows;
  const Pos count = v.RowCount();
  if (count <= 200) {
    for (Pos r = 0; r < count; ++r) rows.push_back(r);
    return rows;
  }
  for (const Pos near : {Pos(0), v.TopRow(), v.CaretRow(), v.RowOfPos(v.Anchor()), count - 1})
    for (Pos r = std::max<Pos>(0, near - 3); r <= std::min(count - 1, near + 3); ++r) rows.push_back(r);
  for (Pos k = 0; k < 60; ++k) rows.push_back(count * k / 60);
  return rows;
}

// Whether a place stands between two characters of the text, as the plain model segments it.
bool AtBoundary(const NaiveDocument& m, std::string_view text, Pos p) {
  if (p < 0 || p > Pos(text.size())) return false;
  if (p > 0 && p < Pos(text.size()) && text[std::size_t(p - 1)] == '\r' && text[std::size_t(p)] == '\n') return false;
  return m.CharBoundaryAtOrBefore(p) == p;
}

struct Shown {
  Document doc;
  TextView a{&doc}, b{&doc};
  ModelView ma, mb;
  int reports = 0;
  // The views hear of each change themselves, before this; nothing here may allocate, so that a
  // failing allocation is one the change itself makes.
  nudax::test_support::ChangeReports heard{doc, [this](const DocumentChange&) { ++reports; }};

  Shown() {
    ma.doc.SetChangeListener([this](const DocumentChange& c) { ma.OnChange(c); });
    mb.doc.SetChangeListener([this](const DocumentChange& c) { mb.OnChange(c); });
  }

  // The same call on both plain documents, which differ in width only.
  template <typename Fn>
  void Models(Fn fn) {
    fn(ma.doc);
    fn(mb.doc);
  }

  // Everything the views answer, to tell that a failed step changed nothing.
  std::vector<Pos> Answers() {
    std::vector<Pos> out;
    for (const TextView* v : {&a, &b}) {
      for (const Pos x : {v->Caret(), v->Anchor(), Pos(v->CaretAtEnd()), Pos(v->GoalCell()), v->TopRow(),
                          Pos(v->Width()), v->RowCount()})
        out.push_back(x);
      for (const Pos r : RowsToCheck(*v)) {
        const Row row = v->RowAt(r);
        out.push_back(row.start);
        out.push_back(row.end);
        out.push_back(row.line);
      }
    }
    out.push_back(doc.CanUndo());
    out.push_back(doc.CanRedo());
    out.push_back(doc.AtSavePoint());
    out.push_back(doc.LineCount());
    return out;
  }

  void Check(const char* what) {
    const std::string text(doc.Substr(0, doc.Length()));
    FUZZ_CHECK(text == ma.doc.Text(), std::string(what) + ": the text differs from the model's");
    auto detail = [&](const char* view, const std::string& d) {
      return std::string(what) + ", view " + view + ": " + d + "\nthe text: \"" + Escaped(text, 400) + "\"";
    };
    for (auto [v, m, name] : {std::tuple{&a, &ma, "a"}, std::tuple{&b, &mb, "b"}}) {
      FUZZ_CHECK(v->Width() == m->doc.Width(), detail(name, "width"));
      FUZZ_CHECK(v->RowCount() == m->doc.RowCount(), detail(name, "row count " + std::to_string(v->RowCount()) +
                                                                      " against " + std::to_string(m->doc.RowCount())));
      for (const Pos r : RowsToCheck(*v)) {
        const Row got = v->RowAt(r), want = m->doc.RowAt(r);
        FUZZ_CHECK(got.start == want.start && got.end == want.end && got.line == want.line &&
                       got.lastOfLine == want.lastOfLine,
                   detail(name, "row " + std::to_string(r) + " is [" + std::to_string(got.start) + ", " +
                                    std::to_string(got.end) + ") against [" + std::to_string(want.start) + ", " +
                                    std::to_string(want.end) + ")"));
        std::vector<Cell> cells;
        v->ForEachCell(got, [&](const Cell& c) {
          cells.push_back(c);
          return true;
        });
        const std::vector<Cell> wantCells = m->doc.Cells(want);
        FUZZ_CHECK(cells.size() == wantCells.size(), detail(name, "cells of row " + std::to_string(r)));
        for (std::size_t k = 0; k < cells.size(); ++k)
          FUZZ_CHECK(cells[k].pos == wantCells[k].pos && cells[k].cell == wantCells[k].cell &&
                         cells[k].cells == wantCells[k].cells && cells[k].bytes == wantCells[k].bytes,
                     detail(name, "cell " + std::to_string(k) + " of row " + std::to_string(r)));
      }
      FUZZ_CHECK(v->Caret() == m->caret && v->Anchor() == m->anchor,
                 detail(name, "caret " + std::to_string(v->Caret()) + ", anchor " + std::to_string(v->Anchor()) +
                                  " against " + std::to_string(m->caret) + ", " + std::to_string(m->anchor)));
      FUZZ_CHECK(v->CaretAtEnd() == m->atEnd, detail(name, "the caret's row at a break"));
      FUZZ_CHECK(v->GoalCell() == m->goal,
                 detail(name, "goal column " + std::to_string(v->GoalCell()) + " against " + std::to_string(m->goal)));
      FUZZ_CHECK(v->TopRow() == m->top,
                 detail(name, "top row " + std::to_string(v->TopRow()) + " against " + std::to_string(m->top)));
      FUZZ_CHECK(AtBoundary(m->doc, text, v->Caret()) && AtBoundary(m->doc, text, v->Anchor()),
                 detail(name, "a selection end inside a character: caret " + std::to_string(v->Caret()) + ", anchor " +
                                  std::to_string(v->Anchor())));
    }
    FUZZ_CHECK(doc.CanUndo() == ma.doc.CanUndo() && doc.CanRedo() == ma.doc.CanRedo() &&
                   doc.AtSavePoint() == ma.doc.AtSavePoint(),
               std::string(what) + ": the history differs from the model's");
  }
};

// The k-th allocation of what runs while it lives fails.
class FailingAllocation {
 public:
  explicit FailingAllocation(long k) {
    g_failed = false;
    g_failIn = k;
  }
  ~FailingAllocation() { g_failIn = -1; }
  static bool Happened() { return g_failed; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Shown s;
  if (in.ConsumeBool()) s.doc.SetWholeStepBytes(in.ConsumeIntegralInRange<Pos>(1, 400));
  // Two widths and heights, narrow ones often: lines of many rows, pages of one row.
  auto width = [&] { return in.ConsumeBool() ? in.ConsumeIntegralInRange(1, 8) : in.ConsumeIntegralInRange(1, 50); };
  auto height = [&] { return in.ConsumeIntegralInRange<Pos>(1, 12); };
  for (auto [v, m] : {std::pair{&s.a, &s.ma}, std::pair{&s.b, &s.mb}}) {
    const Pos rows = height();
    const int cells = width();
    v->SetRowsInView(rows);
    m->rows = rows;
    v->Layout(cells);
    m->Layout(cells);
  }
  const std::string first = Fragment(in, 4);
  s.doc.Append(first);
  s.doc.FinishLoad();
  s.Models([&](NaiveDocument& m) {
    m.Append(first);
    m.FinishLoad();
  });
  s.Check("load");

  // A step made on the document and both views, then on the models; `failing` runs it with its
  // k-th allocation failing, after which everything must be as before or the step made whole.
  for (int steps = 0; steps < 80 && in.remaining_bytes() > 0; ++steps) {
    const bool inA = in.ConsumeBool();
    TextView& v = inA ? s.a : s.b;
    ModelView& mv = inA ? s.ma : s.mb;
    const long failAt = in.ConsumeIntegralInRange(0, 5) == 0 ? in.ConsumeIntegralInRange<long>(0, 40) : -1;
    const Pos n = s.doc.Length();
    int op = in.ConsumeIntegralInRange(0, 16);
    if (n > kMaxLength && op >= 4 && op <= 7) op = 8;  // too long for the model: edits elsewhere cut it

    // The step on the document and the views, and the same on the models.
    std::function<void()> real, model;
    // The edit a key asks for, made as the widget makes it: the caret after its text.
    auto keyEdit = [&](TextView::Edit want, TextView::Edit got) {
      FUZZ_CHECK(got.any == want.any && (!got.any || (got.start == want.start && got.end == want.end &&
                                                      got.kind == want.kind && got.closeGroup == want.closeGroup)),
                 "the key's edit: [" + std::to_string(got.start) + ", " + std::to_string(got.end) + ") against [" +
                     std::to_string(want.start) + ", " + std::to_string(want.end) + ")");
      if (!got.any) return;
      real = [&s, &v, got] {
        if (got.closeGroup) s.doc.CloseUndoGroup();
        s.doc.Replace(got.start, got.end - got.start, got.bytes, got.kind);
        const Pos caret = got.start + Pos(got.bytes.size());
        v.PlaceCaret(caret, caret);
      };
      model = [&s, &mv, got] {
        s.Models([&](NaiveDocument& m) {
          if (got.closeGroup) m.CloseUndoGroup();
          m.Replace(got.start, got.end - got.start, got.bytes, got.kind);
        });
        const Pos caret = got.start + Pos(got.bytes.size());
        mv.PlaceCaret(caret, caret);
      };
    };
    const char* what = "";
    switch (op) {
      case 0:
      case 1:
      case 2:
      case 16: {
        what = "a key move";
        const Move move = Move(in.ConsumeIntegralInRange(0, int(Move::DocEnd)));
        const bool extend = in.ConsumeBool();
        real = [&v, move, extend] { v.RunMove(move, extend); };
        model = [&s, &mv, move, extend] {
          s.Models([](NaiveDocument& m) { m.CloseUndoGroup(); });
          mv.Run(move, extend);
        };
        break;
      }
      case 3: {
        // A click on a row's cell, with Shift or not.
        what = "a click";
        const Pos row = in.ConsumeIntegralInRange<Pos>(0, mv.doc.RowCount() - 1);
        const int cell = in.ConsumeIntegralInRange(0, 60);
        const bool extend = in.ConsumeBool();
        const Row r = mv.doc.RowAt(row);
        const Pos pos = mv.doc.PosOfCell(r, cell);
        const bool atEnd = pos == r.end && !r.lastOfLine && r.end > r.start;
        FUZZ_CHECK(v.PosOfCell(v.RowAt(row), cell) == pos, "the place of a cell");
        real = [&v, pos, extend, atEnd] { v.MoveCaret(pos, extend, atEnd); };
        model = [&s, &mv, pos, extend, atEnd] {
          s.Models([](NaiveDocument& m) { m.CloseUndoGroup(); });
          mv.MoveCaret(pos, extend, atEnd);
        };
        break;
      }
      case 4:
      case 5: {
        what = "typing";
        std::string bytes(kPieces[in.ConsumeIntegralInRange(0, kPieceCount - 1)]);
        if (in.ConsumeBool()) bytes = Fragment(in, 2);  // a paste
        keyEdit(mv.Typed(bytes), v.Typed(bytes));
        break;
      }
      case 6: {
        what = "a delete";
        const bool back = in.ConsumeBool(), word = in.ConsumeBool();
        keyEdit(mv.Delete(back, word), back ? v.DeleteBack(word) : v.DeleteForward(word));
        break;
      }
      case 7: {
        // Enter types the line end the view picks for the text.
        what = "Enter";
        const TextView::Edit got = v.LineEnd();
        keyEdit(mv.Typed(got.bytes), got);
        break;
      }
      case 8: {
        // An edit elsewhere (a command, the other view, a screen reader), at any byte.
        what = "an edit elsewhere";
        const Pos start = in.ConsumeIntegralInRange<Pos>(0, n);
        const Pos length = n > kMaxLength ? n / 2 : in.ConsumeBool() ? in.ConsumeIntegralInRange<Pos>(0, n - start) : 0;
        const std::string text = n > kMaxLength ? "" : Fragment(in, 3);
        real = [&s, start, length, text] { s.doc.Replace(start, std::min(length, s.doc.Length() - start), text); };
        model = [&s, start, length, text] {
          s.Models([&](NaiveDocument& m) { m.Replace(start, std::min(length, m.Length() - start), text); });
        };
        break;
      }
      case 9:
      case 10: {
        // Undo or redo in this view: the caret after the text the step put back, the group closed.
        const bool undo = op == 9;
        what = undo ? "undo" : "redo";
        real = [&s, &v, undo] {
          Pos caret = 0;
          if (undo ? s.doc.Undo(&caret) : s.doc.Redo(&caret)) v.SetSelection(caret, caret);
        };
        model = [&s, &mv, undo] {
          Pos caret = 0;
          bool done = false;
          s.Models([&](NaiveDocument& m) { done = undo ? m.Undo(&caret) : m.Redo(&caret); });
          s.Models([](NaiveDocument& m) { m.CloseUndoGroup(); });
          if (done) mv.PlaceCaret(caret, caret);
        };
        break;
      }
      case 11: {
        // A resize: another width and height. A width the rows cannot be made for when memory
        // runs out leaves the rows at the width they had, and the rest of the layout goes on.
        what = "a resize";
        const int cells = width();
        const Pos rows = height();
        real = [&v, cells, rows] {
          v.SetRowsInView(rows);
          v.Layout(cells);
        };
        model = [&v, &mv, rows] {
          mv.rows = rows;
          mv.Layout(v.Width());
        };
        break;
      }
      case 12: {
        what = "a scroll";
        const Pos top = in.ConsumeIntegralInRange<Pos>(-2, mv.doc.RowCount() + 2);
        real = [&v, top] { v.SetTopRow(top); };
        model = [&mv, top] {
          mv.top = top;
          mv.ClampTop();
        };
        break;
      }
      case 13: {
        what = "select all";
        real = [&v] { v.SelectAll(); };
        model = [&s, &mv] {
          s.Models([](NaiveDocument& m) { m.CloseUndoGroup(); });
          mv.PlaceCaret(0, mv.doc.Length());
        };
        break;
      }
      case 14: {
        // A whole text set, as Replace All, Clear and the conversions set theirs.
        what = "a whole text";
        std::string text = Fragment(in, 6);
        const bool take = in.ConsumeBool();
        real = [&s, text, take] {
          if (take) {
            s.doc.TakeText(std::string(text));
          } else {
            s.doc.SetText(text);
          }
        };
        model = [&s, text] { s.Models([&](NaiveDocument& m) { m.SetText(text); }); };
        break;
      }
      case 15:
      default:
        what = "a save point";
        real = [&s] { s.doc.SetSavePoint(); };
        model = [&s] { s.Models([](NaiveDocument& m) { m.SetSavePoint(); }); };
        break;
    }
    if (!real) {
      s.Check(what);
      continue;
    }
    bool completed = true;
    if (failAt >= 0) {
      const std::vector<Pos> before = s.Answers();
      const std::string text(s.doc.Substr(0, s.doc.Length()));
      const int reports = s.reports;
      {
        FailingAllocation failing(failAt);
        try {
          real();
        } catch (const std::bad_alloc&) {
          completed = false;
        }
      }
      if (!completed) {
        FUZZ_CHECK(s.reports == reports, std::string(what) + ": a failed change was reported");
        FUZZ_CHECK(s.doc.Substr(0, s.doc.Length()) == text && s.Answers() == before,
                   std::string(what) + ": a failed allocation (number " + std::to_string(failAt) +
                       ") changed the text, the history or a view");
      }
    } else {
      real();
    }
    if (completed) model();
    s.Check(what);
  }
  return 0;
}
