// The editor control as the commands see it: bytes in, bytes out.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Encoding.h"
#include "base/Pos.h"

namespace nudax {

// A text being loaded piece by piece into a new document; the editor shows it only once it is
// committed, so a load that fails half-way leaves the shown text as it was.
class TextLoad {
 public:
  virtual ~TextLoad() = default;
  virtual void Append(std::string_view piece) = 0;
  // Room for the next `n` bytes at the end of the text, to read them straight into (a load of
  // the editor's own copies nothing in between); Added(got) then appends the first `got` of them.
  // The room is valid until the next call.
  virtual char* Room(std::size_t n) {
    spare_.resize(n);
    return spare_.data();
  }
  virtual void Added(std::size_t got) { Append(std::string_view(spare_.data(), got)); }
  // Makes the loaded text the editor's text, as LoadText does.
  virtual void Commit() = 0;

 private:
  std::string spare_;
};

// The editor control. Every position is a byte offset; the caret, the selection's ends and an
// insertion stand only at character boundaries (text/buffer/CharMoves.h), so a position given inside a
// character or between the CR and the LF of a line end is moved to the nearest boundary first.
class Editor {
 public:
  virtual ~Editor() = default;

  // The whole text without a copy; valid until the next change of the text.
  virtual std::string_view Text() const = 0;
  // Replaces the whole text; the caret goes to 0 with nothing selected.
  virtual void SetText(std::string_view text) = 0;
  // The same for a text built for the editor, which it may take over instead of copying: when
  // this throws, `text` is as it was; else it holds nothing of use.
  virtual void TakeText(std::string&& text) { SetText(text); }
  // Starts loading a text of about `size` bytes as a new document, without a copy of it in
  // between: no undo history is recorded for it, and the history starts empty.
  virtual std::unique_ptr<TextLoad> NewLoad(Pos size) = 0;
  // Loads a whole text as a new document.
  void LoadText(std::string_view text) {
    auto load = NewLoad(static_cast<Pos>(text.size()));
    load->Append(text);
    load->Commit();
  }
  // Empties the editor as a new document: its undo history starts anew, so no undo brings back
  // the text it held before.
  void LoadEmpty() { LoadText({}); }
  virtual Pos Length() const = 0;
  // A copy of the bytes [start, start + length), clamped to the text; unlike Text(), it leaves the
  // text's storage as it is.
  virtual std::string Substr(Pos start, Pos length) const {
    const std::string_view t = Text();
    start = std::clamp<Pos>(start, 0, static_cast<Pos>(t.size()));
    return std::string(t.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(std::max<Pos>(0, length))));
  }

  virtual Pos SelStart() const = 0;
  // Moves the caret there; the selection becomes empty.
  virtual void SetSelStart(Pos pos) = 0;
  // The end of the character at pos, where the Right key moves a caret at pos.
  virtual Pos NextCharPos(Pos pos) const = 0;
  virtual Pos SelLength() const = 0;
  // Selects that many bytes from SelStart.
  virtual void SetSelLength(Pos length) = 0;
  virtual std::string SelText() const = 0;
  // Replaces the selection; the caret ends after the inserted text.
  virtual void SetSelText(std::string_view text) = 0;
  // Inserts at pos without touching the rest of the text; caret and selection as the control moves them.
  virtual void Insert(Pos pos, std::string_view text) = 0;

  // The first byte of the first line in view (a line as shown, so wrapping does not matter).
  virtual Pos FirstVisiblePos() const = 0;
  // Scrolls so that the shown line that holds pos is the first in view, as far as the text allows.
  virtual void ScrollToShow(Pos firstVisible) = 0;

  virtual void SetFocus() = 0;
  // The control's own select-all key (Ctrl+A).
  virtual void SendSelectAllKey() = 0;
  virtual void Refresh() = 0;
  virtual void SetUnderline(bool on) = 0;
  // How the shown text is decoded: as UTF-8, or byte for byte as Latin-1.
  virtual Encoding encoding() const = 0;
  // The text as it stands has been saved: undo or redo coming back to it leaves it unchanged.
  virtual void SetSavePoint() = 0;

  // ---- where the reader is. The lines end at CR LF, a lone LF or a lone CR; these defaults
  // count them in Text(), an editor with a line index of its own answers at once.
  virtual Pos LineCount() const;
  virtual Pos LineStart(Pos line) const;  // line from 0; past the last line, the text's length
  virtual Pos LineOfPos(Pos pos) const;
  // Whether the character at pos is on a row in view; and the row of pos scrolled to the middle
  // of the view, as far as the text allows.
  virtual bool InView(Pos pos) const = 0;
  virtual void ShowInMiddle(Pos pos) = 0;
  // Marks the matches in view in a soft colour until the next edit, the next search or Escape.
  // The finder is given the bytes around the rows in view and the offset of their first byte, and
  // appends the matches' [start, end) there; nullptr removes the marks.
  using MatchFinder = std::function<void(std::string_view bytes, Pos offset, std::vector<std::pair<Pos, Pos>>* out)>;
  virtual void MarkMatches(MatchFinder finder) = 0;
  virtual void SetLineNumbers(bool on) = 0;
  // Colours the markup and marks the links of the rows in view, by the styler the control was
  // given; off, the text is drawn plain.
  virtual void SetStyled(bool on) = 0;
};

inline Pos Editor::LineCount() const { return LineOfPos(Length()) + 1; }

inline Pos Editor::LineOfPos(Pos pos) const {
  const std::string_view t = Text();
  Pos line = 0;
  for (Pos i = 0; i < pos && i < static_cast<Pos>(t.size()); ++i) {
    if (t[i] == '\n' || (t[i] == '\r' && (i + 1 >= static_cast<Pos>(t.size()) || t[i + 1] != '\n'))) ++line;
  }
  return line;
}

inline Pos Editor::LineStart(Pos line) const {
  const std::string_view t = Text();
  if (line <= 0) return 0;
  Pos seen = 0;
  for (Pos i = 0; i < static_cast<Pos>(t.size()); ++i) {
    if (t[i] == '\n' || (t[i] == '\r' && (i + 1 >= static_cast<Pos>(t.size()) || t[i + 1] != '\n'))) {
      if (++seen == line) return i + 1;
    }
  }
  return static_cast<Pos>(t.size());
}

}  // namespace nudax
