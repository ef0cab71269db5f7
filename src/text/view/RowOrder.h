// One row's characters in the order they are drawn: a row of plain left-to-right text is drawn as
// stored, on the cell grid; a row with right-to-left text, or with text whose script joins or
// places marks, is ordered by Unicode's bidirectional algorithm (text/layout/BidiOrder.h) with its line's
// direction and levels, then per row (L1-L2, after the line is broken). The cells stay the wrap's:
// a character keeps its width, only its place along the row changes.
#pragma once

#include <cstdint>
#include <vector>

#include "text/layout/BidiOrder.h"
#include "text/view/TextView.h"

namespace nudax {

// Whether a row's characters ask for the ordered path (a row of a right-to-left line takes it in
// any case). Costs a look at each byte; code points are decoded only from U+0590 on.
bool RowAsksForOrder(const TextView& view, const Row& row);

// The direction of a line, from its first strong character (P2-P3); a line whose first strong
// character lies further than kDirectionScan bytes from its start, or that has none, is left to
// right.
constexpr Pos kDirectionScan = 64 * 1024;
bool LineIsRtl(const Document& doc, Pos line);

struct RowOrder {
  bool rtl = false;                  // the row's line runs right to left
  std::vector<Cell> chars;           // in stored order
  std::vector<std::uint8_t> levels;  // each character's embedding level: odd is right to left
  std::vector<int> visual;           // the characters' indexes from left to right
  std::vector<int> left;             // the cell each character starts at, from the row's left end
  int cells = 0;                     // the row's width in cells
};

// The levels come from the line's text around the row: all of a line up to kWholeLine bytes, else
// kContext bytes either side of the row, so that a row in a line of many MB costs what it shows.
constexpr Pos kWholeLine = 16 * 1024;
constexpr Pos kContext = 2 * 1024;
void OrderRow(const TextView& view, const Row& row, bool rtl, RowOrder* out);
// The bytes [*from, *to) of the row's line that its order is found from.
void OrderContext(const Document& doc, const Row& row, Pos* from, Pos* to);

}  // namespace nudax
