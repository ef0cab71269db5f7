// Runs of glyphs drawn straight into the image give the pixels Qt's own drawing gives, exactly,
// over any background, in any opaque pen, at any fraction of a pixel, inside the painted region
// only; where they cannot, the blitter declines and draws nothing.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRegion>
#include <cmath>
#include <functional>

#include "text/qt/GlyphBlitter.h"

namespace nudax {
namespace {

struct Fixture {
  QRawFont raw;
  qreal cellW = 8;
  int lineH = 16;
  QList<quint32> glyphs;
  QList<QPointF> positions;
  Fixture(const QString& family, int pixelSize) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    raw = QRawFont::fromFont(font);
    const QFontMetricsF fm(font);
    cellW = fm.horizontalAdvance(QLatin1Char('M'));
    lineH = static_cast<int>(std::ceil(fm.height()));
    // Two rows of every printable ASCII character, on the cell grid and off it.
    const QString text = QStringLiteral(
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
        "abcdefghijklmnopqrstuvwxyz{|}~");
    const QList<quint32> ids = raw.glyphIndexesForString(text);
    for (int row = 0; row < 2; ++row)
      for (qsizetype i = 0; i < ids.size(); ++i) {
        glyphs.push_back(ids[i]);
        const qreal x = (i % 48) * cellW + (row ? 0.37 * i : 0);
        positions.push_back(QPointF(2 + x, (2 * row + i / 48 + 1) * lineH + 0.0));
      }
    // A row of words whose spaces (glyphs with no ink) fall at many fractions of a pixel.
    const QList<quint32> words =
        raw.glyphIndexesForString(QStringLiteral("a b cd e fg h ij k lm n op q rs t uv w xy z"));
    for (qsizetype i = 0; i < words.size(); ++i) {
      glyphs.push_back(words[i]);
      positions.push_back(QPointF(2 + i * (cellW + 0.29), 5 * lineH + 0.0));
    }
  }
};

QImage Ground(QImage::Format format, QRgb base) {
  QImage image(420, 110, format);
  image.fill(base);
  // A stripe of another colour under part of the text, as a selection's.
  QPainter(&image).fillRect(QRect(60, 0, 90, 110), QColor(0x30, 0x60, 0xc0));
  return image;
}

QImage DrawnByQt(const Fixture& f, QImage image, const QColor& pen, QPoint shift, const QRegion& region) {
  QPainter p(&image);
  p.translate(shift);
  p.setClipRegion(region);
  p.setPen(pen);
  QGlyphRun run;
  run.setRawFont(f.raw);
  run.setGlyphIndexes(f.glyphs);
  run.setPositions(f.positions);
  p.drawGlyphRun(QPointF(0, 0), run);
  return image;
}

TEST(GlyphBlitter, DrawsQtsPixelsExactlyInEveryPenOverEveryGroundInsideThePaintedRegionOnly) {
  const QRegion whole(QRect(-50, -50, 1000, 1000));
  const QRegion part = QRegion(QRect(10, 5, 97, 33)) + QRegion(QRect(200, 20, 7, 60));
  struct Case {
    const char* name;
    QImage::Format format;
    QRgb ground;
    QColor pen;
    QPoint shift;
    QRegion region;
  } cases[] = {
      {"dark on light", QImage::Format_RGB32, 0xffffffff, QColor(0x1e, 0x1e, 0x1e), {0, 0}, whole},
      {"light on dark", QImage::Format_RGB32, 0xff1e1e1e, QColor(0xd4, 0xd4, 0xd4), {0, 0}, whole},
      {"link colour, shifted", QImage::Format_RGB32, 0xfffafafa, QColor(0x1a, 0x5f, 0xb4), {7, 3}, whole},
      {"premultiplied image", QImage::Format_ARGB32_Premultiplied, 0xffffffff, QColor(0xc0, 0x1c, 0x28), {0, 0}, whole},
      {"part of the view", QImage::Format_RGB32, 0xffffffff, QColor(0, 0, 0), {0, 0}, part},
      {"part of the view, shifted", QImage::Format_RGB32, 0xff202020, QColor(0xff, 0xff, 0xff), {5, 9}, part},
  };
  for (const char* family : {"monospace", "DejaVu Sans Mono", "Nimbus Mono PS"}) {
    for (int size : {13, 16}) {
      const Fixture f(QString::fromLatin1(family), size);
      ASSERT_TRUE(f.raw.isValid());
      GlyphBlitter blitter;
      blitter.SetFont(f.raw, f.cellW, f.lineH);
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(family) + " " + std::to_string(size) + ": " + c.name);
        const QImage ground = Ground(c.format, c.ground);
        const QImage expected = DrawnByQt(f, ground, c.pen, c.shift, c.region);
        // Drawn twice: the second time from the masks kept.
        for (int pass = 0; pass < 2; ++pass) {
          QImage ours = ground;
          ours.detach();
          {
            QPainter p(&ours);
            p.translate(c.shift);
            blitter.Begin(p, c.region);
            EXPECT_TRUE(blitter.Draw(p, f.glyphs, f.positions, c.pen)) << "pass " << pass;
          }
          EXPECT_TRUE(ours == expected) << "pass " << pass;
        }
      }
    }
  }
}

TEST(GlyphBlitter, DeclinesAndDrawsNothingWhereItCouldNotGiveQtsPixels) {
  const Fixture f(QStringLiteral("monospace"), 14);
  GlyphBlitter blitter;
  blitter.SetFont(f.raw, f.cellW, f.lineH);
  const QRegion whole(QRect(0, 0, 1000, 1000));
  struct Case {
    const char* name;
    std::function<void(QPainter&)> set;
    QColor pen;
    QImage::Format format = QImage::Format_RGB32;
  } cases[] = {
      {"half a pixel across", [](QPainter& p) { p.translate(0.5, 0); }, Qt::black},
      {"scaled", [](QPainter& p) { p.scale(2, 2); }, Qt::black},
      {"a clip of the painter's own", [](QPainter& p) { p.setClipRect(0, 0, 50, 50); }, Qt::black},
      {"another composition", [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Plus); }, Qt::black},
      {"half opaque painter", [](QPainter& p) { p.setOpacity(0.5); }, Qt::black},
      {"half transparent pen", [](QPainter&) {}, QColor(0, 0, 0, 128)},
      {"no antialiasing", [](QPainter& p) { p.setRenderHint(QPainter::TextAntialiasing, false); }, Qt::black},
      {"an image of 16 bits", [](QPainter&) {}, Qt::black, QImage::Format_RGB16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image(300, 60, c.format);
    image.fill(Qt::white);
    const QImage before = image.copy();
    {
      QPainter p(&image);
      c.set(p);
      blitter.Begin(p, whole);
      EXPECT_FALSE(blitter.Draw(p, f.glyphs.mid(0, 20), f.positions.mid(0, 20), c.pen));
    }
    EXPECT_TRUE(image == before);
  }
  // A run declined for a glyph it cannot draw leaves the masks of the others as they were: drawn
  // alone afterwards, they give Qt's pixels.
  {
    const QList<quint32> one = f.glyphs.mid(40, 3);
    const QList<QPointF> positions = f.positions.mid(40, 3);
    QImage image(800, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QImage before = image.copy();
    QPainter p(&image);
    blitter.Begin(p, whole);
    EXPECT_FALSE(blitter.Draw(p, one + QList<quint32>{0x10000}, positions + QList<QPointF>{{200, 30}}, Qt::black));
    EXPECT_TRUE(image == before);
    EXPECT_TRUE(blitter.Draw(p, one, positions, Qt::black));
    p.end();
    EXPECT_FALSE(image == before);
    QImage expected = before.copy();
    QPainter q(&expected);
    q.setPen(Qt::black);
    DrawGlyphRun(q, f.raw, one, positions);
    q.end();
    EXPECT_TRUE(image == expected);
  }
  // An image shared with a copy is not written through.
  QImage image(300, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QImage copy = image;
  QPainter p(&image);
  blitter.Begin(p, whole);
  EXPECT_TRUE(blitter.Draw(p, f.glyphs.mid(0, 20), f.positions.mid(0, 20), Qt::black));
  p.end();
  EXPECT_FALSE(image == copy);
  EXPECT_EQ(copy.pixel(5, 5), QColor(Qt::white).rgb());
}

}  // namespace
}  // namespace nudax
