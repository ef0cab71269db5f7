// The text of the editor control and what is computed from the text alone, with no toolkit: the
// bytes, the lines, characters and caret moves, undo and character offsets. How the text wraps is
// each view's own (text/view/TextView.h keeps the rows for its width), told of every change through
// text/buffer/DocumentListener.h. The widget in text/qt/ shows one Document through a view; tests drive a
// Document directly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "text/buffer/TextTypes.h"

namespace nudax {

class DocumentListener;
class GapBuffer;
class LineIndex;

// Every change (an edit, a whole-text set, a load, Clear, undo and redo) either completes or,
// when memory runs out, throws std::bad_alloc (or std::length_error) and leaves the text, its
// lines, encoding, offsets, undo history and every attached view's layout exactly as they were.
// Each change reaches the listeners in the order text/buffer/DocumentListener.h states.
class Document {
 public:
  Document();
  ~Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // ---- the bytes
  // The whole text, contiguous, without a copy; valid until the next change.
  std::string_view Text();
  Pos Length() const;
  std::string Substr(Pos start, Pos length) const;
  unsigned char ByteAt(Pos pos) const;
  Encoding encoding() const;  // kept current by every edit

  // Replaces the whole text, as one undo step at any size. From WholeStepBytes() on (the old text or
  // the new) the step is the old text's own storage, moved into the history without a copy, and
  // undo and redo swap it with the text.
  void SetText(std::string_view text);
  // The same, taking over the string's storage instead of copying it from WholeStepBytes() on.
  // When it throws, `text` is as it was; else it holds nothing of use.
  void TakeText(std::string&& text);
  static constexpr Pos kWholeStepBytes = Pos(1) << 20;
  // Tests and fuzzing lower it, to reach whole-text steps with small texts.
  void SetWholeStepBytes(Pos bytes);
  Pos WholeStepBytes() const;
  // Loading a new text piece by piece: the pieces gather aside (Reserve first when the size is
  // known) and FinishLoad puts them in place of the text, with an empty history whose save point
  // is the text as loaded. A FinishLoad that fails drops what was gathered.
  void Reserve(Pos size);
  void Append(std::string_view piece);
  // Or in place: room for the next n bytes of the load, of which LoadAdded(got) appends the first got.
  char* LoadRoom(Pos n);
  void LoadAdded(Pos got);
  void FinishLoad();
  void Clear();  // empty text, empty history

  // Replaces the bytes [start, start + length) by `text`: the one edit path of typing, commands
  // and accessibility. Records undo.
  void Replace(Pos start, Pos length, std::string_view text, EditKind kind = EditKind::Command);

  // ---- undo. Each returns false when there is nothing to undo or redo; `caret` receives where the
  // caret goes (after the restored text). A step is made as one change, reported once: from the
  // first byte any of its edits touched to the last.
  bool Undo(Pos* caret);
  bool Redo(Pos* caret);
  bool CanUndo() const;
  bool CanRedo() const;
  // Ends the current typing group, so the next typed character starts a new step (a pause, a caret
  // move, a click).
  void CloseUndoGroup();
  // The save point: the text as last loaded or saved. AtSavePoint() is true again when undo or redo
  // comes back to it.
  void SetSavePoint();
  bool AtSavePoint() const;
  // When an edit, a whole-text set, an undo or a redo runs out of memory, the history lets go of
  // its oldest large steps (never the text, never the step being undone or redone) and the change
  // is tried again. The number of steps let go since the last call, for the status line.
  Pos TakeDroppedUndoSteps();

  // ---- lines: CR LF, a lone LF and a lone CR each end a line; a text has LineCount() >= 1.
  Pos LineCount() const;
  Pos LineStart(Pos line) const;
  Pos LineEnd(Pos line) const;  // before the line's end bytes
  Pos LineOfPos(Pos pos) const;
  bool HasCrLf() const;    // the text holds at least one CR LF
  bool HasLoneLf() const;  // the text holds at least one LF not preceded by CR
  bool HasLoneCr() const;  // the text holds at least one CR not followed by LF

  // ---- characters: an extended grapheme cluster of Unicode (text/layout/Cells.h) in a UTF-8 text, a
  // byte in a Latin-1 text, and a CR LF pair in both, count as one character.
  Pos NextCharPos(Pos pos) const;                    // Length() at the end
  Pos PrevCharPos(Pos pos) const;                    // 0 at the start
  Pos CharBoundaryAtOrBefore(Pos pos) const;         // pos moved back to the start of its character
  Pos NearestCharBoundary(Pos pos) const;            // pos clamped to the text, then to the nearer boundary
  Pos NextWordPos(Pos pos) const;                    // Ctrl+Right: the start of the next word
  Pos PrevWordPos(Pos pos) const;                    // Ctrl+Left: the start of this or the previous word
  void WordAt(Pos pos, Pos* start, Pos* end) const;  // the word (or run of spaces) a double click selects
  // The characters in [from, to) as NextCharPos steps over them; both must be character boundaries.
  Pos CharsBetween(Pos from, Pos to) const;

  // ---- character offsets, for the accessibility interface (O(log n) by blocks)
  Pos CharCount() const;
  Pos CharIndexOfPos(Pos pos) const;
  Pos PosOfCharIndex(Pos index) const;

  // Bytes of memory held by the line index and the character offsets (not the text, not the undo
  // history, not a view's layout), for the benchmark.
  std::size_t IndexMemoryBytes() const;

  // ---- for the views, which compute their rows from the bytes and the lines: the bytes and the
  // line index as they stand (each may be another object after a change), and the listeners that
  // follow every change (text/buffer/DocumentListener.h). A listener is removed before it goes
  // away, and is told when the document goes first; adding it twice adds it once. Adding one of
  // the first kListenerRoom cannot fail (a view and the widget that shows it); adding more may
  // throw std::bad_alloc.
  const GapBuffer& Buffer() const;
  const LineIndex& Lines() const;
  static constexpr std::size_t kListenerRoom = 4;
  void AddListener(DocumentListener* listener);
  void RemoveListener(DocumentListener* listener) noexcept;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace nudax
