// How many cells of the fixed-pitch grid a character (text/buffer/Characters.h) takes, measured
// with utf8proc.
#pragma once

#include <cstdint>
#include <optional>

#include "text/buffer/Characters.h"
#include "text/buffer/TextTypes.h"

namespace nudax {

constexpr int kTabCells = 8;

// A TAB at cell `cell` reaches the next multiple of kTabCells.
inline int TabCells(int cell) { return kTabCells - cell % kTabCells; }

// The cells of one character (not a TAB), fed its code points in order: 2 when one of them is
// East Asian wide or fullwidth, the character has emoji presentation (an emoji base with VS16,
// a keycap, a ZWJ sequence of emoji, a pair of regional indicators) or it is a syllable of an
// Indic script (from Devanagari to Sinhala, whose glyphs are that wide), otherwise 1; a control
// character, NUL, a format character or a lone mark is 1 cell, drawn as a visible symbol.
class ClusterWidth {
 public:
  explicit ClusterWidth(char32_t first);
  void Add(char32_t next);
  int Cells() const { return cells_; }
  bool Emoji() const { return emoji_; }  // drawn with the colour emoji font

 private:
  char32_t prev_;
  int count_ = 1;
  int cells_ = 1;
  bool emoji_ = false;
  bool pictographic_ = false;  // the first code point is an emoji (Extended_Pictographic)
  bool keycapBase_ = false;    // the first code point is # * or a digit
  bool regional_ = false;      // the first code point is a regional indicator
  bool syllable_ = false;      // the first code point is a letter of an Indic script
};

// Whether a character of one code point has no ink of its own and is shown as a visible symbol:
// a control character, NUL, a zero-width format character or separator.
bool DrawnAsSymbol(char32_t cp);

// The end of the character of a UTF-8 text that starts at p (a character boundary), not past
// `end`. `cells` receives its cells; `emoji` (optional) whether it is drawn as an emoji; `points`
// (optional, room for kMaxClusterPoints) its code points, and `count` how many.
template <typename Bytes>
inline std::int64_t ClusterEnd(const Bytes& v, std::int64_t p, std::int64_t end, int* cells, bool* emoji = nullptr,
                               char32_t* points = nullptr, int* count = nullptr) {
  struct Measure {
    char32_t* points = nullptr;
    int n = 0;
    int cells = 1;
    bool emoji = false;
    std::optional<ClusterWidth> width;
    void Ascii(unsigned char b, bool crlf) {
      if (points) {
        points[0] = b;
        if (crlf) points[1] = '\n';
      }
      n = crlf ? 2 : 1;
    }
    void First(char32_t cp) {
      width.emplace(cp);
      if (points) points[0] = cp;
      n = 1;
    }
    void Next(char32_t cp) {
      width->Add(cp);
      if (points) points[n] = cp;
      ++n;
    }
  } m;
  m.points = points;
  const std::int64_t q = ClusterEndWith(v, p, end, m);
  if (m.width) {
    m.cells = m.width->Cells();
    m.emoji = m.width->Emoji();
  }
  if (cells) *cells = m.cells;
  if (emoji) *emoji = m.emoji;
  if (count) *count = m.n;
  return q;
}

}  // namespace nudax
