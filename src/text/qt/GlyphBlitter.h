// Runs of the primary font's glyphs drawn straight into the image a paint goes to: a screen of
// text for a fraction of what the raster engine's way costs per glyph (a cache lookup, a clip
// test and a call per pixel). Each glyph's coverage at each sub-pixel place it is drawn at is
// taken once from Qt's own drawing of it (white on black), and blended with the raster engine's
// own arithmetic, checked for each pen by drawing a row of glyphs both ways over several
// backgrounds. It draws only where that gives Qt's pixels exactly: an image of 32-bit colour under
// a whole-pixel translation, with no clip of the painter's own, an opaque pen, grey (not
// sub-pixel) coverage, and no glyph larger than the room it was taken in. Anywhere else it
// declines, and the caller draws through Qt.
#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <array>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

class QColor;
class QPainter;
class QRegion;

namespace nudax {

// Draws the glyphs of `font` at `positions` through Qt, in p's pen.
void DrawGlyphRun(QPainter& p, const QRawFont& font, const QList<quint32>& glyphs, const QList<QPointF>& positions);

class GlyphBlitter {
 public:
  // The font drawn with, and the cell it is drawn on (the room a glyph is taken in); what was
  // taken of the font before is forgotten.
  void SetFont(const QRawFont& font, qreal cellWidth, int lineHeight);
  // A paint begins on p over `region` (in p's coordinates): finds the image it may write to.
  void Begin(QPainter& p, const QRegion& region);
  // Draws the glyphs with their pens at `positions` (p's coordinates, on the baseline) in `pen`;
  // false: nothing was drawn, for the caller to draw through Qt.
  bool Draw(QPainter& p, const QList<quint32>& glyphs, const QList<QPointF>& positions, const QColor& pen);

 private:
  struct Target {
    quint32* bits = nullptr;
    qsizetype stride = 0;  // in pixels
    int dx = 0, dy = 0;    // the painter's translation to the image
    const QRect* clips = nullptr;
    std::size_t clipCount = 0;
    QRect bounds;
  };
  struct Mask {
    std::int16_t left = 0, top = 0;  // from the whole pixel the pen is in
    std::uint16_t width = 0, height = 0;
    std::uint32_t at = 0;  // in pool_
  };
  struct Wanted {
    quint32 glyph;
    int place;
    qreal fx, fy;  // the place's fractions of a pixel
  };
  static constexpr int kSteps = 1024;  // a place's fraction of a pixel, in steps of 1/1024 px
  static constexpr std::int32_t kUnknown = 0, kTooLarge = -1;

  bool Blit(const Target& t, const QList<quint32>& glyphs, const QList<QPointF>& positions, quint32 pen);
  bool BlitOrDecline(const Target& t, const QList<quint32>& glyphs, const QList<QPointF>& positions, quint32 pen);
  void ForgetPending() noexcept;  // the masks wanted_ marks as being taken: unknown again
  std::int32_t* Slot(quint32 glyph, int place);
  std::array<std::int16_t, kSteps>& StepsOf(int sy);  // the places of one fraction down
  bool Take(const std::vector<Wanted>& wanted);
  std::int32_t Keep(const Mask& m);  // the mask's slot value: a copy kept before, or this one, at the pool's end
  bool PenMatches(quint32 pen);      // whether the blend here gives Qt's pixels in this pen
  void Forget();

  QRawFont font_;
  bool usable_ = false;  // false: grey coverage cannot be taken of this font
  int roomW_ = 0, roomH_ = 0, penX_ = 0, penY_ = 0;
  QImage::Format format_ = QImage::Format_Invalid;
  // The places a glyph is drawn at (each a fraction of a pixel across and down), numbered; for
  // each place, the mask of each glyph: an index into masks_ plus one, kUnknown or kTooLarge.
  std::deque<std::pair<int, std::array<std::int16_t, kSteps>>> placesByRow_;  // kept in place as rows come
  std::vector<std::pair<qreal, qreal>> places_;
  std::vector<std::vector<std::int32_t>> slots_;
  std::size_t slotCount_ = 0;  // in all of slots_
  std::vector<Mask> masks_;
  std::unordered_multimap<std::uint64_t, std::int32_t> sameMasks_;  // the masks by a hash of their pixels
  std::vector<std::uint8_t> pool_;
  std::unordered_map<quint32, bool> matches_;  // by pen
  Target target_;
  std::vector<QRect> clips_;
  std::vector<Wanted> wanted_;
  std::vector<std::int32_t> found_;
};

}  // namespace nudax
