// The order of right-to-left text: Unicode's bidirectional algorithm (UAX #9) from GNU FriBidi,
// through its C interface alone. A paragraph's levels (rules P2-P3 for its direction, X1-I2), then
// the visual order of each line of it (L1-L2). Mirroring (L4) and shaping are the drawing's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nudax {

enum class BaseDirection { Auto, Ltr, Rtl };

// The levels of a paragraph's code points, in `levels`; `dir` Auto takes the direction from the
// first strong character (left-to-right where there is none). True for a right-to-left paragraph.
// When FriBidi runs out of memory every level is the paragraph's own, so the text shows in its
// stored order rather than not at all.
bool ParagraphLevels(const char32_t* points, std::size_t n, BaseDirection dir, std::vector<std::uint8_t>* levels);

// The direction of the first strong character among the code points (P2, isolates skipped):
// Ltr, Rtl, or Auto where there is none.
BaseDirection FirstStrong(const char32_t* points, std::size_t n);

// A line of a paragraph as units (a character of several code points is one unit): unit i has the
// bidi class of its code point firsts[i] and the level levels[i] from ParagraphLevels, which L1
// changes for the line's trailing spaces. `visual` receives the units' indexes from left to right.
void LineOrder(const char32_t* firsts, std::uint8_t* levels, std::size_t n, bool rtl, std::vector<int>* visual);

// Whether a character is left out of the order as the algorithm removes it (X9: the embedding
// and override controls, boundary neutrals), for comparing orders with Unicode's own.
bool RemovedByX9(char32_t cp);

// Whether a code point at or above U+0590 asks for the ordered, shaped path of a row: a strong
// right-to-left character, an Arabic number, a direction control, a character that joins its
// neighbours, or a mark that a script places (Indic, Thai, Hebrew points). Plain text never gets
// here: callers look only at code points from U+0590 on.
bool AsksForOrder(char32_t cp);
inline bool MayAskForOrder(char32_t cp) { return cp >= 0x0590; }

}  // namespace nudax
