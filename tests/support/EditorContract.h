// What every Editor does, as one table: the command tests' fake editor and the real control are
// both held to it, so a command tested against the fake behaves the same in the window.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "text/view/Editor.h"

namespace nudax::test_support {

// A table of editor rules: each row gives a text, an action on the Editor interface and what must
// hold afterwards. The rows name no implementation and get the editor as an argument, so one table
// serves several. Positions and lengths count bytes, while carets and selection ends must stand
// between whole characters. Fixed rows come first, then rows built from a short list of places
// inside characters.
struct ContractCase {
  std::string name;
  std::string text;                         // loaded first
  std::function<std::string(Editor&)> act;  // returns what it observed, "" when nothing
  std::string observed;                     // what act must observe
  std::string after;                        // the text after act
  Pos selStart = 0, selLength = 0;          // the selection after act
};

inline std::string Yes(bool b) { return b ? "y" : "n"; }

inline std::vector<ContractCase> EditorContract() {
  const std::string e = "\xC3\xA9";              // é, two bytes
  const std::string bom = "\xEF\xBB\xBF";        // a byte order mark, one character
  const std::string emoji = "\xF0\x9F\x98\x80";  // four bytes
  const std::string combined = "e\xCC\x81";      // e and a combining acute: one character
  std::string lines;
  for (int i = 0; i < 500; ++i) lines += "line " + std::to_string(i) + "\n";
  std::vector<ContractCase> cases = {
      {"an insertion at the caret leaves the caret before it", "abc",
       [](Editor& ed) {
         ed.SetSelStart(1);
         ed.Insert(1, "XY");
         return "";
       },
       "", "aXYbc", 1, 0},
      {"an insertion before the caret moves it with its text", "abc",
       [](Editor& ed) {
         ed.SetSelStart(2);
         ed.Insert(0, "XY");
         return "";
       },
       "", "XYabc", 4, 0},
      {"an insertion inside the selection widens it", "abcd",
       [](Editor& ed) {
         ed.SetSelStart(1);
         ed.SetSelLength(2);
         // The selection runs from 1 to 3; only its end lies beyond 2, so the end moves to 5 and
         // the length becomes 4.
         ed.Insert(2, "XY");
         return "";
       },
       "", "abXYcd", 1, 4},
      {"an insertion after the selection leaves it", "abcd",
       [](Editor& ed) {
         ed.SetSelStart(1);
         ed.SetSelLength(1);
         ed.Insert(3, "Z");
         return "";
       },
       "", "abcZd", 1, 1},
      {"the caret is kept inside the text", "abc",
       [](Editor& ed) {
         ed.SetSelStart(-5);
         const std::string low = std::to_string(ed.SelStart());
         ed.SetSelStart(99);
         return low;
       },
       "0", "abc", 3, 0},
      {"the selection is kept inside the text", "abc",
       [](Editor& ed) {
         ed.SetSelStart(1);
         ed.SetSelLength(-2);
         const std::string none = std::to_string(ed.SelLength());
         // Adding this to the start would overflow, so the length has to be cut to the 2 bytes
         // left before the sum is made.
         ed.SetSelLength(std::numeric_limits<Pos>::max());
         const std::string most = std::to_string(ed.SelLength());
         ed.SetSelLength(99);
         return none + " " + most;
       },
       "0 2", "abc", 1, 2},
      {"a selection's end inside a character goes to the nearer boundary", "a" + e + "b",
       [](Editor& ed) {
         ed.SetSelStart(0);
         // Byte 2 is the middle of the two-byte é, as near to 1 as to 3; the earlier one wins and
         // only the a is selected.
         ed.SetSelLength(2);
         return ed.SelText();
       },
       "a", "a" + e + "b", 0, 1},
      {"an insertion inside a character goes to the nearer boundary", e + e,
       [](Editor& ed) {
         ed.Insert(3, "x");
         return "";
       },
       "", e + "x" + e, 0, 0},
      {"the selection is replaced and the caret stands after the new text", "abcd",
       [](Editor& ed) {
         ed.SetSelStart(1);
         ed.SetSelLength(2);
         ed.SetSelText("XYZ");
         return "";
       },
       "", "aXYZd", 4, 0},
      {"a new text starts with the caret at its start", "abc",
       [](Editor& ed) {
         ed.SetSelStart(2);
         ed.SetText("hello");
         return "";
       },
       "", "hello", 0, 0},
      {"the next character's end steps over whole characters", bom + "a\r\n" + emoji + combined,
       [](Editor& ed) {
         std::string s;
         // CR LF is one step (4 to 6), as are the four bytes of the emoji (6 to 10) and the letter
         // with its accent (10 to 13).
         for (Pos p = 0; p < ed.Length(); p = ed.NextCharPos(p)) s += std::to_string(ed.NextCharPos(p)) + " ";
         return s;
       },
       "3 4 6 10 13 ", bom + "a\r\n" + emoji + combined, 0, 0},
      {"lines end at CR LF, LF and a lone CR", "a\r\nb\nc\rd",
       [](Editor& ed) {
         return std::to_string(ed.LineCount()) + " " + std::to_string(ed.LineStart(2)) + " " +
                std::to_string(ed.LineOfPos(6));
       },
       "4 5 2", "a\r\nb\nc\rd", 0, 0},
      {"a place far below the view is out of it until shown in the middle", lines,
       [](Editor& ed) {
         const Pos far = ed.LineStart(400);
         std::string s = Yes(ed.InView(0)) + Yes(ed.InView(far));
         ed.ShowInMiddle(far);
         s += Yes(ed.InView(far)) + Yes(ed.InView(0));
         s += Yes(ed.FirstVisiblePos() > ed.LineStart(300) && ed.FirstVisiblePos() < far);
         return s;
       },
       "ynyny", lines, 0, 0},
      {"a scroll shows the line that holds the place first", lines,
       [](Editor& ed) {
         const Pos at = ed.LineStart(100) + 2;
         ed.ScrollToShow(at);
         const Pos first = ed.FirstVisiblePos();
         // Either the line's start or the place itself may be reported as first; the fake reports
         // the place.
         return Yes(first >= ed.LineStart(100) && first <= at) + Yes(ed.InView(ed.LineStart(101))) +
                Yes(ed.InView(ed.LineStart(99)));
       },
       "yyn", lines, 0, 0},
  };
  // A place given inside a character or a line end goes to the nearer boundary, the earlier one
  // when both are as near.
  struct Place {
    std::string text;
    // Byte 2 of the byte order mark is nearer to 3 than to 0, while byte 2 of the emoji is as far
    // from 0 as from 4 and goes to 0.
    Pos given, want;
  } places[] = {
      {e, 1, 0},           {bom + "hello", 1, 0}, {bom + "hello", 2, 3},  {emoji + "a", 1, 0},    {emoji + "a", 2, 0},
      {emoji + "a", 3, 4}, {"a\r\nb", 2, 1},      {combined + "x", 1, 0}, {combined + "x", 2, 3},
  };
  for (const Place& p : places) {
    cases.push_back({"the caret at " + std::to_string(p.given) + " of " + std::to_string(p.text.size()) +
                         " bytes goes to a boundary",
                     p.text,
                     [given = p.given](Editor& ed) {
                       // given is copied into the action, since places is gone by the time a
                       // caller runs it.
                       ed.SetSelStart(given);
                       return "";
                     },
                     "", p.text, p.want, 0});
  }
  return cases;
}

}  // namespace nudax::test_support
