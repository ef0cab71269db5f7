/*
 * Converts file names to bytes and back, with the same encoding in both directions, chosen by
 * platform.
 */
#include "text/qt/FileNames.h"

#include <QDir>
#include <QFile>

namespace nudax {

std::string FileNameBytes(const QString& name) {
#ifdef _WIN32
  // C:\a becomes C:/a, and FileNameText leaves the slashes so.
  const QByteArray b = QDir::fromNativeSeparators(name).toUtf8();
#else
  const QByteArray b = QFile::encodeName(name);
#endif
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

QString FileNameText(std::string_view bytes) {
  const QByteArray b(bytes.data(), static_cast<qsizetype>(bytes.size()));
#ifdef _WIN32
  return QString::fromUtf8(b);
#else
  return QFile::decodeName(b);
#endif
}

}  // namespace nudax
