// Whether a whole text is valid UTF-8, kept current by each edit without a pass over the text:
// a count of the bytes that belong to no well-formed sequence, rechecked around each edit.
#pragma once

#include <string_view>

#include "text/buffer/GapBuffer.h"

namespace nudax {

class Utf8Validity {
 public:
  void Build(const GapBuffer& text);
  // After the bytes [start, start + removed.size()) were replaced by `inserted` bytes: the count
  // of bad bytes the edit leaves, changing nothing (it may throw), and the count put in place.
  Pos BadAfter(const GapBuffer& text, Pos start, std::string_view removed, Pos inserted) const;
  void SetBadBytes(Pos bad) noexcept { bad_ = bad; }
  void Update(const GapBuffer& text, Pos start, std::string_view removed, Pos inserted) {
    bad_ = BadAfter(text, start, removed, inserted);
  }
  bool Valid() const { return bad_ == 0; }
  Pos BadBytes() const { return bad_; }

 private:
  Pos bad_ = 0;
};

// The bytes of [from, to) of `bytes` that belong to no well-formed UTF-8 sequence; whether a byte
// does depends only on the three bytes on either side of it.
Pos CountBadUtf8(std::string_view bytes, Pos from, Pos to);

}  // namespace nudax
