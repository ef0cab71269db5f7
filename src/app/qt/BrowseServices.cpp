// The host's services for browsing a folder of pages: the kept list of recent files and the
// desktop's browser.
#include <QDesktopServices>
#include <QSettings>
#include <QUrl>
#include <QVariantList>

#include "app/qt/MainWindow.h"
#include "app/qt/QtHost.h"
#include "app/qt/UserSettings.h"

namespace nudax {

namespace {

// Paths are bytes, not always UTF-8: each is kept as the bytes it is.
const char* const kRecentKey = "files/recent";

}  // namespace

std::vector<std::string> QtHost::LoadRecentFiles() {
  std::vector<std::string> paths;
  for (const QVariant& v : UserSettings().value(kRecentKey).toList()) {
    const QByteArray bytes = v.toByteArray();
    if (!bytes.isEmpty() && paths.size() < kRecentFiles) paths.emplace_back(bytes.constData(), bytes.size());
  }
  return paths;
}

void QtHost::SaveRecentFiles(const std::vector<std::string>& paths) {
  QVariantList kept;
  for (const std::string& p : paths) kept.push_back(QByteArray(p.data(), static_cast<qsizetype>(p.size())));
  QSettings settings = UserSettings();
  settings.setValue(kRecentKey, kept);
}

bool QtHost::OpenAddress(const std::string& address) {
  const QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())));
  return url.isValid() && QDesktopServices::openUrl(url);
}

void QtHost::ShowBackLinks(const std::string& path, const std::string& folder) { window_.ShowBackLinks(path, folder); }

void QtHost::FileWritten(const std::string& path) { window_.FileWritten(path); }

}  // namespace nudax
