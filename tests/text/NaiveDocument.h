// The model the document is tested against: one std::string, every structure recomputed in full
// after each change, each rule written the plainest way.
#pragma once

#include <utf8proc.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Utf8.h"
#include "text/buffer/CharMoves.h"
#include "text/buffer/Document.h"
#include "text/buffer/DocumentListener.h"
#include "text/layout/Cells.h"

namespace nudax {

// Keeps its state in Impl, where the text is the source and line starts, encoding, characters and
// rows are derived from it. Each change of the text runs Rebuild and then Notify, so a listener
// that asks back gets answers for the new text. Positions are byte offsets.
class NaiveDocument {
 public:
  NaiveDocument();
  ~NaiveDocument();

  std::string_view Text();
  Pos Length() const;
  std::string Substr(Pos start, Pos length) const;
  unsigned char ByteAt(Pos pos) const;
  Encoding encoding() const;
  void SetText(std::string_view text);
  // The string is copied, not moved from, and the change can be undone like any SetText.
  void TakeText(std::string&& text) { SetText(text); }
  void Reserve(Pos size);
  void Append(std::string_view piece);
  void FinishLoad();
  void Clear();
  void Replace(Pos start, Pos length, std::string_view text, EditKind kind = EditKind::Command);
  bool Undo(Pos* caret);
  bool Redo(Pos* caret);
  bool CanUndo() const;
  bool CanRedo() const;
  void CloseUndoGroup();
  void SetSavePoint();
  bool AtSavePoint() const;
  Pos LineCount() const;
  Pos LineStart(Pos line) const;
  Pos LineEnd(Pos line) const;
  Pos LineOfPos(Pos pos) const;
  bool HasCrLf() const;
  bool HasLoneLf() const;
  Pos NextCharPos(Pos pos) const;
  Pos PrevCharPos(Pos pos) const;
  Pos CharBoundaryAtOrBefore(Pos pos) const;
  Pos NextWordPos(Pos pos) const;
  Pos PrevWordPos(Pos pos) const;
  void WordAt(Pos pos, Pos* start, Pos* end) const;
  Pos CharCount() const;
  Pos CharIndexOfPos(Pos pos) const;
  Pos PosOfCharIndex(Pos index) const;
  void SetWidth(int cells);
  int Width() const;
  Pos RowCount() const;
  Row RowAt(Pos row) const;
  Pos RowOfPos(Pos pos, bool atEnd = false) const;
  std::vector<Cell> Cells(const Row& row) const;
  int CellOfPos(const Row& row, Pos pos) const;
  Pos PosOfCell(const Row& row, int cell) const;
  using Change = DocumentChange;
  void SetChangeListener(std::function<void(const Change&)> listener);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// ---- the definitions, in the header so that every test can use the model

namespace naive {

inline bool IsLineEndByte(unsigned char b) { return b == '\r' || b == '\n'; }

}  // namespace naive

// The character classes are the control's own (ClassOf, whose examples are tested on their own);
// the model checks the moves built on them.

using naive::IsLineEndByte;

struct NaiveDocument::Impl {
  std::string text;
  // Ascending and never empty: an empty text has one line, starting at 0.
  std::vector<Pos> lineStarts{0};
  Encoding enc = Encoding::Utf8;
  int width = 80;
  std::vector<Row> rows;
  // The characters of the whole text in order, segmented from its start by utf8proc's break
  // rules alone; the widths are the control's own (ClusterWidth, tested on its own cases).
  struct Char {
    Pos start;
    // One past the last byte, so the characters adjoin and their ends ascend, which CharIndexAt's
    // search relies on.
    Pos end;
    int cells;  // a TAB's depend on its cell
    bool emoji;
    std::vector<char32_t> points;
  };
  std::vector<Char> chars;
  std::function<void(const Change&)> listener;
  std::string loading;  // a load's pieces, shown when it finishes

  struct Edit {
    // Counted in the text as it stood just before this edit, not before the whole step; this is
    // why undo has to go backwards.
    Pos start;
    std::string removed;
    std::string inserted;
  };
  struct Step {
    // In the order they were made, and at least one. Typing that merges adds its edits here, so
    // one Undo takes them all back.
    std::vector<Edit> edits;
  };
  std::vector<Step> steps;
  // Also the index of the step Redo would apply; steps from here on are undone ones.
  std::size_t done = 0;          // steps applied
  std::ptrdiff_t savePoint = 0;  // steps applied at the save point, -1 when it cannot come back
  bool groupOpen = false;

  // Even an empty text needs its one row, which RowAt and RowOfPos count on.
  Impl() { Rebuild(); }

  const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(text.data()); }
  Pos Len() const { return Pos(text.size()); }

  // The code point at pos and its length in bytes.
  char32_t Decode(Pos pos, int* len) const {
    const unsigned char b = Bytes()[pos];
    if (enc == Encoding::Latin1 || b < 0x80) {
      *len = 1;
      return b;
    }
    *len = Utf8SequenceLength(Bytes() + pos, std::size_t(Len() - pos));
    // A length of 1 for bytes that cannot be read keeps the loops that step by it moving.
    if (*len == 0) {
      *len = 1;
      return b;
    }
    return DecodeUtf8(Bytes() + pos, *len);
  }

  // Needs enc to be settled first. In Latin-1 each byte is a character one cell wide, but CR LF is
  // one character of two bytes. In UTF-8 a character grows by code points until utf8proc allows a
  // break: 'e' followed by U+0301 becomes one character of 3 bytes and 2 points.
  void Segment() {
    chars.clear();
    for (Pos p = 0; p < Len();) {
      Char c{p, p + 1, 1, false, {Bytes()[p]}};
      if (enc == Encoding::Latin1) {
        if (text[p] == '\r' && p + 1 < Len() && text[p + 1] == '\n') c.end = p + 2;
      } else {
        int len;
        c.points[0] = Decode(p, &len);
        c.end = p + len;
        // Carried from pair to pair within one character, as the rules for flags and joined emoji
        // look further back than the last code point.
        utf8proc_int32_t state = 0;
        // The cap cuts an endless run of combining marks into several characters; the next one
        // starts where this one stopped, with a fresh state.
        while (c.end < Len() && int(c.points.size()) < kMaxClusterPoints) {
          const char32_t next = Decode(c.end, &len);
          if (utf8proc_grapheme_break_stateful(utf8proc_int32_t(c.points.back()), utf8proc_int32_t(next), &state))
            break;
          c.points.push_back(next);
          c.end += len;
        }
        ClusterWidth w(c.points[0]);
        for (std::size_t i = 1; i < c.points.size(); ++i) w.Add(c.points[i]);
        c.cells = w.Cells();
        c.emoji = w.Emoji();
      }
      p = c.end;
      chars.push_back(std::move(c));
    }
  }

  // The first character that ends after pos.
  std::size_t CharIndexAt(Pos pos) const {
    // Equals chars.size() when pos is at or past the end of the text, so callers either rule that
    // out first or check the index.
    return std::size_t(
        std::upper_bound(chars.begin(), chars.end(), pos, [](Pos p, const Char& c) { return p < c.end; }) -
        chars.begin());
  }

  // The order matters: Segment reads enc, and Rewrap reads both the line starts and the
  // characters. A line starts after LF, or after a CR that no LF follows: "a\r\nb\rc" gives 0, 3
  // and 5. A text ending in a line end has an empty last line.
  void Rebuild() {
    lineStarts.assign(1, 0);
    for (Pos i = 0; i < Len(); ++i) {
      if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= Len() || text[i + 1] != '\n'))) lineStarts.push_back(i + 1);
    }
    // Decided for the whole text: one invalid byte makes every byte a Latin-1 character, also
    // those that would read as UTF-8.
    enc = IsValidUtf8(text) ? Encoding::Utf8 : Encoding::Latin1;
    Segment();
    Rewrap();
  }

  Pos LineEndOf(Pos line) const {
    Pos e = line + 1 < Pos(lineStarts.size()) ? lineStarts[line + 1] : Len();
    if (e > lineStarts[line] && text[e - 1] == '\n') --e;
    if (e > lineStarts[line] && text[e - 1] == '\r') --e;
    return e;
  }

  void Rewrap() {
    rows.clear();
    for (Pos line = 0; line < Pos(lineStarts.size()); ++line) WrapLine(lineStarts[line], LineEndOf(line), line);
  }

  // Adds the rows of the line from ls to le, at least one, each starting where the one before
  // ended. At width 5 "ab cdef" fills 5 cells up to 'd'; 'e' does not fit, so the row ends at 3,
  // where the word began, and "cdef" goes on in the next row with 5 - 3 = 2 cells already taken.
  void WrapLine(Pos ls, Pos le, Pos line) {
    Pos rowStart = ls;
    int cell = 0;
    Pos brk = -1;
    int cellAtBrk = 0;
    bool prevSpace = false;
    auto emit = [&](Pos end) { rows.push_back({rowStart, end, line, false}); };
    for (std::size_t i = CharIndexAt(ls); i < chars.size() && chars[i].start < le; ++i) {
      const Char& ch = chars[i];
      const Pos p = ch.start;
      const char32_t cp = ch.points[0];
      const bool space = cp == ' ' || cp == '\t';
      const int w = cp == '\t' ? TabCells(cell) : ch.cells;
      // Spaces and TABs never start a new row; they hang past the width, and the next word is the
      // one to move.
      if (space) {
        cell += w;
        prevSpace = true;
        continue;
      }
      if (prevSpace) {
        brk = p;
        cellAtBrk = cell;
        prevSpace = false;
      }
      if (cell + w > width && cell > 0) {
        if (brk > rowStart) {
          emit(brk);
          rowStart = brk;
          // Exact only because a moved part holds no TAB, whose width would change with its cell.
          cell -= cellAtBrk;
        }
        // Reached when the row has no word start to break at, or the moved part still leaves no
        // room: the word is split before this character. Asking for cell > 0 keeps a character
        // wider than the whole row in a row of its own, with no empty row before it.
        if (cell + w > width && cell > 0) {
          emit(p);
          rowStart = p;
          cell = 0;
        }
        brk = -1;
      }
      cell += w;
    }
    rows.push_back({rowStart, le, line, true});
  }

  // Called last in each change, since the listener may ask for lines and rows at once.
  void Notify(Pos start, Pos removed, Pos inserted) {
    if (listener) listener({start, removed, inserted});
  }

  // The raw edit with no undo record.
  void Apply(Pos start, Pos length, std::string_view t) {
    text.replace(std::size_t(start), std::size_t(length), t);
    Rebuild();
    Notify(start, length, Pos(t.size()));
  }

  // An undo or redo: its edits one by one, reported as one change from the first byte any of
  // them touched to the last (the bytes after each edit's removed ones stay).
  struct Made {
    Pos start;
    const std::string& removed;
    const std::string& inserted;
  };
  // Undoing "a" typed at 0 and "b" at 1 before "xyz": the first edit leaves 3 bytes untouched at
  // the end and lo at 1, the second takes lo to 0. Reported are start 0, 5 - 3 - 0 = 2 bytes
  // removed and 3 - 3 - 0 = 0 inserted.
  void ApplyStep(const std::vector<Made>& edits) {
    const Pos before = Len();
    Pos lo = before, tail = before;
    for (const Made& e : edits) {
      lo = std::min(lo, e.start);
      tail = std::min(tail, Len() - e.start - Pos(e.removed.size()));
      text.replace(std::size_t(e.start), e.removed.size(), e.inserted);
    }
    Rebuild();
    Notify(lo, before - tail - lo, Len() - tail - lo);
  }

  void DropRedo() {
    // A save point among the dropped steps can no longer be reached, and a later step with the
    // same number must not pass for it.
    if (savePoint > std::ptrdiff_t(done)) savePoint = -1;
    steps.resize(done);
  }

  void ResetHistory(bool atSavePoint) {
    steps.clear();
    done = 0;
    savePoint = atSavePoint ? 0 : -1;
    groupOpen = false;
  }
};

inline NaiveDocument::NaiveDocument() : impl_(std::make_unique<Impl>()) {}
inline NaiveDocument::~NaiveDocument() = default;

inline std::string_view NaiveDocument::Text() { return impl_->text; }
inline Pos NaiveDocument::Length() const { return impl_->Len(); }

inline std::string NaiveDocument::Substr(Pos start, Pos length) const {
  start = std::clamp<Pos>(start, 0, Length());
  length = std::clamp<Pos>(length, 0, Length() - start);
  return impl_->text.substr(std::size_t(start), std::size_t(length));
}

inline unsigned char NaiveDocument::ByteAt(Pos pos) const {
  return pos >= 0 && pos < Length() ? impl_->Bytes()[pos] : 0;
}

inline Encoding NaiveDocument::encoding() const { return impl_->enc; }

inline void NaiveDocument::SetText(std::string_view text) {
  Impl& d = *impl_;
  // One undo step at any size.
  Replace(0, d.Len(), text, EditKind::Command);
}

inline void NaiveDocument::Reserve(Pos size) { impl_->loading.reserve(std::size_t(size)); }
inline void NaiveDocument::Append(std::string_view piece) { impl_->loading.append(piece); }

inline void NaiveDocument::FinishLoad() {
  Impl& d = *impl_;
  const Pos oldLen = d.Len();
  d.text = std::move(d.loading);
  // A moved-from string has no promised contents, and the next load must start from nothing.
  d.loading.clear();
  d.Rebuild();
  d.ResetHistory(true);
  d.Notify(0, oldLen, d.Len());
}

inline void NaiveDocument::Clear() {
  Impl& d = *impl_;
  const Pos oldLen = d.Len();
  d.text.clear();
  // Pieces appended but not yet finished are dropped too, else they would turn up in the next
  // load.
  d.loading.clear();
  d.Rebuild();
  d.ResetHistory(true);
  d.Notify(0, oldLen, 0);
}

// Clamps start before length, whose limit depends on it. An edit that changes nothing returns
// early: it records no step, keeps the redo steps and leaves the typing group open.
inline void NaiveDocument::Replace(Pos start, Pos length, std::string_view text, EditKind kind) {
  Impl& d = *impl_;
  start = std::clamp<Pos>(start, 0, d.Len());
  length = std::clamp<Pos>(length, 0, d.Len() - start);
  if (length == 0 && text.empty()) return;
  Impl::Edit edit{start, d.text.substr(std::size_t(start), std::size_t(length)), std::string(text)};

  bool merge = false;
  // Merging changes the newest step, so nothing may be undone at that moment.
  if (kind == EditKind::Typing && d.groupOpen && d.done > 0 && d.done == d.steps.size()) {
    const Impl::Edit& last = d.steps.back().edits.back();
    const Pos caret = last.start + Pos(last.inserted.size());
    // The first case is typing on at the caret or deleting after it, the second deleting
    // backwards: with "ab" typed at 0 the caret is 2, and removing 1 byte at 1 adjoins it.
    const bool adjoins = start == caret || start + length == caret;
    // A word ends the group at the first character typed after the spaces that follow it.
    bool wordAfterSpace = false;
    if (!text.empty() && !last.inserted.empty()) {
      // After "one " the 't' of "two" opens a new step, so the first undo leaves "one ".
      const char prev = last.inserted.back();
      const char next = text.front();
      wordAfterSpace = (prev == ' ' || prev == '\t') && next != ' ' && next != '\t';
    }
    merge = adjoins && !wordAfterSpace;
  }
  d.DropRedo();
  if (merge) {
    d.steps.back().edits.push_back(std::move(edit));
  } else {
    d.steps.push_back({{std::move(edit)}});
    ++d.done;
  }
  // A line end may still join the step before it, but nothing typed later joins the line end.
  d.groupOpen = kind == EditKind::Typing && text.find_first_of("\r\n") == std::string_view::npos;
  d.Apply(start, length, text);
}

// Goes through the step's edits from the last to the first, as each start holds only in the text
// its edit found. The caret lands after what the last one put back. When nothing is left to undo,
// *caret stays as it was, yet the typing group is closed.
inline bool NaiveDocument::Undo(Pos* caret) {
  Impl& d = *impl_;
  d.groupOpen = false;
  if (d.done == 0) return false;
  const Impl::Step& step = d.steps[--d.done];
  Pos at = 0;
  std::vector<Impl::Made> made;
  for (auto it = step.edits.rbegin(); it != step.edits.rend(); ++it) {
    made.push_back({it->start, it->inserted, it->removed});
    at = it->start + Pos(it->removed.size());
  }
  d.ApplyStep(made);
  if (caret) *caret = at;
  return true;
}

inline bool NaiveDocument::Redo(Pos* caret) {
  Impl& d = *impl_;
  d.groupOpen = false;
  if (d.done >= d.steps.size()) return false;
  // Counted up before the edits are applied, so a listener told of the redo already finds CanUndo
  // and CanRedo right.
  const Impl::Step& step = d.steps[d.done++];
  Pos at = 0;
  std::vector<Impl::Made> made;
  for (const Impl::Edit& e : step.edits) {
    made.push_back({e.start, e.removed, e.inserted});
    at = e.start + Pos(e.inserted.size());
  }
  d.ApplyStep(made);
  if (caret) *caret = at;
  return true;
}

inline bool NaiveDocument::CanUndo() const { return impl_->done > 0; }
inline bool NaiveDocument::CanRedo() const { return impl_->done < impl_->steps.size(); }
inline void NaiveDocument::CloseUndoGroup() { impl_->groupOpen = false; }

inline void NaiveDocument::SetSavePoint() {
  impl_->savePoint = std::ptrdiff_t(impl_->done);
  // Otherwise typing on would merge into the saved step without changing done, and AtSavePoint
  // would still say true.
  impl_->groupOpen = false;
}

inline bool NaiveDocument::AtSavePoint() const { return impl_->savePoint == std::ptrdiff_t(impl_->done); }

inline Pos NaiveDocument::LineCount() const { return Pos(impl_->lineStarts.size()); }

inline Pos NaiveDocument::LineStart(Pos line) const {
  line = std::clamp<Pos>(line, 0, LineCount() - 1);
  return impl_->lineStarts[line];
}

inline Pos NaiveDocument::LineEnd(Pos line) const {
  return impl_->LineEndOf(std::clamp<Pos>(line, 0, LineCount() - 1));
}

inline Pos NaiveDocument::LineOfPos(Pos pos) const {
  const auto& s = impl_->lineStarts;
  return Pos(std::upper_bound(s.begin(), s.end(), pos) - s.begin()) - 1;
}

inline bool NaiveDocument::HasCrLf() const { return impl_->text.find("\r\n") != std::string::npos; }

inline bool NaiveDocument::HasLoneLf() const {
  const std::string& t = impl_->text;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] == '\n' && (i == 0 || t[i - 1] != '\r')) return true;
  return false;
}

// From inside a character it goes to that character's end, so the result is a boundary wherever
// pos was.
inline Pos NaiveDocument::NextCharPos(Pos pos) const {
  const Impl& d = *impl_;
  if (pos >= d.Len()) return d.Len();
  if (pos < 0) return 0;
  return d.chars[d.CharIndexAt(pos)].end;
}

inline Pos NaiveDocument::PrevCharPos(Pos pos) const {
  const Impl& d = *impl_;
  if (pos <= 0) return 0;
  if (pos > d.Len()) return d.Len();
  // Asks for the byte before pos: for a character from 2 to 5, both 5 and 4 lead back to 2.
  return d.chars[d.CharIndexAt(pos - 1)].start;
}

inline Pos NaiveDocument::CharBoundaryAtOrBefore(Pos pos) const {
  const Impl& d = *impl_;
  if (pos <= 0) return 0;
  if (pos >= d.Len()) return d.Len();
  return d.chars[d.CharIndexAt(pos)].start;
}

namespace naive {

// The class of the character starting at pos (a character as NextCharPos steps).
inline CharClass ClassAt(const NaiveDocument& doc, Pos pos) {
  // The first code point alone decides; marks that follow it in the same character do not change
  // the class.
  const unsigned char b = doc.ByteAt(pos);
  if (b == '\r' || b == '\n') return CharClass::LineEnd;
  if (doc.encoding() == Encoding::Latin1 || b < 0x80) return ClassOf(b);
  unsigned char buf[4];
  int n = 0;
  for (; n < 4 && pos + n < doc.Length(); ++n) buf[n] = doc.ByteAt(pos + n);
  const int len = Utf8SequenceLength(buf, std::size_t(n));
  return len ? ClassOf(DecodeUtf8(buf, len)) : CharClass::Punct;
}

}  // namespace naive

using naive::ClassAt;

// Skips the run of one class and then the spaces after it: in "ab\n  cd" it goes from 0 to 2,
// where the line end stops it, and from 2 over the line end and the indent to 5.
inline Pos NaiveDocument::NextWordPos(Pos pos) const {
  const Pos len = Length();
  pos = CharBoundaryAtOrBefore(std::clamp<Pos>(pos, 0, len));
  if (pos >= len) return len;
  const CharClass c = ClassAt(*this, pos);
  if (c == CharClass::LineEnd) {
    pos = NextCharPos(pos);
  } else if (c != CharClass::Space) {
    while (pos < len && ClassAt(*this, pos) == c) pos = NextCharPos(pos);
  }
  while (pos < len && ClassAt(*this, pos) == CharClass::Space) pos = NextCharPos(pos);
  return pos;
}

inline Pos NaiveDocument::PrevWordPos(Pos pos) const {
  pos = CharBoundaryAtOrBefore(std::clamp<Pos>(pos, 0, Length()));
  const Pos from = pos;
  while (pos > 0 && ClassAt(*this, PrevCharPos(pos)) == CharClass::Space) pos = PrevCharPos(pos);
  if (pos == 0) return 0;
  const CharClass c = ClassAt(*this, PrevCharPos(pos));
  // In "ab\n  cd" position 5 leads to 3, the line's start, as spaces were skipped; only from 3
  // itself is the line end crossed, to 2.
  if (c == CharClass::LineEnd) return pos == from ? PrevCharPos(pos) : pos;
  while (pos > 0 && ClassAt(*this, PrevCharPos(pos)) == c) pos = PrevCharPos(pos);
  return pos;
}

// The word is a run of one class, so between words it is the spaces. At the end of "ab cd" it is 3
// to 5; on an empty line both results are pos.
inline void NaiveDocument::WordAt(Pos pos, Pos* start, Pos* end) const {
  const Pos len = Length();
  pos = CharBoundaryAtOrBefore(std::clamp<Pos>(pos, 0, len));
  Pos at = pos;
  if (at >= len || ClassAt(*this, at) == CharClass::LineEnd) {
    // After the end of a line: the word before it.
    if (at > 0 && ClassAt(*this, PrevCharPos(at)) != CharClass::LineEnd) {
      at = PrevCharPos(at);
    } else {
      *start = *end = pos;
      return;
    }
  }
  const CharClass c = ClassAt(*this, at);
  Pos s = at;
  while (s > 0 && ClassAt(*this, PrevCharPos(s)) == c) s = PrevCharPos(s);
  Pos e = at;
  while (e < len && ClassAt(*this, e) == c) e = NextCharPos(e);
  *start = s;
  *end = e;
}

inline Pos NaiveDocument::CharCount() const { return CharIndexOfPos(Length()); }

// Counts UTF-16 units, not the characters NextCharPos steps over: CR LF counts 2, and so does
// U+1F600. A pos inside a sequence counts only the code points that end at or before it.
inline Pos NaiveDocument::CharIndexOfPos(Pos pos) const {
  const Impl& d = *impl_;
  pos = std::clamp<Pos>(pos, 0, d.Len());
  if (d.enc == Encoding::Latin1) return pos;
  Pos units = 0;
  Pos p = 0;
  while (p < d.Len()) {
    int len;
    const char32_t cp = d.Decode(p, &len);
    if (p + len > pos) break;
    units += Utf16Units(cp);
    p += len;
  }
  return units;
}

// An index between the two units of a pair gives the start of its code point: for 'a' and U+1F600
// index 2 gives 1, and index 3 gives 5.
inline Pos NaiveDocument::PosOfCharIndex(Pos index) const {
  const Impl& d = *impl_;
  if (index <= 0) return 0;
  if (d.enc == Encoding::Latin1) return std::min(index, d.Len());
  Pos units = 0;
  Pos p = 0;
  while (p < d.Len()) {
    int len;
    const char32_t cp = d.Decode(p, &len);
    if (units + Utf16Units(cp) > index) return p;
    units += Utf16Units(cp);
    p += len;
  }
  return d.Len();
}

inline void NaiveDocument::SetWidth(int cells) {
  cells = std::max(1, cells);
  if (cells == impl_->width) return;
  impl_->width = cells;
  // Lines and characters do not depend on the width, so the rows alone are made anew; the listener
  // is not told.
  impl_->Rewrap();
}

inline int NaiveDocument::Width() const { return impl_->width; }
inline Pos NaiveDocument::RowCount() const { return Pos(impl_->rows.size()); }

inline Row NaiveDocument::RowAt(Pos row) const {
  return impl_->rows[std::size_t(std::clamp<Pos>(row, 0, RowCount() - 1))];
}

// Where a line is wrapped, one position ends a row and starts the next. With rows 0 to 3 and 3 to
// 7, position 3 is in the second, or in the first when atEnd is set. Rows of different lines are
// never confused so, as the line is compared too.
inline Pos NaiveDocument::RowOfPos(Pos pos, bool atEnd) const {
  const auto& rows = impl_->rows;
  auto it = std::upper_bound(rows.begin(), rows.end(), pos, [](Pos p, const Row& r) { return p < r.start; });
  Pos idx = std::max<Pos>(0, Pos(it - rows.begin()) - 1);
  if (atEnd && idx > 0 && rows[idx].start == pos && rows[idx - 1].line == rows[idx].line) --idx;
  return idx;
}

inline std::vector<Cell> NaiveDocument::Cells(const Row& row) const {
  const Impl& d = *impl_;
  std::vector<Cell> out;
  int cell = 0;
  for (std::size_t i = d.CharIndexAt(row.start); i < d.chars.size() && d.chars[i].start < row.end; ++i) {
    const Impl::Char& ch = d.chars[i];
    Cell c;
    c.pos = ch.start;
    c.bytes = int(ch.end - ch.start);
    c.cell = cell;
    c.codePoint = ch.points[0];
    c.count = int(ch.points.size());
    std::copy(ch.points.begin(), ch.points.end(), c.points);
    c.emoji = ch.emoji;
    // A TAB's width is worked out from its cell in the row, as WrapLine does, so both agree on
    // where the text after it stands.
    c.cells = c.codePoint == '\t' ? TabCells(cell) : ch.cells;
    out.push_back(c);
    cell += c.cells;
  }
  return out;
}

// A pos inside a character gives the cell where that character starts; the row's end gives the
// cell after its last character, 0 in an empty row.
inline int NaiveDocument::CellOfPos(const Row& row, Pos pos) const {
  int result = 0;
  for (const Cell& c : Cells(row)) {
    if (c.pos + c.bytes > pos) return c.cell;
    result = c.cell + c.cells;
  }
  return result;
}

// Goes to the nearer side of a character: for a TAB over cells 0 to 7 the limit is (8 + 1) / 2 =
// 4, so cells 0 to 3 give its start and 4 to 7 the position after it. Cells past the row give its
// end.
inline Pos NaiveDocument::PosOfCell(const Row& row, int cell) const {
  for (const Cell& c : Cells(row))
    if (cell < c.cell + (c.cells + 1) / 2) return c.pos;
  return row.end;
}

// There is one listener: a new one replaces the old, and an empty function stops the reports.
inline void NaiveDocument::SetChangeListener(std::function<void(const Change&)> listener) {
  impl_->listener = std::move(listener);
}

}  // namespace nudax
