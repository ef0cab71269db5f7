// The column a reader sees: characters counted as the caret moves over them, and remembered along
// a line so that a long line costs only what the caret passed.
#include "text/layout/Columns.h"

#include <gtest/gtest.h>

#include <string>

#include "text/buffer/Document.h"

namespace nudax {
namespace {

// The count by the caret moves themselves, one step at a time.
Pos Stepped(const Document& d, Pos from, Pos to) {
  Pos n = 0;
  for (Pos p = from; p < to; p = d.NextCharPos(p)) ++n;
  return n;
}

struct Case {
  const char* name;
  std::string text;
};

TEST(Columns, CountingAgreesWithTheCaretMovesAtEveryBoundary) {
  const std::string wide = "\xE4\xB8\xAD";                       // U+4E2D, two cells
  const std::string emoji = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";  // thumbs up with a skin tone
  const std::string mark = "e\xCC\x81";                          // e with a combining acute
  const Case cases[] = {
      {"ascii", "hello world, a plain line of more than eight bytes"},
      {"tab", "a\tb\t\tc"},
      {"wide", "ab" + wide + "cd" + wide},
      {"emoji", "x" + emoji + "y" + emoji + emoji},
      {"mark after a long ascii run", "abcdefghijklmnop" + mark + "qrstuvwxyz"},
      {"lines", "one\r\ntwo\nthree\rfour"},
      {"latin1", "caf\xE9 na\xEFve\r\n\xFF\xFE"},
  };
  for (const Case& c : cases) {
    Document d;
    d.SetText(c.text);
    for (Pos from = 0; from < d.Length(); from = d.NextCharPos(from))
      for (Pos to = from; to <= d.Length(); to = to == d.Length() ? to + 1 : d.NextCharPos(to))
        ASSERT_EQ(d.CharsBetween(from, to), Stepped(d, from, to)) << c.name << " " << from << ".." << to;
  }
}

TEST(Columns, ATabAWideCharacterAndAnEmojiSequenceAreOneColumnEach) {
  Document d;
  // A TAB, a wide character, a heart with its emoji presentation selector, a thumb with its skin
  // tone and a flag.
  d.SetText(
      "\t\xE4\xB8\xAD\xE2\x9D\xA4\xEF\xB8\x8F\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
      "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAAz");
  ColumnCounter columns;
  EXPECT_EQ(columns.Column(d, d.Length() - 1), 5);
  EXPECT_EQ(columns.Column(d, d.Length()), 6);
}

TEST(Columns, TheRememberedPointFollowsTypingAndForgetsEditsBeforeIt) {
  Document d;
  d.SetText("first line\n" + std::string(100000, 'a'));
  ColumnCounter columns;
  const Pos start = d.LineStart(1);
  EXPECT_EQ(columns.Column(d, d.Length()), 100000);
  // Typing at the end: a mark joins the character before it, which the counter must not miss.
  const std::string steps[] = {"b", "\xCC\x81", "c", "\xF0\x9F\x91\x8D", "\xF0\x9F\x8F\xBD"};
  for (const std::string& s : steps) {
    const Pos at = d.Length();
    d.Replace(at, 0, s);
    columns.Changed(at);
    ASSERT_EQ(columns.Column(d, d.Length()), Stepped(d, start, d.Length())) << s;
  }
  // An edit before the remembered point, in this line and in the line before.
  d.Replace(start + 10, 3, "");
  columns.Changed(start + 10);
  EXPECT_EQ(columns.Column(d, d.Length()), Stepped(d, start, d.Length()));
  d.Replace(0, 0, "x\n");
  columns.Changed(0);
  EXPECT_EQ(columns.Column(d, d.Length()), Stepped(d, d.LineStart(2), d.Length()));
  // Backwards and into another line.
  EXPECT_EQ(columns.Column(d, d.LineStart(2) + 5), 5);
  EXPECT_EQ(columns.Column(d, 1), 1);
  EXPECT_EQ(columns.Column(d, d.LineStart(1) + 3), 3);
}

TEST(Columns, TheLineEndKindsAreToldApart) {
  struct LineEndCase {
    const char* text;
    bool crLf, lf, cr;
  } cases[] = {
      {"one line", false, false, false}, {"a\r\nb\r\n", true, false, false}, {"a\nb\n", false, true, false},
      {"a\rb\r", false, false, true},    {"a\r\nb\nc\rd", true, true, true}, {"a\r", false, false, true},
  };
  for (const LineEndCase& c : cases) {
    Document d;
    d.SetText(c.text);
    EXPECT_EQ(d.HasCrLf(), c.crLf) << c.text;
    EXPECT_EQ(d.HasLoneLf(), c.lf) << c.text;
    EXPECT_EQ(d.HasLoneCr(), c.cr) << c.text;
  }
  // Kept by edits: a CR that gains its LF, and loses it again.
  Document d;
  d.SetText("a\rb");
  d.Replace(2, 0, "\n");
  EXPECT_FALSE(d.HasLoneCr());
  EXPECT_TRUE(d.HasCrLf());
  d.Replace(2, 1, "");
  EXPECT_TRUE(d.HasLoneCr());
  EXPECT_FALSE(d.HasCrLf());
}

}  // namespace
}  // namespace nudax
