// Caret moves over characters and words. A character is what Cells.h says: an extended grapheme
// cluster of a UTF-8 text, a byte of a Latin-1 text, CR LF in both; letters, digits, '_' and
// non-ASCII letters form words, a run of punctuation is a word of its own, and spaces separate
// them. A character's class is its first code point's.
#pragma once

#include "text/buffer/GapBuffer.h"
#include "text/buffer/TextTypes.h"

namespace nudax {

struct TextRef {
  ByteView bytes;
  Encoding encoding;
  Pos Length() const { return bytes.length; }
};

// The end of the character that holds pos, the start of the one before pos, and the start of the
// one that holds pos.
Pos NextCharPos(const TextRef& t, Pos pos);
Pos PrevCharPos(const TextRef& t, Pos pos);
Pos CharBoundaryAtOrBefore(const TextRef& t, Pos pos);
// The character boundary nearest to pos (the earlier one when both are as near), so that a place
// given in bytes never splits a character or a CR LF.
Pos NearestCharBoundary(const TextRef& t, Pos pos);
Pos NextWordPos(const TextRef& t, Pos pos);
Pos PrevWordPos(const TextRef& t, Pos pos);
void WordAt(const TextRef& t, Pos pos, Pos* start, Pos* end);

// What a character is to the word moves: runs of Word or of Punct characters are words, Space
// separates them, a line end stands alone.
enum class CharClass { Space, LineEnd, Word, Punct };
CharClass ClassOf(char32_t cp);

// The characters in [from, to), both character boundaries, by the document's own character moves;
// runs of plain ASCII are counted a machine word at a time.
Pos CountChars(const TextRef& t, Pos from, Pos to);
// The same, or -1 once more than `maxSteps` characters outside those runs were stepped over: a
// count that would cost more than the caller can wait for.
Pos CountCharsAtMost(const TextRef& t, Pos from, Pos to, Pos maxSteps);

}  // namespace nudax
