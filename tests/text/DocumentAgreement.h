// Where a document and the plain model disagree, as a message: one comparison that the table
// tests (through gtest) and the fuzz target (through its own check) share.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "text/NaiveDocument.h"
#include "text/ShownDocument.h"
#include "text/buffer/Document.h"

namespace nudax::test_support {

// The positions asked about, ascending: all of them in a short text, else every `stride`-th one,
// the ends and those within `around` of `near` (the last edit, where a fault shows first).
inline std::vector<Pos> ProbePositions(Pos length, Pos near, Pos all = 512, Pos stride = 7, Pos around = 24) {
  std::vector<Pos> out;
  if (length <= all) {
    for (Pos p = 0; p <= length; ++p) out.push_back(p);
    return out;
  }
  for (Pos p = 0; p <= length; p += stride) out.push_back(p);
  for (Pos p = near - around; p <= near + around; ++p)
    if (p >= 0 && p <= length) out.push_back(p);
  out.push_back(length);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// Empty when the document and its view answer as the model does: its text, encoding, character
// offsets and moves at `positions` (ascending), the wrap's checkpoints before them and the
// characters it counts before those, lines and the view's rows (all when `allRows`, else those holding the
// positions), the cells of the rows holding the positions, and what undo and redo offer.
// CellOfPos and PosOfCell are asked about `maxCellProbes` places of each such row, or all.
inline std::string Disagreement(ShownDocument& doc, NaiveDocument& model, const std::vector<Pos>& positions,
                                bool allRows = true, Pos maxCellProbes = 1 << 20) {
  std::ostringstream out;
  auto differ = [&](const char* what, auto a, auto b, Pos at) {
    if (a == b) return false;
    out << what << " at " << at << ": " << a << " against the model's " << b;
    return true;
  };
  if (doc.Text() != model.Text()) {
    const std::string_view a = doc.Text(), b = model.Text();
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    out << "text differs from byte " << i << " (lengths " << a.size() << " and " << b.size() << ")";
    return out.str();
  }
  if (differ("encoding", int(doc.encoding()), int(model.encoding()), 0) ||
      differ("LineCount", doc.LineCount(), model.LineCount(), 0) ||
      differ("HasCrLf", doc.HasCrLf(), model.HasCrLf(), 0) ||
      differ("HasLoneLf", doc.HasLoneLf(), model.HasLoneLf(), 0) ||
      differ("CharCount", doc.CharCount(), model.CharCount(), 0) ||
      differ("RowCount", doc.RowCount(), model.RowCount(), 0) || differ("CanUndo", doc.CanUndo(), model.CanUndo(), 0) ||
      differ("CanRedo", doc.CanRedo(), model.CanRedo(), 0) ||
      differ("AtSavePoint", doc.AtSavePoint(), model.AtSavePoint(), 0))
    return out.str();
  for (const Pos p : positions) {
    if (differ("LineOfPos", doc.LineOfPos(p), model.LineOfPos(p), p) ||
        differ("CharIndexOfPos", doc.CharIndexOfPos(p), model.CharIndexOfPos(p), p) ||
        differ("PosOfCharIndex", doc.PosOfCharIndex(p), model.PosOfCharIndex(p), p) ||
        differ("NextCharPos", doc.NextCharPos(p), model.NextCharPos(p), p) ||
        differ("PrevCharPos", doc.PrevCharPos(p), model.PrevCharPos(p), p) ||
        differ("CharBoundaryAtOrBefore", doc.CharBoundaryAtOrBefore(p), model.CharBoundaryAtOrBefore(p), p) ||
        differ("RowOfPos", doc.RowOfPos(p, false), model.RowOfPos(p, false), p) ||
        differ("RowOfPos at the end", doc.RowOfPos(p, true), model.RowOfPos(p, true), p))
      return out.str();
  }
  // The wrap's checkpoint before each position, where columns are counted from: in the position's
  // line, not after it, and after as many characters as the model steps over from the line's start.
  std::vector<std::pair<Pos, Pos>> counted;  // checkpoints already stepped to, and their characters
  for (const Pos p : positions) {
    Pos chars = -1;
    const Pos at = doc.view.CheckpointBefore(p, &chars);
    const Pos lineStart = model.LineStart(model.LineOfPos(p));
    if (differ("a checkpoint before its line", at < lineStart, false, p) ||
        differ("a checkpoint after", at > p, false, p))
      return out.str();
    const auto known = std::find_if(counted.begin(), counted.end(), [&](const auto& c) { return c.first == at; });
    Pos stepped = 0;
    if (known != counted.end()) {
      stepped = known->second;
    } else {
      for (Pos q = lineStart; q < at; q = model.NextCharPos(q)) ++stepped;
      counted.emplace_back(at, stepped);
    }
    if (differ("the characters before the checkpoint", chars, stepped, p)) return out.str();
  }
  std::vector<Pos> lines, rows;
  if (allRows) {
    for (Pos l = 0; l < model.LineCount(); ++l) lines.push_back(l);
    for (Pos r = 0; r < model.RowCount(); ++r) rows.push_back(r);
  } else {
    for (const Pos p : positions) {
      lines.push_back(model.LineOfPos(p));
      rows.push_back(model.RowOfPos(p, false));
    }
    // Ascending already, as the positions are: each once.
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  }
  for (const Pos l : lines) {
    if (differ("LineStart", doc.LineStart(l), model.LineStart(l), l) ||
        differ("LineEnd", doc.LineEnd(l), model.LineEnd(l), l))
      return out.str();
  }
  for (const Pos r : rows) {
    const Row a = doc.RowAt(r), b = model.RowAt(r);
    if (differ("row start", a.start, b.start, r) || differ("row end", a.end, b.end, r) ||
        differ("row line", a.line, b.line, r) || differ("row lastOfLine", a.lastOfLine, b.lastOfLine, r))
      return out.str();
  }
  // The cells of the rows that hold the positions, each row once.
  Pos lastRow = -1;
  for (const Pos p : positions) {
    const Pos r = model.RowOfPos(p, false);
    if (r == lastRow) continue;
    lastRow = r;
    const Row a = doc.RowAt(r), b = model.RowAt(r);
    std::vector<Cell> cells;
    doc.ForEachCell(a, [&](const Cell& c) {
      cells.push_back(c);
      return true;
    });
    const std::vector<Cell> expected = model.Cells(b);
    if (differ("cells in row", cells.size(), expected.size(), r)) return out.str();
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const Cell &c = cells[i], &e = expected[i];
      if (differ("cell pos", c.pos, e.pos, r) || differ("cell bytes", c.bytes, e.bytes, c.pos) ||
          differ("cell cell", c.cell, e.cell, c.pos) || differ("cell cells", c.cells, e.cells, c.pos) ||
          differ("cell code point", std::uint32_t(c.codePoint), std::uint32_t(e.codePoint), c.pos) ||
          differ("cell code points", c.count, e.count, c.pos) || differ("cell emoji", c.emoji, e.emoji, c.pos))
        return out.str();
      for (int k = 0; k < c.count; ++k)
        if (differ("cell drawn code point", std::uint32_t(c.points[k]), std::uint32_t(e.points[k]), c.pos))
          return out.str();
    }
    // Each costs the row's length: in a long row (spaces hang past the width) some of them.
    const Pos step = std::max<Pos>(1, (a.end - a.start) / maxCellProbes);
    for (Pos q = a.start;; q = std::min(q + step, a.end)) {
      if (differ("CellOfPos", doc.CellOfPos(a, q), model.CellOfPos(b, q), q)) return out.str();
      if (q == a.end) break;
    }
    const int cellStep = std::max(1, (doc.Width() + 9) / int(maxCellProbes));
    for (int c = 0; c <= doc.Width() + 9; c += cellStep)
      if (differ("PosOfCell", doc.PosOfCell(a, c), model.PosOfCell(b, c), c)) return out.str();
  }
  return {};
}

// Empty when undo and redo walk the same steps in both, to the oldest and to the newest, with the
// same carets and texts; both are left where they were (with the typing group closed).
inline std::string HistoryDisagreement(Document& doc, NaiveDocument& model) {
  std::ostringstream out;
  int undone = 0;
  auto step = [&](bool undo) {
    Pos a = -1, b = -1;
    const bool x = undo ? doc.Undo(&a) : doc.Redo(&a);
    const bool y = undo ? model.Undo(&b) : model.Redo(&b);
    if (x != y || a != b || doc.Text() != model.Text()) {
      out << (undo ? "undo " : "redo ") << undone << ": " << x << " at " << a << " against the model's " << y << " at "
          << b;
      return false;
    }
    return x;
  };
  while (step(true)) ++undone;
  if (!out.str().empty()) return out.str();
  int redone = 0;
  while (step(false)) ++redone;
  if (!out.str().empty()) return out.str();
  for (int k = redone - undone; k > 0; --k) step(true);
  return out.str();
}

}  // namespace nudax::test_support
