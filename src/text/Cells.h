// How many cells of the fixed-pitch grid a character takes.
#pragma once

namespace nudax::text {

constexpr int kTabCells = 8;

// 0 for a combining mark or another zero-width character, 2 for an East Asian wide or fullwidth
// character, 1 for every other one (control characters and NUL included: they are drawn as a
// visible symbol). A TAB's width depends on its cell; see TabCells.
int CharCells(char32_t cp);

// A TAB at cell `cell` reaches the next multiple of kTabCells.
inline int TabCells(int cell) { return kTabCells - cell % kTabCells; }

// The ranges behind CharCells, sorted and disjoint, for tests.
struct CodeRange {
  char32_t first;
  char32_t last;
};
struct CellTables {
  const CodeRange* zero;
  int zeroCount;
  const CodeRange* wide;
  int wideCount;
};
CellTables CellRanges();

}  // namespace nudax::text
