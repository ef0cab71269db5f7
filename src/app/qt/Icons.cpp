#include "app/qt/Icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace nudax {

namespace {

// Our own 16 x 16 pictures, one symbol each on a coloured tile, numbered as the toolbar's pictures.
struct Glyph {
  const char* symbol;
  QRgb tile;
};

constexpr Glyph kGlyphs[] = {
    {"", 0},
    {"N", 0xff3a7bd5},   // 1 new
    {"O", 0xffe0a020},   // 2 open
    {"S", 0xff2e8b57},   // 3 save
    {"\u25C0", 0xff607080},  // 4 previous
    {"\u25B6", 0xff607080},  // 5 next
    {"R", 0xff4080a0},   // 6 reload
    {"\u25B2", 0xff8060a0},  // 7 up
    {"P", 0xff505050},   // 8 print
    {"\u2716", 0xffc03030},  // 9 erase
    {"A", 0xff3a7bd5},   // 10 select all
    {"X", 0xff905030},   // 11 cut
    {"C", 0xff308090},   // 12 copy
    {"V", 0xff309050},   // 13 paste
    {"F", 0xff806020},   // 14 find
};

QPixmap Tile(const char* symbol, QRgb colour, int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor::fromRgba(colour));
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
  QFont f;
  f.setBold(true);
  f.setPixelSize(size * 11 / 16);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::fromUtf8(symbol));
  return pm;
}

}  // namespace

QIcon ToolbarIcon(const ToolbarButton& button) {
  if (button.picture <= 0) {
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    return QIcon(blank);
  }
  const Glyph& g = kGlyphs[button.picture];
  QIcon own;
  own.addPixmap(Tile(g.symbol, g.tile, 16));
  own.addPixmap(Tile(g.symbol, g.tile, 32));
  return QIcon::fromTheme(QString::fromUtf8(button.themeIcon.data(), button.themeIcon.size()), own);
}

QIcon WindowIcon() {
  QIcon icon(":/icons/nudax.png");
  if (!icon.isNull()) return icon;
  QIcon own;
  for (int size : {16, 32, 64}) own.addPixmap(Tile("N", 0xff2a5caa, size));
  return own;
}

}  // namespace nudax
