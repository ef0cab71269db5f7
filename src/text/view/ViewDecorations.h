// What a view shows over its characters: the styles a styler finds for the rows in view (markup in
// colour, links with what they lead to) and the marked matches of a search. Each is found once for
// a place of the view, from the bytes in view and a little around them, never the whole text; the
// painter draws them, and a click, the pointer, a tooltip and the accessibility interface ask
// them here, styled or not, since a click follows a link either way.
#pragma once

#include <utility>
#include <vector>

#include "text/view/Editor.h"
#include "text/view/TextStyles.h"
#include "text/view/TextView.h"

namespace nudax {

class ViewDecorations {
 public:
  // ---- the styles, by the styler the control is given (nullptr: none), drawn while styled. Kept
  // until ForgetStyles (an edit, new answers about the links) or until the view shows other bytes.
  void SetStyler(TextStyler* styler);
  void SetStyled(bool on) { styled_ = on; }
  bool Styled() const { return styled_ && styler_; }
  TextStyler* Styler() const { return styler_; }
  void ForgetStyles() { stylesFrom_ = -1; }
  // The styles found for the rows in view before an edit, handed over and forgotten; empty when
  // none were known.
  TextStyles TakeStyles();
  // The styles of the rows in view, found now when they are not known.
  const TextStyles& StylesInView(const TextView& view);
  // The styles of the bytes [from, to) anywhere in the text: those of the rows in view when they
  // hold them, else found for those bytes and the styler's look back and ahead. *shownFrom and
  // *shownTo receive the bytes the styles are complete for.
  void StylesAround(const TextView& view, Pos from, Pos to, TextStyles* out, Pos* shownFrom, Pos* shownTo);

  // ---- the matches of a search, marked around the rows in view until the finder is taken away
  void SetMatchFinder(Editor::MatchFinder finder);
  bool HasMatchMarks() const { return static_cast<bool>(matchFinder_); }
  // The matches [start, end) around the rows in view, in text order, found once for each top row.
  const std::vector<std::pair<Pos, Pos>>& MarksInView(const TextView& view);

 private:
  void StyleWindow(const TextView& view, Pos from, Pos to, TextStyles* out) const;

  TextStyler* styler_ = nullptr;
  bool styled_ = false;
  TextStyles styles_;                    // of the rows in view
  Pos stylesFrom_ = -1, stylesTo_ = -1;  // the bytes of the rows they were found for; -1: not found

  Editor::MatchFinder matchFinder_;
  std::vector<std::pair<Pos, Pos>> marks_;  // the matches around the rows in view
  Pos marksTop_ = -1;                       // the top row they were found for; -1: not found yet
};

}  // namespace nudax
