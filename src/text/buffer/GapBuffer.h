// The bytes of a text in one allocation with a gap at the last edit, so that edits near each other
// move few bytes, and the whole text can still be handed out as one contiguous view.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "text/buffer/TextTypes.h"

namespace nudax {

// A read-only view of the bytes on both sides of the gap: byte p is at lo[p] before the gap and at
// hi[p] after it (hi is offset by the gap's length). Valid until the buffer changes.
struct ByteView {
  const unsigned char* lo = nullptr;
  Pos loLen = 0;
  const unsigned char* hi = nullptr;
  Pos length = 0;
  unsigned char operator[](Pos p) const { return p < loLen ? lo[p] : hi[p]; }
};

class GapBuffer {
 public:
  GapBuffer() = default;
  GapBuffer(const GapBuffer&) = delete;
  GapBuffer& operator=(const GapBuffer&) = delete;

  Pos Length() const { return capacity_ - gapLen_; }
  unsigned char At(Pos p) const { return static_cast<unsigned char>(p < gapStart_ ? data_[p] : data_[p + gapLen_]); }
  ByteView View() const;

  // The whole text as one view: the gap moves to the end first.
  std::string_view Text();

  std::string Substr(Pos start, Pos length) const;
  void CopyOut(Pos start, Pos length, char* out) const;

  // Replaces the whole text with one copy of it.
  void Assign(std::string_view text);
  // Replaces the whole text by taking over the string's storage, without a copy: the gap is the
  // room the string has beyond its bytes (up to a few KB of it).
  void Adopt(std::string&& text) noexcept;
  // The text as a string, taking the buffer's storage where it came from Adopt; the buffer is
  // left empty. For handing back a string whose take-over could not complete.
  std::string Release();
  // Adds at the end: amortised O(1) a byte, since the gap stays at the end.
  void Append(std::string_view text);
  void Reserve(Pos size);
  // Room for n bytes at the end, to be filled in place; Appended(got) then adds the first got
  // (at most n) of them to the text.
  char* AppendRoom(Pos n);
  void Appended(Pos got) {
    gapStart_ += got;
    gapLen_ -= got;
  }
  void Replace(Pos start, Pos length, std::string_view text);
  void Clear();

  Pos Capacity() const { return capacity_; }
  // Whether bytes at p lie in this buffer's memory (a view of its own text, which an edit moves).
  bool Holds(const char* p) const { return data_ && p >= data_ && p < data_ + capacity_; }

 private:
  void MoveGap(Pos to);
  void EnsureGap(Pos needed);  // the gap holds at least `needed` bytes

  void Own(std::unique_ptr<char[]> fresh, Pos capacity) noexcept;

  // The storage: an allocation of the buffer's own, or a string taken over; data_ is its start.
  std::unique_ptr<char[]> owned_;
  std::string adopted_;
  char* data_ = nullptr;
  Pos capacity_ = 0;
  Pos gapStart_ = 0;
  Pos gapLen_ = 0;
};

}  // namespace nudax
