// A screen of rows drawn in horizontal bands at once. On the user interface thread the painter
// records what each row draws (its fills and its runs of the primary font's glyphs on the grid)
// after it has read and filled every cache; then each band is rasterized on a thread of its own,
// straight into the pixels the paint goes to, with a font made in that thread: Qt's font engines
// and glyph caches belong to the thread that made them. Blending a screen of glyph masks is most of
// a full paint's time, and the bands share no pixel, so the result is the serial paint's exactly.
// A row that draws anything else, a paint that does not go to an image of the plain pixel formats,
// or a thread that cannot start: the paint is drawn serially.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <QRegion>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

class QImage;
class QPainter;

namespace nudax {

class BandPainting {
 public:
  BandPainting() = default;
  BandPainting(const BandPainting&) = delete;
  BandPainting& operator=(const BandPainting&) = delete;
  ~BandPainting();

  // Off: every paint is drawn serially.
  void SetEnabled(bool on) { enabled_ = on; }
  bool Enabled() const { return enabled_; }
  // How many paints were drawn in bands.
  std::uint64_t Paints() const { return paints_; }
  // The font the runs' glyphs are of; each thread makes its own from it.
  void SetFont(const QFont& font);

  // Begins recording a paint of the viewport's `area` in rows of lineH pixels, when it is large
  // enough to split and goes to an image the bands can be drawn into.
  bool Begin(QPainter& p, const QRegion& region, const QRect& area, const QColor& base, int lineH);
  bool Recording() const { return recording_; }
  // What the row shown at index i draws, in order.
  void Row(int i) { row_ = i; }
  void Fill(const QRectF& r, const QColor& colour);
  void Glyphs(const QColor& pen, const QList<quint32>& glyphs, const QList<QPointF>& positions);
  // The row draws something the bands do not: the paint is to be drawn serially.
  void Fail() { failed_ = true; }
  // Draws the bands, the caller's with `raw`; false when the paint must be drawn serially instead.
  bool Finish(const QRawFont& raw);

 private:
  struct Op {
    int row = 0;
    bool glyphs = false;
    QRectF rect;
    QColor colour;
    int from = 0, count = 0;  // the glyphs' range
  };
  struct Band {
    int top = 0, bottom = 0;  // the viewport's rows of pixels [top, bottom)
  };
  void Draw(const Band& band, const QRawFont& raw) const;
  void StartWorkers();
  void Work(std::size_t index, std::uint64_t seen);

  bool enabled_ = true;
  bool recording_ = false, failed_ = false;
  int row_ = 0, lineH_ = 1;
  std::uint64_t paints_ = 0;
  // The paint: its image, where the viewport is in it, what it exposes.
  QImage* image_ = nullptr;
  uchar* bits_ = nullptr;
  QPoint offset_;
  QRegion region_;
  QRect area_;
  QColor base_;
  std::vector<Op> ops_;
  std::vector<quint32> glyphs_;
  std::vector<QPointF> positions_;
  std::vector<Band> bands_;

  // The worker threads: each draws band index + 1 of every job.
  std::vector<std::thread> workers_;
  bool startTried_ = false;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::uint64_t job_ = 0;
  std::size_t pending_ = 0;
  bool stop_ = false, workerFailed_ = false;
  QString fontDescription_;
  QFont::HintingPreference hinting_ = QFont::PreferDefaultHinting;
  std::uint64_t fontVersion_ = 0;
  // The font every band's glyphs must be drawn with: the caller's.
  QString family_, style_;
  qreal pixelSize_ = 0;
};

}  // namespace nudax
