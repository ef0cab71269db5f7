#include "app/qt/Icons.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

// The icons' resource lives in a static library, where the linker would drop it unless it is
// pulled in by name; the macro names it and may not stand inside a namespace.
static void InitIconResource() { Q_INIT_RESOURCE(nudax_icons); }

namespace nudax {

namespace {

// Our own picture: a symbol on a coloured tile.
QPixmap Tile(std::string_view symbol, QRgb colour, int size) {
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
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter,
             QString::fromUtf8(symbol.data(), static_cast<qsizetype>(symbol.size())));
  return pm;
}

// The themes to fall back on, the most common first.
constexpr std::array kCommonThemes{"Adwaita", "breeze", "Papirus", "elementary", "Tango", "oxygen"};

}  // namespace

void ChooseIconTheme() {
  const QString chosen = QIcon::themeName();
  if (!chosen.isEmpty() && chosen != "hicolor") return;
  for (const char* name : kCommonThemes) {
    for (const QString& folder : QIcon::themeSearchPaths()) {
      if (QFile::exists(folder + "/" + name + "/index.theme")) {
        QIcon::setThemeName(name);
        return;
      }
    }
  }
}

QIcon ToolbarIcon(const Picture& picture) {
  if (picture.themeIcon.empty()) {
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    return QIcon(blank);
  }
  QIcon own;
  own.addPixmap(Tile(picture.symbol, picture.tile, 16));
  own.addPixmap(Tile(picture.symbol, picture.tile, 32));
  return QIcon::fromTheme(QString::fromUtf8(picture.themeIcon.data(), picture.themeIcon.size()), own);
}

QIcon WindowIcon() {
  InitIconResource();
  // Every size drawn at build time, as the desktop's hicolor theme holds them.
  QIcon own;
  for (const QString& size : QDir(":/icons/hicolor").entryList()) {
    const QString file = ":/icons/hicolor/" + size + "/apps/nudax.png";
    if (QFile::exists(file)) own.addFile(file);
  }
  if (!own.isNull()) return own;
  for (int size : {16, 32, 64}) own.addPixmap(Tile("N", 0xff2a5caa, size));
  return own;
}

}  // namespace nudax
