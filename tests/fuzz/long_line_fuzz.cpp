// Long lines (4 to 120 KB, made of a pattern the input picks), where the wrap layout keeps
// checkpoints inside a line and an edit rewraps only until the breaks meet the old ones: after
// every edit, undo, redo and width change the view's rows must be those of a view that wraps the
// whole text afresh at the same width.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "TextPieces.h"
#include "text/buffer/Document.h"
#include "text/view/TextView.h"

namespace {

using nudax::Document;
using nudax::EditKind;
using nudax::Pos;
using nudax::Row;
using nudax::TextView;
using nudax::fuzz::Fragment;
using nudax::fuzz::kPieceCount;
using nudax::fuzz::kPieces;

constexpr Pos kMaxLength = Pos(200) << 10;

// A line of `length` bytes or a little more: the pattern repeated, its line ends left out.
std::string LongLine(const std::string& pattern, std::size_t length) {
  std::string unit;
  for (const char c : pattern)
    if (c != '\r' && c != '\n') unit += c;
  if (unit.empty()) unit = "x";
  std::string out;
  out.reserve(length + unit.size());
  while (out.size() < length) out += unit;
  return out;
}

int Width(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0:
      return in.ConsumeIntegralInRange(1, 12);
    case 1:
      return in.ConsumeIntegralInRange(5, 80);
    default:
      return in.ConsumeIntegralInRange(81, 4000);
  }
}

// The rows of the view against those of a view made afresh: all of them when there are few; else
// those around the last edit, where a rewrap stops, and some spread over the text.
void CheckRows(const char* what, Document& doc, const TextView& view, Pos near) {
  TextView fresh(&doc);
  fresh.SetWidth(view.Width());
  FUZZ_CHECK(view.RowCount() == fresh.RowCount(), std::string(what) + ": " + std::to_string(view.RowCount()) +
                                                      " rows against " + std::to_string(fresh.RowCount()) +
                                                      " at width " + std::to_string(view.Width()));
  std::vector<Pos> rows;
  const Pos count = view.RowCount();
  if (count <= 100) {
    for (Pos r = 0; r < count; ++r) rows.push_back(r);
  } else {
    const Pos at = fresh.RowOfPos(std::clamp<Pos>(near, 0, doc.Length()));
    for (Pos r = std::max<Pos>(0, at - 12); r <= std::min(count - 1, at + 12); ++r) rows.push_back(r);
    for (Pos k = 0; k <= 30; ++k) rows.push_back(std::min(count - 1, count * k / 30));
  }
  for (const Pos r : rows) {
    const Row got = view.RowAt(r), want = fresh.RowAt(r);
    FUZZ_CHECK(
        got.start == want.start && got.end == want.end && got.line == want.line && got.lastOfLine == want.lastOfLine,
        std::string(what) + ": row " + std::to_string(r) + " is [" + std::to_string(got.start) + ", " +
            std::to_string(got.end) + ") against [" + std::to_string(want.start) + ", " + std::to_string(want.end) +
            ") at width " + std::to_string(view.Width()));
    FUZZ_CHECK(view.RowOfPos(got.start) == r, std::string(what) + ": the row of row " + std::to_string(r) + "'s start");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Document doc;
  TextView view(&doc);
  view.SetWidth(Width(in));
  // One to three long lines, with short text between them.
  std::string text;
  for (int k = in.ConsumeIntegralInRange(1, 3); k > 0; --k) {
    const std::string pattern = Fragment(in, 4);
    text += LongLine(pattern, in.ConsumeIntegralInRange<std::size_t>(4 << 10, 120 << 10));
    if (k > 1) text += in.ConsumeBool() ? "\n" : "\r\n" + Fragment(in, 2) + "\n";
  }
  doc.Append(text);
  doc.FinishLoad();
  CheckRows("load", doc, view, 0);
  for (int steps = 0; steps < 12 && in.remaining_bytes() > 0; ++steps) {
    const Pos n = doc.Length();
    const char* what = "";
    Pos near = 0;
    switch (in.ConsumeIntegralInRange(0, 7)) {
      case 0:
      case 1: {
        // Typing or a paste anywhere, a line end among it at times: a long line split.
        what = "an insert";
        const Pos at = in.ConsumeIntegralInRange<Pos>(0, n);
        const std::string piece =
            in.ConsumeBool() ? std::string(kPieces[in.ConsumeIntegralInRange(0, kPieceCount - 1)]) : Fragment(in, 3);
        if (n + Pos(piece.size()) > kMaxLength) break;
        doc.Replace(at, 0, piece, EditKind::Typing);
        near = at;
        break;
      }
      case 2: {
        // A delete, short or long: lines joined, a long line cut.
        what = "a delete";
        const Pos at = in.ConsumeIntegralInRange<Pos>(0, n);
        const Pos length = in.ConsumeIntegralInRange<Pos>(0, in.ConsumeBool() ? 8 : n - at);
        doc.Replace(at, std::min(length, n - at), "");
        near = at;
        break;
      }
      case 3: {
        // A long piece pasted: a new long line, or a long line made longer.
        what = "a long paste";
        const Pos at = in.ConsumeIntegralInRange<Pos>(0, n);
        const std::string line = LongLine(Fragment(in, 3), in.ConsumeIntegralInRange<std::size_t>(1, 40 << 10));
        if (n + Pos(line.size()) > kMaxLength) break;
        doc.Replace(at, 0, line);
        near = at;
        break;
      }
      case 4:
        what = "a width";
        view.SetWidth(Width(in));
        break;
      case 5: {
        what = "undo";
        doc.Undo(&near);
        break;
      }
      case 6: {
        what = "redo";
        doc.Redo(&near);
        break;
      }
      default: {
        // One byte replaced: a space where a word broke, a wide character where a narrow one stood.
        what = "a replace";
        if (n == 0) break;
        const Pos at = in.ConsumeIntegralInRange<Pos>(0, n - 1);
        doc.Replace(at, 1, kPieces[in.ConsumeIntegralInRange(0, kPieceCount - 1)]);
        near = at;
        break;
      }
    }
    CheckRows(what, doc, view, near);
  }
  return 0;
}
