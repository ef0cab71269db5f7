// The text control's document under edits libFuzzer makes up: inserts, deletes and replaces of
// random bytes (bytes that are not UTF-8, lone CRs, a CR LF split by an edit, NUL, wide, zero-width
// and emoji characters, long lines with and without spaces), width changes, undo and redo chains,
// whole-text sets and loads. After every step the text, lines, character offsets and the rows and
// cells of a view of the document must be what the plain model, recomputed from scratch, says; every change reported
// must lead from the text before it to the text after it; and undo and redo must walk the same history.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "text/Document.h"
#include "text/DocumentAgreement.h"
#include "text/NaiveDocument.h"

namespace {

using nudax::fuzz::Escaped;
using nudax::text::Document;
using nudax::text::EditKind;
using nudax::text::NaiveDocument;
using nudax::text::Pos;

// The pieces texts are made of, besides raw bytes of the input.
const std::string_view kPieces[] = {
    "a",
    "word",
    "x",
    " ",
    "   ",
    "\t",
    "\r",
    "\n",
    "\r\n",
    {"\0", 1},
    "\x01",
    "\x7F",
    ",",
    ".",
    "\xC3\xA9",                                                                  // a letter of two bytes
    "\xCC\x81",                                                                  // a combining mark
    "\xE2\x80\x8B",                                                              // a zero-width space
    "\xE2\x80\x8D",                                                              // a zero-width joiner
    "\xEF\xB8\x8F",                                                              // an emoji presentation selector
    "\xE4\xB8\x80",                                                              // a wide character
    "\xEF\xBC\xA1",                                                              // a fullwidth letter
    "\xF0\x9F\x98\x80",                                                          // an emoji of four bytes
    "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",                                          // an emoji with a skin tone
    "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA",                                          // a flag
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",  // a family
    "\xFF",
    "\x80",
    "\xE9",                                  // bytes that start no sequence
    "\xE4\xB8",                              // a cut sequence
    "\xC0\xAF",                              // an overlong form
    "\xED\xA0\x80",                          // a surrogate
    "\xF4\x90\x80\x80",                      // past the last code point
    "\xD7\x90\xD7\x91",                      // Hebrew letters
    "\xD9\x84\xD8\xA7",                      // an Arabic lam and alef, which join into one glyph
    "\xD9\xA1",                              // an Arabic-Indic digit
    "\xE0\xA4\x95\xE0\xA5\x8D\xE0\xA4\xB7",  // a Devanagari conjunct
    "\xE0\xB8\x81\xE0\xB8\xB4",              // a Thai letter with its vowel mark
    "\xE2\x80\xAE",                          // a right-to-left override
};
constexpr int kPieceCount = int(sizeof kPieces / sizeof kPieces[0]);

// Texts stay small enough for the model, recomputed in full after every step.
constexpr Pos kMaxLength = 3000;

// Narrow widths half the time: a short text then has lines of many rows, with checkpoints.
int Width(FuzzedDataProvider& in) {
  return in.ConsumeBool() ? in.ConsumeIntegralInRange(1, 6) : in.ConsumeIntegralInRange(1, 40);
}

std::string Fragment(FuzzedDataProvider& in, int maxParts) {
  std::string out;
  for (int parts = in.ConsumeIntegralInRange(0, maxParts); parts > 0 && in.remaining_bytes(); --parts) {
    switch (in.ConsumeIntegralInRange(0, 7)) {
      case 0:
      case 1:
      case 2:
      case 3:
        out += kPieces[in.ConsumeIntegralInRange(0, kPieceCount - 1)];
        break;
      case 4:
        out += in.ConsumeBytesAsString(in.ConsumeIntegralInRange(1, 8));
        break;
      case 5: {
        // A long run of one letter: a word far longer than a row.
        out.append(in.ConsumeIntegralInRange<std::size_t>(1, 700), char('A' + in.ConsumeIntegralInRange(0, 25)));
        break;
      }
      case 6: {
        // A long line of short words.
        const std::size_t words = in.ConsumeIntegralInRange<std::size_t>(1, 120);
        for (std::size_t w = 0; w < words; ++w) out += w % 5 == 4 ? "four  " : "ab c ";
        break;
      }
      default: {
        // A piece repeated: runs of spaces, of wide characters, of line ends.
        const std::string_view p = kPieces[in.ConsumeIntegralInRange(0, kPieceCount - 1)];
        for (int k = in.ConsumeIntegralInRange(2, 60); k > 0; --k) out += p;
        break;
      }
    }
  }
  return out;
}

// Both sides of one step, checked together.
struct Pair {
  nudax::text::testing::ShownDocument doc;
  NaiveDocument model;
  std::string shown;  // the text as the last change report left it
  std::string fault;  // the first report that did not describe its change
  int reports = 0;

  Pair() {
    // Each report, applied to the text as the one before left it, must give the text as it is.
    doc.SetChangeListener([this](const Document::Change& c) {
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
    });
  }

  template <typename Fn>
  void Step(const char* what, Pos near, Fn fn) {
    const std::string before = doc.Substr(0, doc.Length());
    reports = 0;
    fn();
    const std::string after = doc.Substr(0, doc.Length());
    FUZZ_CHECK(fault.empty(), std::string(what) + ": " + fault);
    FUZZ_CHECK(reports > 0 || before == after, std::string(what) + ": the text changed without a report");
    const std::string diff = nudax::text::testing::Disagreement(
        doc, model, nudax::text::testing::ProbePositions(doc.Length(), near, 96, 61, 8), doc.Length() < 1500, 8);
    FUZZ_CHECK(diff.empty(), std::string(what) + ": " + diff + "\nthe text: \"" + Escaped(after, 400) + "\" at width " +
                                 std::to_string(doc.Width()));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Pair p;
  nudax::text::testing::ShownDocument& doc = p.doc;
  NaiveDocument& model = p.model;
  const int width = Width(in);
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
    const int op = in.ConsumeIntegralInRange(0, 17);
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
        const std::string diff = nudax::text::testing::HistoryDisagreement(doc, model);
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
