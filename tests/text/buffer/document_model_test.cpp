// The document against the plain model under random edits, undo, redo, loads and width changes:
// every answer of the interface must agree.
#include <gtest/gtest.h>

#include <algorithm>

#include "text/ChangeReports.h"
#include "text/DocumentAgreement.h"
#include "text/NaiveDocument.h"
#include "text/RandomText.h"
#include "text/ShownDocument.h"
#include "text/buffer/Document.h"

namespace nudax {
namespace {

// Every answer at every position, line and row, or at 40 random positions and their lines and rows.
void ExpectAgree(test_support::ShownDocument& doc, NaiveDocument& model, test_support::RandomText& r, bool everything) {
  std::vector<Pos> positions;
  if (everything) {
    for (Pos p = 0; p <= doc.Length(); ++p) positions.push_back(p);
  } else {
    for (int k = 0; k < 40; ++k) positions.push_back(r.Int64(0, doc.Length()));
    std::sort(positions.begin(), positions.end());
  }
  ASSERT_EQ(test_support::Disagreement(doc, model, positions, everything), "");
}

struct Scenario {
  const char* name;
  int pieces;       // of the first text
  double lineEnds;  // share of line-end pieces kept: few make long lines
  bool invalid;     // bytes that are not UTF-8 come and go
  int steps;
  // From which size a whole-text set keeps the old text whole as its step; 0: the program's.
  Pos wholeStep = 0;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class DocumentModelTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(DocumentModelTest, AgreesAfterEveryStep) {
  const Scenario sc = GetParam();
  test_support::RandomText r(1234);
  test_support::ShownDocument doc;
  NaiveDocument model;
  std::vector<DocumentChange> seen, expected;
  test_support::ChangeReports reports(doc, [&](const DocumentChange& c) { seen.push_back(c); });
  model.SetChangeListener([&](const DocumentChange& c) { expected.push_back(c); });
  if (sc.wholeStep > 0) doc.SetWholeStepBytes(sc.wholeStep);
  const int width = r.Int(1, 30);
  doc.SetWidth(width);
  model.SetWidth(width);
  const std::string first = r.Make(sc.pieces, sc.invalid, sc.lineEnds);
  doc.Append(first);
  model.Append(first);
  doc.FinishLoad();
  model.FinishLoad();
  ASSERT_NO_FATAL_FAILURE(ExpectAgree(doc, model, r, true));
  for (int step = 0; step < sc.steps; ++step) {
    const int what = r.Int(0, 99);
    const Pos n = doc.Length();
    if (what < 55) {
      // Typing at a caret near the last edit, or an edit anywhere.
      const Pos start = r.Int64(0, n);
      const Pos length = r.Int(0, 3) == 0 ? r.Int64(0, std::min<Pos>(n - start, 12)) : 0;
      const std::string text = r.Make(r.Int(0, 2), sc.invalid && r.Int(0, 3) == 0, sc.lineEnds);
      const EditKind kind = r.Int(0, 1) ? EditKind::Typing : EditKind::Command;
      doc.Replace(start, length, text, kind);
      model.Replace(start, length, text, kind);
    } else if (what < 62) {
      // A run of typing at one place, as keys do.
      Pos at = r.Int64(0, n);
      for (int k = r.Int(1, 8); k > 0; --k) {
        const std::string text = r.Make(1, false, sc.lineEnds);
        doc.Replace(at, 0, text, EditKind::Typing);
        model.Replace(at, 0, text, EditKind::Typing);
        at += Pos(text.size());
      }
    } else if (what < 72) {
      Pos c1 = -1, c2 = -1;
      ASSERT_EQ(doc.Undo(&c1), model.Undo(&c2));
      ASSERT_EQ(c1, c2);
    } else if (what < 78) {
      Pos c1 = -1, c2 = -1;
      ASSERT_EQ(doc.Redo(&c1), model.Redo(&c2));
      ASSERT_EQ(c1, c2);
    } else if (what < 81) {
      doc.CloseUndoGroup();
      model.CloseUndoGroup();
    } else if (what < 84) {
      doc.SetSavePoint();
      model.SetSavePoint();
    } else if (what < 88) {
      const int w = r.Int(1, 40);
      doc.SetWidth(w);
      model.SetWidth(w);
    } else if (what < 91) {
      // A large removal or paste.
      const Pos start = r.Int64(0, n);
      const Pos length = r.Int64(0, n - start);
      const std::string text = r.Make(r.Int(0, sc.pieces / 4 + 1), sc.invalid, sc.lineEnds);
      doc.Replace(start, length, text);
      model.Replace(start, length, text);
    } else if (what < 93) {
      const std::string text = r.Make(r.Int(0, sc.pieces), sc.invalid, sc.lineEnds);
      if (r.Int(0, 1)) {
        doc.SetText(text);
      } else {
        doc.TakeText(std::string(text));
      }
      model.SetText(text);
    } else if (what < 94) {
      const std::string text = r.Make(r.Int(0, sc.pieces), sc.invalid, sc.lineEnds);
      doc.Clear();
      model.Clear();
      doc.Append(text.substr(0, text.size() / 2));
      doc.Append(text.substr(text.size() / 2));
      model.Append(text);
      doc.FinishLoad();
      model.FinishLoad();
    } else {
      // The whole text read out, which moves the gap to the end.
      ASSERT_EQ(doc.Text(), model.Text());
    }
    ASSERT_NO_FATAL_FAILURE(ExpectAgree(doc, model, r, doc.Length() < 400 || step % 25 == 0)) << "step " << step;
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      ASSERT_EQ(seen[i].start, expected[i].start);
      ASSERT_EQ(seen[i].removed, expected[i].removed);
      ASSERT_EQ(seen[i].inserted, expected[i].inserted);
    }
    seen.clear();
    expected.clear();
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, DocumentModelTest,
                         ::testing::Values(Scenario{"ShortValid", 60, 1.0, false, 600},
                                           Scenario{"ShortMixed", 60, 1.0, true, 600},
                                           Scenario{"ManyLines", 6000, 1.0, false, 300},
                                           Scenario{"LongLines", 6000, 0.01, false, 300},
                                           Scenario{"LongLinesMixed", 5000, 0.005, true, 200},
                                           Scenario{"ShortWholeSteps", 60, 1.0, true, 600, 24},
                                           Scenario{"LongLinesWholeSteps", 5000, 0.01, true, 300, 2000}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nudax
