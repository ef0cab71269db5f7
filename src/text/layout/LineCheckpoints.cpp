// A long line's checkpoints after an edit inside it.
#include "text/layout/LineCheckpoints.h"

#include <algorithm>
#include <cstring>

#include "text/layout/RowEnd.h"

namespace nudax {

bool AllPlain(const ByteView& v, Pos a, Pos b) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
  auto run = [](const unsigned char* p, Pos n) {
    Pos i = 0;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      // Some byte below 0x21, or above 0x7E (adding 1 carries it into the high bit).
      const bool below = ((w - kOnes * 0x21) & ~w & kHigh) != 0;
      const bool above = (((w + kOnes) | w) & kHigh) != 0;
      if (below || above) return false;
    }
    for (; i < n; ++i)
      if (p[i] < 0x21 || p[i] > 0x7E) return false;
    return true;
  };
  if (a < v.loLen && !run(v.lo + a, std::min(b, v.loLen) - a)) return false;
  if (b > v.loLen) {
    const Pos from = std::max(a, v.loLen);
    if (!run(v.hi + from, b - from)) return false;
  }
  return true;
}

namespace {

using Stretch = LineCheckpoints::Stretch;

// Rewraps a line after an edit inside it, as xi rewraps its breaks: from the checkpoint before
// the edit, row by row, until a row starts where an old row started past the edit; from there the
// old checkpoints hold, moved by the edit's bytes and rows. Past the edit, an old stretch of plain
// bytes wraps into rows of exactly the width, so it is crossed in one step. Offsets are from the
// line's start.
class Rewrap {
 public:
  Rewrap(LineCheckpoints& old, const ByteView& text, Pos lineStart, Pos lineEnd, const LineEdit& edit,
         const WrapRule& rule)
      : old_(old), text_(text), start_(lineStart), length_(lineEnd - lineStart), edit_(edit), rule_(rule) {}

  LineCheckpoints Run() {
    StartBeforeTheEdit();
    while (true) {
      if (at_ >= edit_.NewEnd()) {
        const Crossing crossing = CrossPlainStretches();
        if (crossing == kMet) break;
        if (crossing == kCrossed) continue;
      }
      if (!NextRow()) break;  // the line's end
      if (MeetsAnOldCheckpoint()) break;
      if (row_ - fresh_.cpRow.back() >= rule_.checkpointRows && at_ - fresh_.cpPos.back() >= rule_.checkpointBytes)
        AddCheckpoint(row_, at_, chars_);
    }
    return Finish();
  }

 private:
  enum Crossing { kRowByRow, kCrossed, kMet };

  Pos Delta() const { return edit_.Delta(); }
  Pos OldLength() const { return length_ - Delta(); }
  Pos OldStretchEnd(std::size_t i) const { return i + 1 < old_.cpPos.size() ? old_.cpPos[i + 1] : OldLength(); }

  // The decisions of a row look at most into the row two after it, so the checkpoint before the
  // one before the edit starts on a break the edit did not move: the checkpoints up to it stay.
  void StartBeforeTheEdit() {
    const auto& pos = old_.cpPos;
    std::size_t j = std::size_t(std::lower_bound(pos.begin(), pos.end(), edit_.at) - pos.begin());
    j = j >= 2 ? j - 2 : 0;
    fresh_.cpRow.assign(old_.cpRow.begin(), old_.cpRow.begin() + Pos(j) + 1);
    fresh_.cpPos.assign(pos.begin(), pos.begin() + Pos(j) + 1);
    fresh_.cpChars.assign(old_.cpChars.begin(), old_.cpChars.begin() + Pos(j) + 1);
    fresh_.plain.assign(old_.plain.begin(), old_.plain.begin() + Pos(j));
    nextOld_ = std::size_t(std::lower_bound(pos.begin(), pos.end(), edit_.OldEnd()) - pos.begin());
    row_ = old_.cpRow[j];
    at_ = pos[j];
    chars_ = old_.cpChars[j];
  }

  // The row that starts at at_; false when it is the line's last.
  bool NextRow() {
    Pos rowChars = 0;
    at_ = WrapRowEnd(text_, start_ + at_, start_ + length_, rule_.width, rule_.encoding, &rowChars) - start_;
    ++row_;
    chars_ += rowChars;
    return at_ < length_;
  }

  // Whether the row at at_, past the edit, starts where an old checkpoint's row did.
  bool MeetsAnOldCheckpoint() {
    if (at_ < edit_.NewEnd()) return false;
    const auto& pos = old_.cpPos;
    while (nextOld_ < pos.size() && pos[nextOld_] + Delta() < at_) ++nextOld_;
    if (nextOld_ >= pos.size() || pos[nextOld_] + Delta() != at_) return false;
    Meet(nextOld_, row_ - old_.cpRow[nextOld_], chars_ - old_.cpChars[nextOld_]);
    return true;
  }

  // In old plain stretches past the edit every row is the width: the old rows start here too when
  // at_ is a whole number of rows into one, and the rest is theirs; else the rows are crossed to
  // the stretches' end at once.
  Crossing CrossPlainStretches() {
    const Pos old = at_ - Delta();
    const auto& pos = old_.cpPos;
    const std::size_t i = std::size_t(std::upper_bound(pos.begin(), pos.end(), old) - pos.begin()) - 1;
    if (!OldPlain(i)) return kRowByRow;
    std::size_t k = i;
    while (k + 1 < old_.plain.size() && OldPlain(k + 1)) ++k;
    const Pos width = rule_.width;
    plainFrom_ = std::max(pos[i], edit_.OldEnd()) + Delta();
    plainTo_ = OldStretchEnd(k) + Delta();
    // (The old line's end starts no row: a cut to the end leaves one row here.)
    if ((old - pos[i]) % width == 0 && old < OldLength()) {
      // (A plain stretch is a character a byte.)
      Meet(i + 1, row_ - (old_.cpRow[i] + (old - pos[i]) / width), chars_ - (old_.cpChars[i] + (old - pos[i])));
      return kMet;
    }
    // A row whose first width + 1 bytes lie in the stretch ends at the width.
    const Pos rows = (plainTo_ - at_ - 1) / width;
    if (rows <= 0) return kRowByRow;
    // The checkpoints a wrap would keep among those rows.
    const Pos step = std::max<Pos>(rule_.checkpointRows, (rule_.checkpointBytes + width - 1) / width);
    const Pos bytesToGo = fresh_.cpPos.back() + rule_.checkpointBytes - at_;
    Pos t = std::max<Pos>({1, fresh_.cpRow.back() + rule_.checkpointRows - row_, (bytesToGo + width - 1) / width});
    for (; t <= rows; t += step) AddCheckpoint(row_ + t, at_ + t * width, chars_ + t * width);
    row_ += rows;
    at_ += rows * width;
    chars_ += rows * width;
    return kCrossed;
  }

  // Whether old stretch i is plain, found out when unknown; a stretch the edit reached into is no
  // longer in the text as it was, and counts as mixed.
  bool OldPlain(std::size_t i) {
    Stretch& stretch = old_.plain[i];
    if (stretch == LineCheckpoints::kUnknown) {
      const Pos a = old_.cpPos[i], b = OldStretchEnd(i);
      if (a >= edit_.OldEnd())
        stretch = PlainOrMixed(a + Delta(), b + Delta());
      else if (b <= edit_.at)
        stretch = PlainOrMixed(a, b);
      else
        return false;
    }
    return stretch == LineCheckpoints::kPlain;
  }

  Stretch PlainOrMixed(Pos a, Pos b) const {
    return AllPlain(text_, start_ + a, start_ + b) ? LineCheckpoints::kPlain : LineCheckpoints::kMixed;
  }

  // The stretch from the last checkpoint to `end` is plain when it lies in the plain stretches
  // crossed last; else its bytes tell.
  void CloseStretch(Pos end) {
    const Pos from = fresh_.cpPos.back();
    fresh_.plain.push_back(from >= plainFrom_ && end <= plainTo_ ? LineCheckpoints::kPlain : PlainOrMixed(from, end));
  }

  void AddCheckpoint(Pos row, Pos at, Pos chars) {
    CloseStretch(at);
    fresh_.cpRow.push_back(row);
    fresh_.cpPos.push_back(at);
    fresh_.cpChars.push_back(chars);
  }

  // The old checkpoints from `keepFrom` on hold, `rowShift` rows and `charShift` characters on: the
  // bytes from the meeting row's start on are the old ones, counted from a character boundary.
  void Meet(std::size_t keepFrom, Pos rowShift, Pos charShift) {
    met_ = true;
    keepFrom_ = keepFrom;
    rowShift_ = rowShift;
    charShift_ = charShift;
  }

  LineCheckpoints Finish() {
    if (!met_) {
      CloseStretch(length_);
      fresh_.rows = row_;
      return std::move(fresh_);
    }
    CloseStretch(keepFrom_ < old_.cpPos.size() ? old_.cpPos[keepFrom_] + Delta() : length_);
    for (std::size_t k = keepFrom_; k < old_.cpPos.size(); ++k) {
      fresh_.cpRow.push_back(old_.cpRow[k] + rowShift_);
      fresh_.cpPos.push_back(old_.cpPos[k] + Delta());
      fresh_.cpChars.push_back(old_.cpChars[k] + charShift_);
      fresh_.plain.push_back(old_.plain[k]);
    }
    fresh_.rows = old_.rows + rowShift_;
    return std::move(fresh_);
  }

  LineCheckpoints& old_;
  const ByteView text_;
  const Pos start_, length_;
  const LineEdit edit_;
  const WrapRule rule_;

  LineCheckpoints fresh_;
  Pos row_ = 0, at_ = 0;               // the row being wrapped and where it starts...
  Pos chars_ = 0;                      // ... and the characters before it
  std::size_t nextOld_ = 0;            // the first old checkpoint not yet passed after the edit
  Pos plainFrom_ = -1, plainTo_ = -1;  // the old plain stretches crossed last, in new offsets
  bool met_ = false;
  std::size_t keepFrom_ = 0;
  Pos rowShift_ = 0, charShift_ = 0;
};

}  // namespace

LineCheckpoints RewrapAfterEdit(LineCheckpoints& old, const ByteView& text, Pos lineStart, Pos lineEnd,
                                const LineEdit& edit, const WrapRule& rule) {
  return Rewrap(old, text, lineStart, lineEnd, edit, rule).Run();
}

}  // namespace nudax
