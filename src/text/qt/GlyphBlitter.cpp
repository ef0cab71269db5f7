#include "text/qt/GlyphBlitter.h"

#include <QColor>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nudax {

namespace {

constexpr std::int32_t kPending = -2;  // a mask being taken in this draw
// What is kept before it is all taken anew: bytes of coverage, places, and slots of the places'
// tables (a table is as long as the highest glyph asked for at its place).
constexpr std::size_t kPoolLimit = 16 << 20, kPlaceLimit = 4096, kSlotLimit = 4 << 20;

// x·a/255 for the two pairs of channels at once, rounded to the nearest, exactly as the raster
// engine divides by 255.
inline quint32 Multiply(quint32 x, quint32 a) {
  quint32 t = (x & 0xff00ff) * a;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
  x &= 0xff00ff00;
  return x | t;
}

// The pen at the coverage, over what the coverage leaves of the pixel: the raster engine's blend of
// an opaque pen (the sum stays within each channel for every pen, pixel and coverage).
inline quint32 BlendPixel(quint32 d, quint32 c, quint32 pen) { return Multiply(pen, c) + Multiply(d, 255 - c); }

#if defined(__SSE2__)
// Each channel's x/255 in 16-bit lanes, rounded as Multiply rounds (x is at most 255·255).
inline __m128i Divide255(__m128i x) {
  x = _mm_add_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), _mm_set1_epi16(0x80));
  return _mm_srli_epi16(x, 8);
}

// Two pixels (8 channels in 16-bit lanes) at their coverages c, each repeated over its channels.
inline __m128i BlendTwo(__m128i d, __m128i c, __m128i pen) {
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), c);
  return _mm_add_epi16(Divide255(_mm_mullo_epi16(pen, c)), Divide255(_mm_mullo_epi16(d, rest)));
}
#endif

// A row of a glyph's coverage laid over the image's row in the pen: the same arithmetic per
// pixel, four at a time where the processor has the instructions.
void BlendRow(quint32* d, const std::uint8_t* m, int w, quint32 pen) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i pens = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(pen)), zero);
  for (; i + 4 <= w; i += 4) {
    std::uint32_t four;
    std::memcpy(&four, m + i, 4);
    __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero);
    c = _mm_unpacklo_epi16(c, c);
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i low = BlendTwo(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi32(c, c), pens);
    const __m128i high = BlendTwo(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi32(c, c), pens);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(low, high));
  }
#endif
  for (; i < w; ++i)
    if (const quint32 c = m[i]) d[i] = BlendPixel(d[i], c, pen);
}

}  // namespace

void DrawGlyphRun(QPainter& p, const QRawFont& font, const QList<quint32>& glyphs, const QList<QPointF>& positions) {
  QGlyphRun run;
  run.setRawFont(font);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  p.drawGlyphRun(QPointF(0, 0), run);
}

void GlyphBlitter::SetFont(const QRawFont& font, qreal cellWidth, int lineHeight) {
  font_ = font;
  usable_ = font_.isValid();
  // Room for a glyph two cells wider than its cell on either side and a line above and below:
  // ink that reaches the room's edge may reach further, and such a glyph is drawn through Qt.
  const int cell = std::max(1, static_cast<int>(std::ceil(cellWidth)));
  const int line = std::max(1, lineHeight);
  roomW_ = 5 * cell + 8;
  roomH_ = 3 * line + 8;
  penX_ = 2 * cell + 4;
  penY_ = 2 * line + 4;
  matches_.clear();
  Forget();
  format_ = QImage::Format_Invalid;
  target_ = Target();
}

void GlyphBlitter::Forget() {
  placesByRow_.clear();
  places_.clear();
  slots_.clear();
  masks_.clear();
  sameMasks_.clear();
  pool_.clear();
  slotCount_ = 0;
}

void GlyphBlitter::Begin(QPainter& p, const QRegion& region) {
  target_ = Target();
  if (!usable_) return;
  QPaintEngine* engine = p.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return;
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image) return;
  auto* image = static_cast<QImage*>(device);
  if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) return;
  // Written through, not copied: an image shared with another would part from the painter's.
  if (!image->isDetached()) return;
  const QTransform t = p.deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy())) return;
  if (p.hasClipping() || p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1.0 ||
      !p.testRenderHint(QPainter::TextAntialiasing))
    return;
  if (format_ != image->format()) {
    Forget();
    matches_.clear();
    format_ = image->format();
  }
  if (pool_.size() > kPoolLimit || places_.size() >= kPlaceLimit || slotCount_ > kSlotLimit) Forget();
  const int dx = static_cast<int>(t.dx()), dy = static_cast<int>(t.dy());
  QRegion clip = region.translated(dx, dy) & QRect(0, 0, image->width(), image->height());
  const QRegion system = engine->systemClip();
  if (!system.isEmpty()) clip &= system;
  clips_.assign(clip.begin(), clip.end());
  target_.bits = reinterpret_cast<quint32*>(image->bits());
  target_.stride = image->bytesPerLine() / 4;
  target_.dx = dx;
  target_.dy = dy;
  target_.clips = clips_.data();
  target_.clipCount = clips_.size();
  target_.bounds = clip.boundingRect();
}

bool GlyphBlitter::Draw(QPainter& p, const QList<quint32>& glyphs, const QList<QPointF>& positions, const QColor& pen) {
  if (!target_.bits || pen.alpha() != 255 || p.hasClipping() || glyphs.size() != positions.size()) return false;
  const QTransform& t = p.deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != target_.dx || t.dy() != target_.dy) return false;
  try {
    const quint32 rgb = pen.rgba();
    if (!PenMatches(rgb) || !target_.bits) return false;
    return Blit(target_, glyphs, positions, rgb);
  } catch (const std::bad_alloc&) {
    return false;  // drawn through Qt, as it would be without this
  }
}

// Steps of 1/1024 px hold Qt's own rounding of a place to 1/64 px either way (to the nearest or
// down), so every fraction within one step draws as the first one seen does.
std::array<std::int16_t, GlyphBlitter::kSteps>& GlyphBlitter::StepsOf(int sy) {
  for (auto& [y, steps] : placesByRow_)
    if (y == sy) return steps;
  placesByRow_.emplace_back(sy, std::array<std::int16_t, kSteps>{});
  return placesByRow_.back().second;
}

std::int32_t* GlyphBlitter::Slot(quint32 glyph, int place) {
  std::vector<std::int32_t>& masks = slots_[place];
  if (glyph >= masks.size()) {
    slotCount_ += glyph + 1 - masks.size();
    masks.resize(static_cast<std::size_t>(glyph) + 1, kUnknown);
  }
  return &masks[glyph];
}

void GlyphBlitter::ForgetPending() noexcept {
  for (const Wanted& w : wanted_) {
    std::vector<std::int32_t>& masks = slots_[w.place];
    if (w.glyph < masks.size() && masks[w.glyph] == kPending) masks[w.glyph] = kUnknown;
  }
  wanted_.clear();
}

bool GlyphBlitter::Blit(const Target& t, const QList<quint32>& glyphs, const QList<QPointF>& positions, quint32 pen) {
  // A mask marked as being taken stays so only within this call: a run declined, or a memory
  // failure while its masks are taken, leaves each slot as it was.
  wanted_.clear();
  bool drawn = false;
  try {
    drawn = BlitOrDecline(t, glyphs, positions, pen);
  } catch (...) {
    ForgetPending();
    throw;
  }
  if (!drawn) ForgetPending();
  return drawn;
}

bool GlyphBlitter::BlitOrDecline(const Target& t, const QList<quint32>& glyphs, const QList<QPointF>& positions,
                                 quint32 pen) {
  const qsizetype n = glyphs.size();
  found_.resize(static_cast<std::size_t>(3 * n));
  // Each glyph's whole pixel and its mask (a slot's value, or the place while the mask is taken).
  int lastY = INT_MIN;
  std::array<std::int16_t, kSteps>* steps = nullptr;
  for (qsizetype i = 0; i < n; ++i) {
    const quint32 glyph = glyphs[i];
    const qreal x = positions[i].x() + t.dx, y = positions[i].y() + t.dy;
    const qreal xi = std::floor(x), yi = std::floor(y);
    if (glyph > 0xFFFF || std::abs(xi) > 1e6 || std::abs(yi) > 1e6) return false;
    const int sx = std::clamp(static_cast<int>((x - xi) * kSteps), 0, kSteps - 1);
    const int sy = std::clamp(static_cast<int>((y - yi) * kSteps), 0, kSteps - 1);
    if (sy != lastY) {
      steps = &StepsOf(sy);
      lastY = sy;
    }
    int place = (*steps)[sx] - 1;
    if (place < 0) {
      if (places_.size() >= kPlaceLimit) return false;  // taken anew at the next paint
      slots_.emplace_back();                            // first: a place never lacks its table
      places_.emplace_back(x - xi, y - yi);
      place = static_cast<int>(places_.size()) - 1;
      (*steps)[sx] = static_cast<std::int16_t>(place + 1);
    }
    const std::vector<std::int32_t>& known = slots_[place];
    std::int32_t slot = glyph < known.size() ? known[glyph] : kUnknown;
    if (slot == kTooLarge) return false;
    if (slot == kUnknown) {
      if (glyph >= known.size() && slotCount_ + glyph + 1 - known.size() > kSlotLimit) return false;
      wanted_.push_back({glyph, place, places_[place].first, places_[place].second});
      *Slot(glyph, place) = kPending;
    }
    found_[3 * i] = static_cast<std::int32_t>(xi);
    found_[3 * i + 1] = static_cast<std::int32_t>(yi);
    found_[3 * i + 2] = slot > 0 ? slot : -1 - place;
  }
  if (!wanted_.empty()) {
    if (!Take(wanted_)) return false;
    for (qsizetype i = 0; i < n; ++i) {
      std::int32_t& slot = found_[3 * i + 2];
      if (slot < 0) slot = slots_[-1 - slot][glyphs[i]];
      if (slot <= 0) return false;  // too large for the room
    }
  }
  // Every glyph has its mask: nothing can fail from here on.
  for (qsizetype i = 0; i < n; ++i) {
    const Mask& m = masks_[found_[3 * i + 2] - 1];
    if (m.width == 0) continue;
    const QRect g(found_[3 * i] + m.left, found_[3 * i + 1] + m.top, m.width, m.height);
    if (!g.intersects(t.bounds)) continue;
    for (std::size_t c = 0; c < t.clipCount; ++c) {
      const QRect r = g & t.clips[c];
      if (r.isEmpty()) continue;
      const std::uint8_t* row = pool_.data() + m.at + (r.top() - g.top()) * m.width + (r.left() - g.left());
      quint32* d = t.bits + r.top() * t.stride + r.left();
      for (int y = r.top(); y <= r.bottom(); ++y, row += m.width, d += t.stride) BlendRow(d, row, r.width(), pen);
    }
  }
  return true;
}

bool GlyphBlitter::Take(const std::vector<Wanted>& wanted) {
  // The glyphs drawn by Qt, white on black, each in a room of its own: a pixel's red is its
  // coverage.
  constexpr int kColumns = 16, kBatch = 256;
  for (std::size_t start = 0; start < wanted.size(); start += kBatch) {
    const int count = static_cast<int>(std::min<std::size_t>(kBatch, wanted.size() - start));
    // As many rooms as glyphs are wanted: a typed key usually wants one, at its new place.
    const int rows = (count + kColumns - 1) / kColumns, columns = std::min(count, kColumns);
    QImage rooms(columns * roomW_, rows * roomH_, format_);
    if (rooms.isNull()) return false;
    rooms.fill(0xff000000u);
    QList<quint32> ids;
    QList<QPointF> at;
    for (int k = 0; k < count; ++k) {
      const Wanted& w = wanted[start + k];
      ids.push_back(w.glyph);
      at.push_back(QPointF((k % kColumns) * roomW_ + penX_ + w.fx, (k / kColumns) * roomH_ + penY_ + w.fy));
    }
    {
      QPainter q(&rooms);
      q.setPen(QColor(255, 255, 255));
      DrawGlyphRun(q, font_, ids, at);
    }
    for (int k = 0; k < count; ++k) {
      const Wanted& w = wanted[start + k];
      const int x0 = (k % kColumns) * roomW_, y0 = (k / kColumns) * roomH_;
      // Only the glyph's box is read, two pixels more each side: ink on the edge of that is a
      // glyph larger than its box says, drawn through Qt.
      const QRectF box = font_.boundingRect(w.glyph);
      const int bx0 = std::max(0, penX_ + static_cast<int>(std::floor(box.left())) - 2);
      const int bx1 = std::min(roomW_ - 1, penX_ + static_cast<int>(std::ceil(box.right())) + 2);
      const int by0 = std::max(0, penY_ + static_cast<int>(std::floor(box.top())) - 2);
      const int by1 = std::min(roomH_ - 1, penY_ + static_cast<int>(std::ceil(box.bottom())) + 2);
      int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
      for (int y = by0; y <= by1; ++y) {
        const auto* line = reinterpret_cast<const quint32*>(rooms.constScanLine(y0 + y)) + x0;
        for (int x = bx0; x <= bx1; ++x) {
          const quint32 px = line[x] & 0xffffff;
          if (px == 0) continue;
          if ((px & 0xff) != (px >> 16) || ((px >> 8) & 0xff) != (px >> 16)) {
            // Coverage for each sub-pixel: not a blend of one coverage.
            usable_ = false;
            target_ = Target();
            return false;
          }
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
      std::int32_t* slot = Slot(w.glyph, w.place);
      if (*slot != kPending) continue;
      if (right >= 0 && (left == bx0 || top == by0 || right == bx1 || bottom == by1)) {
        *slot = kTooLarge;
        continue;
      }
      Mask m;
      if (right >= 0) {
        m.left = static_cast<std::int16_t>(left - penX_);
        m.top = static_cast<std::int16_t>(top - penY_);
        // Rows of whole groups of four, the last filled out with no coverage: blended four at a
        // time, they leave the pixels of the padding as they were.
        const int width = right - left + 1, padded = (width + 3) & ~3;
        m.width = static_cast<std::uint16_t>(padded);
        m.height = static_cast<std::uint16_t>(bottom - top + 1);
        m.at = static_cast<std::uint32_t>(pool_.size());
        pool_.reserve(pool_.size() + std::size_t{m.width} * m.height);
        for (int y = top; y <= bottom; ++y) {
          const auto* line = reinterpret_cast<const quint32*>(rooms.constScanLine(y0 + y)) + x0;
          for (int x = left; x <= right; ++x) pool_.push_back(static_cast<std::uint8_t>(line[x] >> 16));
          pool_.insert(pool_.end(), padded - width, 0);
        }
      }
      *slot = Keep(m);
    }
  }
  return true;
}

std::int32_t GlyphBlitter::Keep(const Mask& m) {
  // Qt draws a glyph at a few sub-pixel places only, so most places give a mask already kept:
  // one copy of each keeps the masks of a screen in the processor's nearest caches.
  const std::size_t size = std::size_t{m.width} * m.height;
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&](std::uint64_t v) { hash = (hash ^ v) * 1099511628211ull; };
  mix(static_cast<std::uint16_t>(m.left) | std::uint64_t{static_cast<std::uint16_t>(m.top)} << 16 |
      std::uint64_t{m.width} << 32 | std::uint64_t{m.height} << 48);
  for (std::size_t i = 0; i < size; ++i) mix(pool_[m.at + i]);
  auto [from, to] = sameMasks_.equal_range(hash);
  for (auto it = from; it != to; ++it) {
    const Mask& k = masks_[it->second];
    if (k.left == m.left && k.top == m.top && k.width == m.width && k.height == m.height &&
        std::equal(pool_.begin() + m.at, pool_.begin() + m.at + size, pool_.begin() + k.at)) {
      pool_.resize(pool_.size() - size);  // this copy's pixels, at the pool's end
      return it->second + 1;
    }
  }
  masks_.push_back(m);
  sameMasks_.emplace(hash, static_cast<std::int32_t>(masks_.size() - 1));
  return static_cast<std::int32_t>(masks_.size());
}

bool GlyphBlitter::PenMatches(quint32 pen) {
  if (auto it = matches_.find(pen); it != matches_.end()) return it->second;
  // A row of glyphs at several fractions of a pixel over dark, light, mid and opposite
  // backgrounds, drawn by Qt and by the blend here: where Qt's pixels differ (a raster engine
  // that corrects for gamma, say), the pen is drawn through Qt.
  bool same = false;
  QList<quint32> ids;
  for (quint32 g : font_.glyphIndexesForString(QStringLiteral("Mg@W&%ijlQ#8y_")))
    if (g) ids.push_back(g);
  const quint32 grounds[] = {0xff000000u, 0xffffffffu, 0xff808080u, 0xff000000u | (~pen & 0xffffffu), 0xff2060a0u};
  const int stripes = static_cast<int>(std::size(grounds));
  const qreal step = (roomW_ - 8) / 5.0 * 1.37;
  const int width = static_cast<int>(std::ceil(ids.size() * step)) + roomW_;
  QImage drawn(width, stripes * roomH_, format_);
  if (!ids.isEmpty() && !drawn.isNull()) {
    for (int y = 0; y < drawn.height(); ++y) {
      auto* line = reinterpret_cast<quint32*>(drawn.scanLine(y));
      std::fill(line, line + width, grounds[y / roomH_]);
    }
    QList<quint32> glyphs;
    QList<QPointF> at;
    for (int s = 0; s < stripes; ++s)
      for (qsizetype k = 0; k < ids.size(); ++k) {
        glyphs.push_back(ids[k]);
        at.push_back(QPointF(penX_ + k * step, s * roomH_ + penY_));
      }
    QImage ours = drawn.copy();
    {
      QPainter q(&drawn);
      q.setPen(QColor::fromRgba(pen));
      DrawGlyphRun(q, font_, glyphs, at);
    }
    if (!ours.isNull()) {
      const QRect all = ours.rect();
      Target t;
      t.bits = reinterpret_cast<quint32*>(ours.bits());
      t.stride = ours.bytesPerLine() / 4;
      t.clips = &all;
      t.clipCount = 1;
      t.bounds = all;
      same = Blit(t, glyphs, at, pen) && ours == drawn;
    }
  }
  matches_.emplace(pen, same);
  return same;
}

}  // namespace nudax
