// Every change of a document shown in two views when memory runs out: with the k-th allocation
// failing (once, or that one and every one after it), for every k the change needs, it either
// completes as the model says or leaves the text, lines, encoding, offsets, both views' rows and
// the undo history exactly as they were, and the same change made again then completes.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "support/FailingAllocation.h"
#include "text/ChangeReports.h"
#include "text/DocumentAgreement.h"
#include "text/NaiveDocument.h"
#include "text/RandomText.h"
#include "text/ShownDocument.h"
#include "text/buffer/Document.h"

namespace nudax {
namespace {

using nudax::test_support::FailingAllocation;
using test_support::ShownDocument;

// A document in two views at different widths: an allocation that fails in the second view's rows
// must leave the first view's as they were too.
struct TwoViews : ShownDocument {
  TextView second{this};
};

// What a document answers, to compare one state with another: the text, and answers at positions,
// lines and rows spread over it; with `walk`, the texts and carets of undoing every step and
// redoing them all, which leaves the history where it was but its typing group closed.
struct Answers {
  std::string text;
  std::vector<Pos> values;
  std::vector<Pos> history;
  bool operator==(const Answers&) const = default;
};

template <typename Doc>
Answers Ask(Doc& doc, bool walk) {
  Answers a;
  a.text = std::string(doc.Text());
  auto add = [&](Pos v) { a.values.push_back(v); };
  add(Pos(doc.encoding()));
  add(doc.LineCount());
  add(doc.RowCount());
  add(doc.CharCount());
  add(doc.HasCrLf());
  add(doc.HasLoneLf());
  add(doc.CanUndo());
  add(doc.CanRedo());
  add(doc.AtSavePoint());
  add(doc.Width());
  constexpr Pos kSpread = 1500;
  const Pos n = doc.Length();
  for (Pos k = 0; k <= std::min(n, kSpread); ++k) {
    const Pos p = n <= kSpread ? k : n * k / kSpread;
    add(doc.LineOfPos(p));
    add(doc.RowOfPos(p, false));
    add(doc.RowOfPos(p, true));
    add(doc.CharIndexOfPos(p));
    add(doc.PosOfCharIndex(p));
  }
  for (Pos k = 0; k < std::min(doc.LineCount(), kSpread); ++k) {
    const Pos line = doc.LineCount() <= kSpread ? k : doc.LineCount() * k / kSpread;
    add(doc.LineStart(line));
    add(doc.LineEnd(line));
  }
  for (Pos k = 0; k < std::min(doc.RowCount(), kSpread); ++k) {
    const Row r = doc.RowAt(doc.RowCount() <= kSpread ? k : doc.RowCount() * k / kSpread);
    add(r.start);
    add(r.end);
    add(r.line);
    add(r.lastOfLine);
  }
  if constexpr (std::is_base_of_v<TwoViews, Doc>) {
    const TextView& v = doc.second;
    add(v.Width());
    add(v.RowCount());
    for (Pos k = 0; k <= std::min(n, kSpread); ++k) add(v.RowOfPos(n <= kSpread ? k : n * k / kSpread));
    for (Pos k = 0; k < std::min(v.RowCount(), kSpread); ++k) {
      const Row r = v.RowAt(v.RowCount() <= kSpread ? k : v.RowCount() * k / kSpread);
      add(r.start);
      add(r.end);
    }
  }
  if (walk) {
    auto step = [&](bool undo) {
      Pos caret = -1;
      if (!(undo ? doc.Undo(&caret) : doc.Redo(&caret))) return false;
      a.history.push_back(caret);
      a.history.push_back(Pos(std::hash<std::string_view>()(doc.Text())));
      return true;
    };
    int undone = 0, redone = 0;
    while (step(true)) ++undone;
    while (step(false)) ++redone;
    for (int k = redone - undone; k > 0; --k) step(true);
  }
  return a;
}

std::string Describe(const Answers& got, const Answers& want) {
  if (got.text != want.text)
    return "the text differs (" + std::to_string(got.text.size()) + " bytes against " +
           std::to_string(want.text.size()) + ")";
  for (std::size_t i = 0; i < std::min(got.values.size(), want.values.size()); ++i)
    if (got.values[i] != want.values[i])
      return "answer " + std::to_string(i) + " is " + std::to_string(got.values[i]) + " against " +
             std::to_string(want.values[i]);
  if (got.values.size() != want.values.size()) return "the number of answers differs";
  if (got.history != want.history) return "the undo history differs";
  return "";
}

struct Case {
  const char* name;
  std::function<void(TwoViews&)> setupDoc;
  std::function<void(NaiveDocument&)> setupModel;
  std::function<void(TwoViews&)> change;
  std::function<void(NaiveDocument&)> changeModel;
  bool large = false;  // too large for the model at every step: a document without failures answers
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// A case from one setup and one change written once for the document and the model.
template <typename Setup, typename Change>
Case Make(const char* name, Setup setup, Change change, bool large = false) {
  return {name, setup, setup, change, change, large};
}

// A text of about `lines` short lines of words, the same for a seed.
std::string Lines(int lines, std::uint32_t seed = 1) {
  test_support::RandomText r(seed);
  std::string t;
  for (int i = 0; i < lines; ++i) t += r.Make(r.Int(0, 6), false, 0.0) + (i % 3 ? "\n" : "\r\n");
  return t;
}

void Load(auto& doc, const std::string& text, int width = 17) {
  doc.SetWidth(width);
  doc.Append(text);
  doc.FinishLoad();
}

// A load with some history: commands and a typing group, one of them undone.
void WithHistory(auto& doc, const std::string& text) {
  Load(doc, text);
  doc.Replace(2, 3, "cut", EditKind::Command);
  for (const char* t : {"t", "y", "p", "e", " ", "w"}) doc.Replace(doc.Length() / 2, 0, t, EditKind::Typing);
  doc.CloseUndoGroup();
  doc.Replace(0, 0, "first\n", EditKind::Command);
  Pos caret;
  doc.Undo(&caret);
}

// Widths fail by returning false, which the test turns into the failure it is.
template <typename Doc>
void SetWidthOrFail(Doc& doc, int width) {
  if constexpr (std::is_base_of_v<ShownDocument, Doc>) {
    if (!doc.SetWidth(width)) throw std::bad_alloc();
  } else {
    doc.SetWidth(width);
  }
}

std::vector<Case> Cases() {
  const std::string shortText = Lines(40);
  const std::string manyLines = Lines(3000, 2);
  std::string longLine;
  while (longLine.size() < 9000) longLine += "word another ";
  longLine = "start\n" + longLine + "\nend";
  const std::string oneLetter = "x\n" + std::string(1121, 'J');
  std::string large = std::string(9 << 20, 'a') + "\n" + Lines(200);
  auto setup = [shortText](auto& d) { WithHistory(d, shortText); };
  auto many = [manyLines](auto& d) { WithHistory(d, manyLines); };
  auto inLong = [longLine](auto& d) { WithHistory(d, longLine); };
  auto letters = [oneLetter](auto& d) {
    Load(d, oneLetter, 2);
    d.Replace(560, 0, "J", EditKind::Typing);
  };
  std::string paste;
  for (int i = 0; i < 900; ++i) paste += "pasted line\n";
  return {
      Make(
          "TypingJoinsItsGroup",
          [shortText](auto& d) {
            WithHistory(d, shortText);
            d.Replace(5, 0, "ab", EditKind::Typing);
          },
          [](auto& d) { d.Replace(7, 0, "c", EditKind::Typing); }),
      Make("ALineEndTyped", setup, [](auto& d) { d.Replace(30, 0, "\r\n", EditKind::Typing); }),
      Make("ACrLfSplit", setup,
           [](auto& d) {
             const std::string t(d.Text());
             d.Replace(Pos(t.find("\r\n")) + 1, 0, "x");
           }),
      Make("ADeleteAcrossLines", setup, [](auto& d) { d.Replace(3, 40, ""); }),
      Make("APasteThatSplitsBlocks", many, [paste](auto& d) { d.Replace(d.Length() / 3, 0, paste); }),
      Make("ADeleteThatJoinsBlocks", many, [](auto& d) { d.Replace(d.Length() / 4, d.Length() / 3, ""); }),
      Make("AnEditInALongLine", inLong, [](auto& d) { d.Replace(5000, 2, "wide \xE4\xB8\x80 "); }),
      Make("ACutToTheEndOfALongLine", letters, [](auto& d) { d.Replace(2, d.Length() - 2, ""); }),
      Make("AByteThatIsNotUtf8", setup, [](auto& d) { d.Replace(20, 0, "\xFF"); }),
      Make(
          "TheLastBadByteRemoved", [shortText](auto& d) { WithHistory(d, shortText + "\xE9"); },
          [](auto& d) { d.Replace(d.Length() - 1, 1, ""); }),
      Make("AReplaceOfMostOfTheText", setup, [](auto& d) { d.Replace(1, d.Length() - 2, "new\ntext\r\n"); }),
      Make(
          "AnUndoOfATypingGroup",
          [shortText](auto& d) {
            WithHistory(d, shortText);
            for (const char* t : {"a", "b", "\xC3\xA9", " ", "c"}) d.Replace(9, 0, t, EditKind::Typing);
          },
          [](auto& d) {
            Pos c;
            d.Undo(&c);
          }),
      Make(
          "AnUndoOfADeleteAcrossLines",
          [shortText](auto& d) {
            WithHistory(d, shortText);
            d.Replace(4, 60, "");
          },
          [](auto& d) {
            Pos c;
            d.Undo(&c);
          }),
      Make("ARedo", setup,
           [](auto& d) {
             Pos c;
             d.Redo(&c);
           }),
      Make("ASmallWholeTextSet", setup, [](auto& d) { d.SetText("a new\ntext"); }),
      Make("ALoad", setup,
           [](auto& d) {
             d.Reserve(12);
             d.Append("loaded ");
             d.Append("text\r\n");
             d.FinishLoad();
           }),
      Make("AClear", setup, [](auto& d) { d.Clear(); }),
      Make("AWidthChange", many, [](auto& d) { SetWidthOrFail(d, 9); }),
      Make("AWidthChangeOfALongLine", inLong, [](auto& d) { SetWidthOrFail(d, 31); }),
      Make(
          "AWholeTextSetPastTheUndoLimit", setup, [large](auto& d) { d.SetText(large); }, true),
      Make(
          "AWholeTextTakenPastTheUndoLimit", setup, [large](auto& d) { d.TakeText(std::string(large)); }, true),
      Make("ASmallWholeTextTaken", setup, [](auto& d) { d.TakeText("a taken\ntext"); }),
      Make(
          "AnUndoOfAWholeTextPastTheUndoLimit",
          [shortText, large](auto& d) {
            WithHistory(d, shortText);
            d.SetText(large);
          },
          [](auto& d) {
            Pos c;
            d.Undo(&c);
          },
          true),
      Make(
          "ARedoOfAWholeTextPastTheUndoLimit",
          [shortText, large](auto& d) {
            WithHistory(d, shortText);
            d.TakeText(std::string(large));
            d.Replace(7, 0, "typed", EditKind::Typing);
            Pos c;
            d.Undo(&c);
            d.Undo(&c);
          },
          [](auto& d) {
            Pos c;
            d.Redo(&c);
          },
          true),
      Make(
          "ASmallTextTakenInPlaceOfALargeOne",
          [large](auto& d) {
            Load(d, large);
            d.Replace(3, 0, "typed", EditKind::Typing);
          },
          [](auto& d) { d.TakeText("small\r\ntext"); }, true),
      Make(
          "AnEditOfALargeText", [large](auto& d) { Load(d, large); },
          [](auto& d) { d.Replace(d.Length() - 300, 10, "\nnew\n"); }, true),
  };
}

class DocumentMemoryTest : public ::testing::TestWithParam<std::tuple<Case, bool>> {};

TEST_P(DocumentMemoryTest, AChangeCompletesOrLeavesEverythingAsItWas) {
  const Case& c = std::get<0>(GetParam());
  const bool keep = std::get<1>(GetParam());
  // What the document must answer before and after the change, from a document that has all the
  // memory it wants; checked against the model where the text is small enough.
  TwoViews before, after;
  c.setupDoc(before);
  c.setupDoc(after);
  c.change(after);
  if (!c.large) {
    NaiveDocument modelBefore, modelAfter;
    c.setupModel(modelBefore);
    c.setupModel(modelAfter);
    c.changeModel(modelAfter);
    ASSERT_EQ(test_support::Disagreement(before, modelBefore, test_support::ProbePositions(before.Length(), 0)), "");
    ASSERT_EQ(test_support::Disagreement(after, modelAfter, test_support::ProbePositions(after.Length(), 0)), "");
    ASSERT_EQ(test_support::HistoryDisagreement(after, modelAfter), "");
  }
  const Answers wantBefore = Ask(before, false);
  const Answers wantAfter = Ask(after, true);

  int failures = 0;
  for (long k = 0;; ++k) {
    TwoViews doc;
    c.setupDoc(doc);
    int reports = 0;
    test_support::ChangeReports heard(doc, [&](const DocumentChange&) { ++reports; });
    bool completed = true, failed;
    {
      FailingAllocation failing(k, keep);
      try {
        c.change(doc);
      } catch (const std::bad_alloc&) {
        completed = false;
      }
      failed = FailingAllocation::Happened();
    }
    if (!completed) {
      ++failures;
      ASSERT_EQ(reports, 0) << "allocation " << k;
      ASSERT_EQ(Describe(Ask(doc, false), wantBefore), "") << "after allocation " << k << " failed";
      // Nothing is left half-made: the same change completes.
      c.change(doc);
    }
    ASSERT_EQ(Describe(Ask(doc, true), wantAfter), "")
        << (completed ? "completed with allocation " : "made again after allocation ") << k
        << (completed ? " failing" : " failed");
    if (!failed) break;  // the change needed no more than k allocations
  }
  EXPECT_GT(failures, 0) << "the change allocates nothing";
}

// When memory runs short the history lets go of its oldest large steps, never the text: an edit
// that then finds room completes, and one that still finds none leaves the text as it was; the
// steps let go are counted either way, for the status line.
TEST(DocumentMemoryTest, MemoryShortLetsGoOfTheOldestLargeStepsNotTheText) {
  const std::string a = std::string(9 << 20, 'a') + "\n", b = std::string(9 << 20, 'b'), c(9 << 20, 'c');
  auto typed = [](std::string t) { return t.insert(4, "typed"); };
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "every allocation fails" : "one allocation fails");
    ShownDocument doc;
    Load(doc, a);
    doc.Replace(4, 0, "typed", EditKind::Typing);  // step 1
    doc.TakeText(std::string(b));                  // step 2: a typed, kept whole
    doc.Replace(4, 0, "typed", EditKind::Typing);  // step 3
    doc.SetText(c);                                // step 4: b typed, kept whole
    bool completed = true;
    {
      FailingAllocation failing(0, keep);
      try {
        doc.Replace(5, 1, "edit", EditKind::Command);
      } catch (const std::bad_alloc&) {
        completed = false;
      }
    }
    ASSERT_EQ(completed, !keep);
    std::string want = c;
    if (completed) want.replace(5, 1, "edit");
    ASSERT_EQ(doc.Text(), want);
    // Every step went when nothing could be allocated; the oldest large one and the step before
    // it when one allocation failed.
    EXPECT_EQ(doc.TakeDroppedUndoSteps(), keep ? 4 : 2);
    EXPECT_EQ(doc.TakeDroppedUndoSteps(), 0);
    Pos caret;
    std::vector<std::string> undone;
    while (doc.Undo(&caret)) undone.emplace_back(doc.Text());
    const std::vector<std::string> wantUndone = keep ? std::vector<std::string>{} : std::vector{c, typed(b), b};
    EXPECT_EQ(undone.size(), wantUndone.size());
    EXPECT_TRUE(undone == wantUndone);
  }
}

// A string whose take-over fails is given back as it was, for the caller to keep or show.
TEST(DocumentTakeTextTest, AStringThatCannotBeTakenIsGivenBack) {
  const std::string large = std::string(9 << 20, 'b') + "\n" + Lines(30);
  int failures = 0;
  for (long k = 0;; ++k) {
    ShownDocument doc;
    Load(doc, Lines(40));
    const std::string before(doc.Text());
    std::string text = large;
    bool completed = true, failed;
    {
      FailingAllocation failing(k, true);
      try {
        doc.TakeText(std::move(text));
      } catch (const std::bad_alloc&) {
        completed = false;
      }
      failed = FailingAllocation::Happened();
    }
    if (completed) {
      ASSERT_EQ(doc.Text(), large) << k;
    } else {
      ++failures;
      ASSERT_EQ(text, large) << "after allocation " << k << " failed";
      ASSERT_EQ(doc.Text(), before) << "after allocation " << k << " failed";
    }
    if (!failed) break;
  }
  EXPECT_GT(failures, 0);
}

// A view given another document either shows it, wrapped at its width, or stays with the one it
// showed, its rows as they were and still following that document's edits.
TEST(DocumentViewMemoryTest, AViewTakesAnotherDocumentOrStaysWithItsOwn) {
  const std::string first = Lines(300, 3), second = Lines(500, 4);
  Document other;
  other.SetText(second);
  int failures = 0;
  for (long k = 0;; ++k) {
    ShownDocument doc;
    Load(doc, first, 13);
    const Answers before = Ask(doc, false);
    bool completed = true, failed;
    {
      FailingAllocation failing(k, false);
      try {
        doc.view.SetDocument(&other);
      } catch (const std::bad_alloc&) {
        completed = false;
      }
      failed = FailingAllocation::Happened();
    }
    TextView fresh(completed ? &other : static_cast<Document*>(&doc));
    fresh.SetWidth(13);
    auto rows = [](const TextView& v) {
      std::vector<Pos> out;
      for (Pos r = 0; r < v.RowCount(); ++r) out.push_back(v.RowAt(r).end);
      return out;
    };
    if (completed) {
      ASSERT_EQ(&doc.view.doc(), &other) << k;
      ASSERT_EQ(doc.view.Width(), 13) << k;
    } else {
      ++failures;
      ASSERT_EQ(&doc.view.doc(), &doc) << "after allocation " << k << " failed";
      ASSERT_EQ(Describe(Ask(doc, false), before), "") << "after allocation " << k << " failed";
      doc.Replace(5, 40, "an edit the view still follows ");
      fresh.SetDocument(&doc);
    }
    ASSERT_EQ(rows(doc.view), rows(fresh)) << k;
    if (!failed) break;
  }
  EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, DocumentMemoryTest,
                         ::testing::Combine(::testing::ValuesIn(Cases()), ::testing::Bool()), [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "AndAllAfter" : "Once");
                         });

}  // namespace
}  // namespace nudax
