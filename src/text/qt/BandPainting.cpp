#include "text/qt/BandPainting.h"

#include <QGlyphRun>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "base/ThreadStart.h"

namespace nudax {

namespace {

// Two threads beside the user interface thread's own band: the three cores a desktop gives an
// editor's burst, and each band still a third of the screen's glyphs.
constexpr std::size_t kWorkers = 2;
// Fewer rows than this are drawn serially: a typed key or a blink draws a row or two, where
// waking threads costs more than it saves.
constexpr int kMinRows = 12;

// The paint goes to these formats through the same blend either way; others are drawn serially.
bool PlainFormat(QImage::Format f) { return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32_Premultiplied; }

}  // namespace

BandPainting::~BandPainting() {
  {
    std::lock_guard<std::mutex> l(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void BandPainting::SetFont(const QFont& font) {
  std::lock_guard<std::mutex> l(mutex_);
  fontDescription_ = font.toString();
  hinting_ = font.hintingPreference();
  ++fontVersion_;
}

void BandPainting::StartWorkers() {
  startTried_ = true;
  const std::uint64_t job = job_;
  for (std::size_t i = 0; i < kWorkers; ++i) {
    try {
      workers_.push_back(StartThread([this, i, job] { Work(i, job); }));
    } catch (...) {
      break;  // the bands the started threads can take, or none
    }
  }
}

bool BandPainting::Begin(QPainter& p, const QRegion& region, const QRect& area, const QColor& base, int lineH) {
  recording_ = failed_ = false;
  if (!enabled_ || area.height() < kMinRows * lineH) return false;
  QPaintEngine* engine = p.paintEngine();
  QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
  if (!device || device->devType() != QInternal::Image) return false;
  auto* image = static_cast<QImage*>(device);
  if (!PlainFormat(image->format()) || image->devicePixelRatio() != 1) return false;
  // Where the viewport is in the image: a whole pixel's move, or the glyphs would fall elsewhere.
  const QTransform t = p.deviceTransform();
  if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy())) return false;
  const QPoint offset(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
  if (!image->rect().contains(area.translated(offset))) return false;
  // What the window system lets this paint touch must be what the bands are clipped to.
  const QRegion system = engine->systemClip();
  if (!system.isEmpty() && !area.translated(offset).contains(system.boundingRect())) return false;
  if (!startTried_) StartWorkers();
  if (workers_.empty()) return false;
  image_ = image;
  bits_ = image->bits();
  offset_ = offset;
  region_ = region;
  area_ = area;
  base_ = base;
  lineH_ = lineH;
  ops_.clear();
  glyphs_.clear();
  positions_.clear();
  row_ = 0;
  recording_ = true;
  return true;
}

void BandPainting::Fill(const QRectF& r, const QColor& colour) {
  Op op;
  op.row = row_;
  op.rect = r;
  op.colour = colour;
  ops_.push_back(op);
}

void BandPainting::Glyphs(const QColor& pen, const QList<quint32>& glyphs, const QList<QPointF>& positions) {
  Op op;
  op.row = row_;
  op.glyphs = true;
  op.colour = pen;
  op.from = static_cast<int>(glyphs_.size());
  op.count = static_cast<int>(std::min(glyphs.size(), positions.size()));
  glyphs_.insert(glyphs_.end(), glyphs.begin(), glyphs.begin() + op.count);
  positions_.insert(positions_.end(), positions.begin(), positions.begin() + op.count);
  ops_.push_back(op);
}

bool BandPainting::Finish(const QRawFont& raw) {
  recording_ = false;
  if (failed_) return false;
  // Bands of whole rows, as even as the rows allow.
  const int firstRow = area_.top() / lineH_;
  const int lastRow = area_.bottom() / lineH_;
  const int rows = lastRow - firstRow + 1;
  const std::size_t count = std::min<std::size_t>(workers_.size() + 1, static_cast<std::size_t>(rows));
  bands_.clear();
  for (std::size_t b = 0; b < count; ++b) {
    const int from = firstRow + static_cast<int>(rows * b / count);
    const int to = firstRow + static_cast<int>(rows * (b + 1) / count);
    bands_.push_back({std::max(area_.top(), from * lineH_), std::min(area_.bottom() + 1, to * lineH_)});
  }
  {
    std::lock_guard<std::mutex> l(mutex_);
    ++job_;
    pending_ = workers_.size();
    family_ = raw.familyName();
    style_ = raw.styleName();
    pixelSize_ = raw.pixelSize();
    workerFailed_ = false;
  }
  wake_.notify_all();
  bool ok = true;
  try {
    Draw(bands_[0], raw);
  } catch (...) {
    ok = false;  // drawn again serially, over whatever the bands drew
  }
  std::unique_lock<std::mutex> l(mutex_);
  done_.wait(l, [&] { return pending_ == 0; });
  if (!ok || workerFailed_) return false;
  ++paints_;
  return true;
}

void BandPainting::Draw(const Band& band, const QRawFont& raw) const {
  if (band.bottom <= band.top) return;
  // An image over the band's rows of pixels only: no other thread writes them.
  const qsizetype stride = image_->bytesPerLine();
  QImage rows(bits_ + (offset_.y() + band.top) * stride, image_->width(), band.bottom - band.top, stride,
              image_->format());
  QPainter q(&rows);
  q.translate(offset_.x(), -band.top);
  q.setClipRegion(region_ & QRect(area_.left(), band.top, area_.width(), band.bottom - band.top));
  q.fillRect(area_, base_);
  // The band's rows and the one each side of it, whose ink may reach into it, in the serial order.
  const int first = band.top / lineH_ - 1, last = (band.bottom - 1) / lineH_ + 1;
  auto op = std::partition_point(ops_.begin(), ops_.end(), [&](const Op& o) { return o.row < first; });
  QGlyphRun run;
  run.setRawFont(raw);
  for (; op != ops_.end() && op->row <= last; ++op) {
    if (!op->glyphs) {
      q.fillRect(op->rect, op->colour);
      continue;
    }
    q.setPen(op->colour);
    run.setRawData(glyphs_.data() + op->from, positions_.data() + op->from, op->count);
    q.drawGlyphRun(QPointF(0, 0), run);
  }
}

void BandPainting::Work(std::size_t index, std::uint64_t seen) {
  // The font of this thread: its engine and its glyph cache are this thread's own.
  QRawFont raw;
  std::uint64_t fontSeen = 0;
  while (true) {
    std::uint64_t fontWanted = 0;
    QString description;
    QFont::HintingPreference hinting;
    QString family, style;
    qreal pixelSize = 0;
    {
      std::unique_lock<std::mutex> l(mutex_);
      wake_.wait(l, [&] { return stop_ || job_ != seen; });
      if (stop_) return;
      seen = job_;
      fontWanted = fontVersion_;
      description = fontDescription_;
      hinting = hinting_;
      family = family_;
      style = style_;
      pixelSize = pixelSize_;
    }
    bool ok = true;
    try {
      if (fontSeen != fontWanted) {
        QFont font;
        font.fromString(description);
        font.setHintingPreference(hinting);
        raw = QRawFont::fromFont(font);
        fontSeen = fontWanted;
      }
      // A font that resolved to another face or size would draw other pixels.
      ok = raw.isValid() && raw.familyName() == family && raw.styleName() == style && raw.pixelSize() == pixelSize;
      if (ok && index + 1 < bands_.size()) Draw(bands_[index + 1], raw);
    } catch (...) {
      ok = false;
    }
    {
      std::lock_guard<std::mutex> l(mutex_);
      if (!ok) workerFailed_ = true;
      if (--pending_ == 0) done_.notify_one();
    }
  }
}

}  // namespace nudax
