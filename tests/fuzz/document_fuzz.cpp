// The text control's document under edits libFuzzer makes up: inserts, deletes and replaces of
// random bytes (bytes that are not UTF-8, lone CRs, a CR LF split by an edit, NUL, wide, zero-width
// and emoji characters, long lines with and without spaces), width changes, undo and redo chains,
// whole-text sets and take-overs (kept whole in the history from a size the input picks, down to a
// byte), loads by pieces and in place. After every step the text, lines, character offsets and the rows and
// cells of a view of the document must be what the plain model, recomputed from scratch, says; every change reported
// must lead from the text before it to the text after it; and undo and redo must walk the same history.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "TextPieces.h"
#include "text/ChangeReports.h"
#include "text/DocumentAgreement.h"
#include "text/NaiveDocument.h"
#include "text/buffer/Document.h"

namespace {

using nudax::Document;
using nudax::DocumentChange;
using nudax::EditKind;
using nudax::NaiveDocument;
using nudax::Pos;
using nudax::fuzz::Escaped;
using nudax::fuzz::Fragment;
using nudax::fuzz::kPieceCount;
using nudax::fuzz::kPieces;

// Texts stay small enough for the model, recomputed in full after every step.
constexpr Pos kMaxLength = 3000;

// Narrow widths half the time: a short text then has lines of many rows, with checkpoints.
int Width(FuzzedDataProvider& in) {
  return in.ConsumeBool() ? in.ConsumeIntegralInRange(1, 6) : in.ConsumeIntegralInRange(1, 40);
}

// Both sides of one step, checked together.
struct Pair {
  nudax::test_support::ShownDocument doc;
  NaiveDocument model;
  std::string shown;  // the text as the last change report left it
  std::string fault;  // the first report that did not describe its change
  int reports = 0;
  nudax::test_support::ChangeReports heard{doc, [this](const DocumentChange& c) { Heard(c); }};

  // Each report, applied to the text as the one before left it, must give the text as it is.
  void Heard(const DocumentChange& c) {
    ++reports;
    const std::string now = doc.Substr(0, doc.Length());
    std::string replay = shown;
    if (c.start < 0 || c.removed < 0 || c.inserted < 0 || c.start + c.removed > Pos(replay.size()) ||
        c.start + c.inserted > Pos(now.size())) {
      if (fault.empty()) fault = "a change outside the text";
    } else {
      replay.replace(std::size_t(c.start), std::size_t(c.removed),
                     now.substr(std::size_t(c.start), std::size_t(c.inserted)));
      if (replay != now && fault.empty())
        fault = "the change at " + std::to_string(c.start) + " (" + std::to_string(c.removed) + " bytes for " +
                std::to_string(c.inserted) + ") is not the one made";
    }
    shown = now;
  }

  template <typename Fn>
  void Step(const char* what, Pos near, Fn fn) {
    const std::string before = doc.Substr(0, doc.Length());
    reports = 0;
    fn();
    const std::string after = doc.Substr(0, doc.Length());
    FUZZ_CHECK(fault.empty(), std::string(what) + ": " + fault);
    FUZZ_CHECK(reports > 0 || before == after, std::string(what) + ": the text changed without a report");
    const std::string diff = nudax::test_support::Disagreement(
        doc, model, nudax::test_support::ProbePositions(doc.Length(), near, 96, 61, 8), doc.Length() < 1500, 8);
    FUZZ_CHECK(diff.empty(), std::string(what) + ": " + diff + "\nthe text: \"" + Escaped(after, 400) + "\" at width " +
                                 std::to_string(doc.Width()));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Pair p;
  nudax::test_support::ShownDocument& doc = p.doc;
  NaiveDocument& model = p.model;
  const int width = Width(in);
  // From which size a whole-text set keeps the old text whole as its undo step: the program's, or
  // small enough that the texts here reach it.
  if (in.ConsumeBool()) doc.SetWholeStepBytes(in.ConsumeIntegralInRange<Pos>(1, 600));
  doc.SetWidth(width);
  model.SetWidth(width);
  const std::string first = Fragment(in, 6);
  p.Step("load", 0, [&] {
    doc.Append(first);
    model.Append(first);
    doc.FinishLoad();
    model.FinishLoad();
  });
  Pos caret = 0;
  for (int steps = 0; steps < 60 && in.remaining_bytes() > 0; ++steps) {
    const Pos n = doc.Length();
    const int op = in.ConsumeIntegralInRange(0, 19);
    if (n > kMaxLength && op < 6) {
      // Too long for the model: cut a large piece instead.
      const Pos start = in.ConsumeIntegralInRange<Pos>(0, n / 2);
      p.Step("cut", start, [&] {
        doc.Replace(start, n / 2, "");
        model.Replace(start, n / 2, "");
      });
      continue;
    }
    switch (op) {
      case 0:
      case 1:
      case 2: {
        // An insert, delete or replace anywhere.
        const Pos start = in.ConsumeIntegralInRange<Pos>(0, n);
        const Pos length = in.ConsumeBool() ? in.ConsumeIntegralInRange<Pos>(0, n - start) : 0;
        const std::string text = Fragment(in, 3);
        const EditKind kind = in.ConsumeBool() ? EditKind::Typing : EditKind::Command;
        p.Step("replace", start, [&] {
          doc.Replace(start, length, text, kind);
          model.Replace(start, length, text, kind);
        });
        caret = start + Pos(text.size());
        break;
      }
      case 3: {
        // Typing at the caret, a piece at a time, with Backspace among it.
        Pos at = std::min(caret, n);
        for (int k = in.ConsumeIntegralInRange(1, 12); k > 0 && in.remaining_bytes(); --k, ++steps) {
          if (in.ConsumeIntegralInRange(0, 4) == 0 && at > 0) {
            const Pos back = doc.PrevCharPos(at);
            p.Step("backspace", at, [&] {
              doc.Replace(back, at - back, "", EditKind::Typing);
              model.Replace(back, at - back, "", EditKind::Typing);
            });
            at = back;
          } else {
            const std::string text(kPieces[in.ConsumeIntegralInRange(0, kPieceCount - 1)]);
            p.Step("typing", at, [&] {
              doc.Replace(at, 0, text, EditKind::Typing);
              model.Replace(at, 0, text, EditKind::Typing);
            });
            at += Pos(text.size());
          }
        }
        caret = at;
        break;
      }
      case 4: {
        // An edit at a line end: into a CR LF, taking its CR or its LF, or joining a CR to an LF.
        const std::string_view t = doc.Text();
        const std::size_t from = in.ConsumeIntegralInRange<std::size_t>(0, t.size());
        std::size_t at = t.find_first_of("\r\n", from);
        if (at == std::string_view::npos) at = t.size();
        const Pos start = Pos(at) + in.ConsumeIntegralInRange(0, 1);
        const Pos s = std::min(start, n);
        const Pos length = std::min<Pos>(n - s, in.ConsumeIntegralInRange(0, 1));
        const std::string text =
            in.ConsumeBool() ? std::string(kPieces[in.ConsumeIntegralInRange(0, kPieceCount - 1)]) : "";
        p.Step("line end", s, [&] {
          doc.Replace(s, length, text);
          model.Replace(s, length, text);
        });
        break;
      }
      case 5: {
        Pos a = -1, b = -1;
        bool x = false, y = false;
        p.Step("undo", caret, [&] {
          x = doc.Undo(&a);
          y = model.Undo(&b);
        });
        FUZZ_CHECK(x == y && a == b, "undo: " + std::to_string(x) + " at " + std::to_string(a) + " against " +
                                         std::to_string(y) + " at " + std::to_string(b));
        if (x) caret = a;
        break;
      }
      case 6: {
        Pos a = -1, b = -1;
        bool x = false, y = false;
        p.Step("redo", caret, [&] {
          x = doc.Redo(&a);
          y = model.Redo(&b);
        });
        FUZZ_CHECK(x == y && a == b, "redo: " + std::to_string(x) + " at " + std::to_string(a) + " against " +
                                         std::to_string(y) + " at " + std::to_string(b));
        if (x) caret = a;
        break;
      }
      case 7: {
        // A chain: several undos, then some of them redone.
        const int back = in.ConsumeIntegralInRange(1, 8);
        const int forth = in.ConsumeIntegralInRange(0, back);
        steps += back + forth - 1;  // each undo and redo is checked: a step of the budget
        for (int k = 0; k < back + forth; ++k) {
          Pos a = -1, b = -1;
          p.Step(k < back ? "undo chain" : "redo chain", caret, [&] {
            if (k < back) {
              doc.Undo(&a), model.Undo(&b);
            } else {
              doc.Redo(&a), model.Redo(&b);
            }
          });
          FUZZ_CHECK(a == b, "undo or redo chain: caret " + std::to_string(a) + " against " + std::to_string(b));
        }
        break;
      }
      case 8: {
        const int w = Width(in);
        p.Step("width", 0, [&] {
          doc.SetWidth(w);
          model.SetWidth(w);
        });
        break;
      }
      case 9: {
        const std::string text = Fragment(in, 6);
        p.Step("set text", 0, [&] {
          doc.SetText(text);
          model.SetText(text);
        });
        caret = 0;
        break;
      }
      case 10: {
        // A load in pieces of the input's choosing.
        const std::string text = Fragment(in, 6);
        const std::size_t cut = in.ConsumeIntegralInRange<std::size_t>(0, text.size());
        p.Step("load", 0, [&] {
          doc.Clear();
          model.Clear();
          doc.Reserve(Pos(text.size()));
          doc.Append(std::string_view(text).substr(0, cut));
          doc.Append(std::string_view(text).substr(cut));
          model.Append(text);
          doc.FinishLoad();
          model.FinishLoad();
        });
        caret = 0;
        break;
      }
      case 11:
        p.Step("close group", caret, [&] {
          doc.CloseUndoGroup();
          model.CloseUndoGroup();
        });
        break;
      case 12:
        p.Step("save point", caret, [&] {
          doc.SetSavePoint();
          model.SetSavePoint();
        });
        break;
      case 13: {
        const std::string diff = nudax::test_support::HistoryDisagreement(doc, model);
        FUZZ_CHECK(diff.empty(), "history: " + diff);
        p.Step("after the history walk", caret, [] {});
        break;
      }
      case 14:
        // The whole text read out moves the gap to the end.
        p.Step("read out", caret, [&] { (void)doc.Text(); });
        break;
      case 15: {
        // A cut from a place to the end of its line (a line's end is where a row ends without a
        // next one), or to the end of the text.
        const Pos start = in.ConsumeIntegralInRange<Pos>(0, n);
        const Pos end = in.ConsumeBool() ? doc.LineEnd(doc.LineOfPos(start)) : n;
        const std::string text = in.ConsumeBool() ? Fragment(in, 1) : "";
        p.Step("cut to the end", start, [&] {
          doc.Replace(start, end - start, text);
          model.Replace(start, end - start, text);
        });
        caret = start + Pos(text.size());
        break;
      }
      case 16:
        p.Step("delete all", 0, [&] {
          doc.Replace(0, n, "");
          model.Replace(0, n, "");
        });
        caret = 0;
        break;
      case 18: {
        // A built text taken over, as Replace All and the line-end conversions give theirs.
        std::string text = Fragment(in, 6);
        const std::string copy = text;
        p.Step("take text", 0, [&] {
          doc.TakeText(std::move(text));
          model.TakeText(std::string(copy));
        });
        caret = 0;
        break;
      }
      case 19: {
        // A load read in place, as a file is: room asked for, then fewer bytes than that got.
        const std::string text = Fragment(in, 6);
        p.Step("load in place", 0, [&] {
          std::size_t at = 0;
          while (at < text.size()) {
            const std::size_t got = std::min(text.size() - at, in.ConsumeIntegralInRange<std::size_t>(1, 700));
            char* room = doc.LoadRoom(Pos(got + in.ConsumeIntegralInRange<std::size_t>(0, 64)));
            std::copy_n(text.data() + at, got, room);
            doc.LoadAdded(Pos(got));
            at += got;
          }
          model.Append(text);
          doc.FinishLoad();
          model.FinishLoad();
        });
        caret = 0;
        break;
      }
      default: {
        // A large paste or removal: past half the text, the indexes are built again.
        const Pos start = in.ConsumeIntegralInRange<Pos>(0, n);
        const Pos length = in.ConsumeIntegralInRange<Pos>(0, n - start);
        const std::string text = Fragment(in, 6);
        p.Step("large replace", start, [&] {
          doc.Replace(start, length, text);
          model.Replace(start, length, text);
        });
        break;
      }
    }
  }
  return 0;
}
