// The document's behaviour through its public interface, on small texts with known answers.
#include "text/buffer/Document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/ChangeReports.h"
#include "text/RandomText.h"
#include "text/buffer/CharMoves.h"
#include "text/buffer/DocumentListener.h"

namespace nudax {
namespace {

TEST(DocumentTest, EveryByteReadsBackExactly) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  all += "\r\n\r\r\n\n\r";
  Document doc;
  doc.SetText(all);
  EXPECT_EQ(doc.Text(), all);
  EXPECT_EQ(doc.Length(), Pos(all.size()));
  EXPECT_EQ(doc.encoding(), Encoding::Latin1);
  doc.Replace(10, 3, std::string("\0\r", 2));
  all.replace(10, 3, std::string("\0\r", 2));
  EXPECT_EQ(doc.Text(), all);
}

TEST(DocumentTest, LineEndsOfEveryForm) {
  struct Case {
    const char* text;
    std::vector<Pos> starts;
    std::vector<Pos> ends;
    bool crlf;
    bool loneLf;
  } cases[] = {
      {"", {0}, {0}, false, false},
      {"abc", {0}, {3}, false, false},
      {"a\r\nb", {0, 3}, {1, 4}, true, false},
      {"a\nb\n", {0, 2, 4}, {1, 3, 4}, false, true},
      {"a\rb\r", {0, 2, 4}, {1, 3, 4}, false, false},
      {"\r\r\n\n", {0, 1, 3, 4}, {0, 1, 3, 4}, true, true},
      {"\n\r", {0, 1, 2}, {0, 1, 2}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
    Document doc;
    doc.SetText(c.text);
    ASSERT_EQ(doc.LineCount(), Pos(c.starts.size()));
    for (Pos i = 0; i < doc.LineCount(); ++i) {
      EXPECT_EQ(doc.LineStart(i), c.starts[i]);
      EXPECT_EQ(doc.LineEnd(i), c.ends[i]);
    }
    for (Pos p = 0; p <= doc.Length(); ++p) {
      Pos expected = 0;
      while (expected + 1 < Pos(c.starts.size()) && c.starts[expected + 1] <= p) ++expected;
      EXPECT_EQ(doc.LineOfPos(p), expected) << "at " << p;
    }
    EXPECT_EQ(doc.HasCrLf(), c.crlf);
    EXPECT_EQ(doc.HasLoneLf(), c.loneLf);
  }
}

TEST(DocumentTest, EditsJoinAndSplitCrLf) {
  Document doc;
  doc.SetText("a\rb\nc");
  EXPECT_EQ(doc.LineCount(), 3);
  doc.Replace(2, 1, "");  // "a\r\nc": the CR and LF become one line end
  EXPECT_EQ(doc.LineCount(), 2);
  EXPECT_EQ(doc.LineStart(1), 3);
  doc.Replace(2, 0, "x");  // "a\rx\nc": split again
  EXPECT_EQ(doc.LineCount(), 3);
  EXPECT_EQ(doc.LineStart(1), 2);
  EXPECT_EQ(doc.LineStart(2), 4);
}

TEST(DocumentTest, CharacterMoves) {
  Document doc;
  doc.SetText(
      "a\r\nb\xc3\xa9"
      "e\xcc\x81x");
  // a | CR LF | b | é | e+mark | x
  const std::vector<Pos> stops = {0, 1, 3, 4, 6, 9, 10};
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    EXPECT_EQ(doc.NextCharPos(stops[i]), stops[i + 1]);
    EXPECT_EQ(doc.PrevCharPos(stops[i + 1]), stops[i]);
  }
  EXPECT_EQ(doc.CharBoundaryAtOrBefore(2), 1);
  EXPECT_EQ(doc.CharBoundaryAtOrBefore(5), 4);
  EXPECT_EQ(doc.CharBoundaryAtOrBefore(8), 6);
  EXPECT_EQ(doc.NextCharPos(10), 10);
  EXPECT_EQ(doc.PrevCharPos(0), 0);
}

TEST(DocumentTest, CharacterClassesOfTheWordMoves) {
  const struct {
    char32_t cp;
    CharClass want;
  } cases[] = {
      {' ', CharClass::Space},    {'\t', CharClass::Space},    {0xA0, CharClass::Space},   {0x2003, CharClass::Space},
      {0x3000, CharClass::Space}, {'\r', CharClass::LineEnd},  {'\n', CharClass::LineEnd}, {'a', CharClass::Word},
      {'Z', CharClass::Word},     {'7', CharClass::Word},      {'_', CharClass::Word},     {'.', CharClass::Punct},
      {'<', CharClass::Punct},    {0x7F, CharClass::Punct},    {0xAA, CharClass::Word},    {0xB5, CharClass::Word},
      {0xC0, CharClass::Word},    {0xD7, CharClass::Punct},    {0xF7, CharClass::Punct},   {0xFF, CharClass::Word},
      {0xA9, CharClass::Punct},   {0x2014, CharClass::Punct},  {0x2030, CharClass::Punct}, {0x3002, CharClass::Punct},
      {0x3010, CharClass::Punct}, {0x65E5, CharClass::Word},   {0x0416, CharClass::Word},  {0x1680, CharClass::Space},
      {0x202F, CharClass::Space}, {0x1F600, CharClass::Punct}, {0x2764, CharClass::Punct}, {0x0301, CharClass::Word},
      {0x00B2, CharClass::Word},  {0x0663, CharClass::Word},   {0x00BF, CharClass::Punct}, {0xFF01, CharClass::Punct},
  };
  for (const auto& k : cases) EXPECT_EQ(ClassOf(k.cp), k.want) << std::hex << unsigned(k.cp);
}

TEST(DocumentTest, Words) {
  Document doc;
  doc.SetText("foo_1 bar,,  baz\r\nqu\xc3\xa9");
  EXPECT_EQ(doc.NextWordPos(0), 6);
  EXPECT_EQ(doc.NextWordPos(6), 9);  // the punctuation run is a word of its own
  EXPECT_EQ(doc.NextWordPos(9), 13);
  EXPECT_EQ(doc.NextWordPos(13), 16);  // stops at the line end
  EXPECT_EQ(doc.NextWordPos(16), 18);
  EXPECT_EQ(doc.PrevWordPos(18), 16);
  EXPECT_EQ(doc.PrevWordPos(16), 13);
  EXPECT_EQ(doc.PrevWordPos(13), 9);
  EXPECT_EQ(doc.PrevWordPos(8), 6);
  Pos s, e;
  doc.WordAt(19, &s, &e);
  EXPECT_EQ(s, 18);
  EXPECT_EQ(e, 22);  // é is a letter
  doc.WordAt(12, &s, &e);
  EXPECT_EQ(s, 11);
  EXPECT_EQ(e, 13);
  doc.WordAt(16, &s, &e);  // after the end of a line: the word before it
  EXPECT_EQ(s, 13);
  EXPECT_EQ(e, 16);
}

TEST(DocumentTest, CharacterOffsetsCountUtf16) {
  Document doc;
  doc.SetText("a\r\n\xc3\xa9\xf0\x9f\x98\x80z");
  EXPECT_EQ(doc.CharCount(), 7);  // a CR LF é (surrogate pair) z
  const std::vector<std::pair<Pos, Pos>> pairs = {{0, 0}, {1, 1}, {3, 3}, {5, 4}, {9, 6}, {10, 7}};
  for (auto [pos, index] : pairs) {
    EXPECT_EQ(doc.CharIndexOfPos(pos), index) << pos;
    EXPECT_EQ(doc.PosOfCharIndex(index), pos) << index;
  }
  doc.SetText("a\xff\r\n");
  EXPECT_EQ(doc.encoding(), Encoding::Latin1);
  EXPECT_EQ(doc.CharCount(), 4);
  EXPECT_EQ(doc.PosOfCharIndex(2), 2);
}

TEST(DocumentTest, UndoGroupsTypingByWord) {
  Document doc;
  doc.SetText("");
  doc.SetSavePoint();
  const std::string typed = "ab cd\nef";
  for (std::size_t i = 0; i < typed.size(); ++i) doc.Replace(Pos(i), 0, typed.substr(i, 1), EditKind::Typing);
  EXPECT_FALSE(doc.AtSavePoint());
  const std::vector<std::string> back = {"ab cd\n", "ab ", "", ""};
  Pos caret = -1;
  for (std::size_t i = 0; i + 1 < back.size(); ++i) {
    ASSERT_TRUE(doc.Undo(&caret));
    EXPECT_EQ(doc.Text(), back[i]);
    EXPECT_EQ(caret, Pos(back[i].size()));
  }
  EXPECT_TRUE(doc.AtSavePoint());
  EXPECT_FALSE(doc.Undo(&caret));
  ASSERT_TRUE(doc.Redo(&caret));
  EXPECT_EQ(doc.Text(), "ab ");
  EXPECT_EQ(caret, 3);
}

TEST(DocumentTest, SavePointComesBackOrIsLost) {
  Document doc;
  doc.Append("base");
  doc.FinishLoad();
  EXPECT_TRUE(doc.AtSavePoint());
  EXPECT_FALSE(doc.CanUndo());
  doc.Replace(4, 0, "1");
  doc.Replace(5, 0, "2");
  doc.SetSavePoint();
  Pos caret;
  doc.Undo(&caret);
  EXPECT_FALSE(doc.AtSavePoint());
  doc.Redo(&caret);
  EXPECT_TRUE(doc.AtSavePoint());
  doc.Undo(&caret);
  doc.Undo(&caret);
  doc.Replace(0, 0, "x");  // the save point was in the dropped redo branch
  EXPECT_FALSE(doc.AtSavePoint());
  doc.Undo(&caret);
  EXPECT_FALSE(doc.AtSavePoint());
  EXPECT_EQ(doc.Text(), "base");
}

// A whole-text set is one undo step at any size, set from a view or taken over as a string, with
// the typing before it kept; a large step is the replaced text's own storage, not a copy of it.
TEST(DocumentTest, AWholeTextOfAnySizeIsOneUndoStep) {
  const std::string large = std::string(9 << 20, 'x') + "\nend";  // past 8 MiB
  for (const bool take : {false, true}) {
    for (const bool small : {false, true}) {
      SCOPED_TRACE(std::string(take ? "taken" : "set") + (small ? ", a small whole step" : ""));
      Document doc;
      if (small) doc.SetWholeStepBytes(4);
      const std::string big = small ? std::string("whole new") : large;
      doc.Append("base");
      doc.FinishLoad();
      for (const char* t : {"t", "y", "p"}) doc.Replace(doc.Length(), 0, t, EditKind::Typing);
      const char* typed = doc.Text().data();
      std::string given = big;
      const char* givenBytes = given.data();
      if (take) {
        doc.TakeText(std::move(given));
        if (!small) {
          EXPECT_EQ(doc.Text().data(), givenBytes);  // taken over, not copied
        }
      } else {
        doc.SetText(given);
      }
      EXPECT_EQ(doc.Text(), big);
      EXPECT_TRUE(doc.CanUndo());
      EXPECT_FALSE(doc.AtSavePoint());
      doc.Replace(2, 0, "more", EditKind::Typing);
      Pos caret = -1;
      ASSERT_TRUE(doc.Undo(&caret));
      EXPECT_EQ(doc.Text(), big);
      ASSERT_TRUE(doc.Undo(&caret));
      EXPECT_EQ(doc.Text(), "basetyp");
      EXPECT_EQ(caret, 7);
      EXPECT_EQ(doc.Text().data(), typed);  // the old text's own storage came back
      EXPECT_EQ(doc.LineCount(), 1);
      ASSERT_TRUE(doc.Undo(&caret));
      EXPECT_EQ(doc.Text(), "base");
      EXPECT_TRUE(doc.AtSavePoint());
      EXPECT_FALSE(doc.Undo(&caret));
      ASSERT_TRUE(doc.Redo(&caret));
      ASSERT_TRUE(doc.Redo(&caret));
      EXPECT_EQ(doc.Text(), big);
      EXPECT_EQ(caret, Pos(big.size()));
      EXPECT_EQ(doc.LineCount(), small ? 1 : 2);
      ASSERT_TRUE(doc.Redo(&caret));
      EXPECT_EQ(doc.Text().substr(0, 8), big.substr(0, 2) + "more" + big.substr(2, 2));
      EXPECT_FALSE(doc.Redo(&caret));
      EXPECT_EQ(doc.TakeDroppedUndoSteps(), 0);
    }
  }
}

TEST(DocumentTest, ChangeListenerSeesEachChange) {
  Document doc;
  std::vector<DocumentChange> seen;
  test_support::ChangeReports reports(doc, [&](const DocumentChange& c) { seen.push_back(c); });
  doc.SetText("hello");
  doc.Replace(1, 2, "EYY");
  Pos caret;
  doc.Undo(&caret);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].removed, 0);
  EXPECT_EQ(seen[0].inserted, 5);
  EXPECT_EQ(seen[1].start, 1);
  EXPECT_EQ(seen[1].removed, 2);
  EXPECT_EQ(seen[1].inserted, 3);
  EXPECT_EQ(seen[2].start, 1);
  EXPECT_EQ(seen[2].removed, 3);
  EXPECT_EQ(seen[2].inserted, 2);
}

// A view that writes down the steps it is told (P, C, A), and cannot prepare while `refuse` is set.
// Notes each step it hears, P(repare), C(ommit), A(bandon) and H(eard the complete change), in
// its own steps and, after its name, in a log it may share with others.
struct Recorder : DocumentListener {
  Document& doc;
  std::string steps;
  bool refuse = false;
  bool throwWhenHeard = false;
  DocumentEdit last;
  char name = '?';
  std::string* log = nullptr;
  explicit Recorder(Document& d, char n = '?', std::string* shared = nullptr) : doc(d), name(n), log(shared) {
    d.AddListener(this);
  }
  ~Recorder() { doc.RemoveListener(this); }
  void Note(char step) {
    steps += step;
    if (log) *log += std::string(log->empty() ? "" : " ") + name + step;
  }
  void DocumentGone() noexcept override {}
  void PrepareEdit(const DocumentEdit& e) override {
    if (refuse) throw std::bad_alloc();
    Note('P');
    last = e;
  }
  void CommitEdit() noexcept override { Note('C'); }
  void AbandonEdit() noexcept override { Note('A'); }
  void Changed(const DocumentChange&) override {
    Note('H');
    if (throwWhenHeard) throw std::runtime_error("the listener's own failure");
  }
};

// Every listener hears each change in the order they were added: all prepare, all commit, and
// once the history holds the change all hear it complete, even when one of them fails there;
// that failure comes out of the change, which is made.
TEST(DocumentTest, EveryListenerHearsAChangeInTheOrderAdded) {
  Document doc;
  doc.SetText("abc");
  std::string log;
  Recorder a(doc, 'a', &log), b(doc, 'b', &log), c(doc, 'c', &log);
  b.throwWhenHeard = true;
  bool undoable = false;
  test_support::ChangeReports history(doc, [&](const DocumentChange&) { undoable = doc.CanUndo(); });
  EXPECT_THROW(doc.Replace(1, 1, "X"), std::runtime_error);
  EXPECT_EQ(log, "aP bP cP aC bC cC aH bH cH");
  EXPECT_TRUE(undoable);
  EXPECT_EQ(doc.Text(), "aXc");
  log.clear();
  b.throwWhenHeard = false;
  Pos caret = 0;
  EXPECT_TRUE(doc.Undo(&caret));
  EXPECT_EQ(log, "aP bP cP aC bC cC aH bH cH");
  EXPECT_EQ(doc.Text(), "abc");
}

// Each kind of change is prepared by every view before any takes it: one that cannot prepare
// stops the change, those before it drop theirs, those after it hear nothing, and the text, its
// history and the change listener are as if nothing was asked. Made again, every view prepares
// and commits what the document then holds.
TEST(DocumentTest, AViewThatCannotFollowAChangeStopsIt) {
  struct Case {
    const char* what;
    std::function<void(Document&)> change;
    bool rebuilt;
    Pos start, removed, inserted;
  } cases[] = {
      {"typing", [](Document& d) { d.Replace(3, 0, "x", EditKind::Typing); }, false, 3, 0, 1},
      {"a delete across lines", [](Document& d) { d.Replace(8, 10, ""); }, false, 8, 10, 0},
      {"an undo",
       [](Document& d) {
         Pos c;
         d.Undo(&c);
       },
       false, 0, 6, 0},
      {"a byte that is not UTF-8", [](Document& d) { d.Replace(2, 0, "\xFF"); }, true, 0, 0, 0},
      {"a load",
       [](Document& d) {
         d.Append("loaded\n");
         d.FinishLoad();
       },
       true, 0, 0, 0},
      {"Clear", [](Document& d) { d.Clear(); }, true, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Document doc;
    doc.SetText("hello world\nsecond line\r\nthird");
    doc.Replace(0, 0, "first ");
    Recorder a(doc), b(doc), z(doc);
    int reports = 0;
    test_support::ChangeReports heard(doc, [&](const DocumentChange&) { ++reports; });
    const std::string before(doc.Text());
    b.refuse = true;
    EXPECT_THROW(c.change(doc), std::bad_alloc);
    EXPECT_EQ(a.steps, "PA");
    EXPECT_EQ(b.steps, "");
    EXPECT_EQ(z.steps, "");
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(doc.Text(), before);
    EXPECT_TRUE(doc.CanUndo());
    EXPECT_FALSE(doc.CanRedo());

    a.steps.clear();
    b.refuse = false;
    c.change(doc);
    EXPECT_EQ(reports, 1);
    for (const Recorder* v : {&a, &b, &z}) {
      EXPECT_EQ(v->steps, "PCH");
      EXPECT_EQ(v->last.rebuilt, c.rebuilt);
      EXPECT_EQ(v->last.text, &doc.Buffer());
      EXPECT_EQ(v->last.lines, &doc.Lines());
      EXPECT_EQ(v->last.encoding, doc.encoding());
      if (!c.rebuilt) {
        EXPECT_EQ(v->last.start, c.start);
        EXPECT_EQ(v->last.removed, c.removed);
        EXPECT_EQ(v->last.inserted, c.inserted);
        EXPECT_NE(v->last.changed, nullptr);
      }
    }
  }
}

}  // namespace
}  // namespace nudax
