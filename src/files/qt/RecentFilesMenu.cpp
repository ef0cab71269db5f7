#include "files/qt/RecentFilesMenu.h"

#include <QAction>
#include <QApplication>
#include <QProxyStyle>
#include <QSet>
#include <QStyleOptionMenuItem>

#include "base/qt/TextCodec.h"
#include "model/Messages.h"
#include "platform/FileSystem.h"

namespace nudax {

namespace {

// Draws the entries of files that are gone greyed, as disabled entries are drawn, while they stay
// enabled: choosing one is how it leaves the list, by the mouse or by the keys.
class GreyedEntries : public QProxyStyle {
 public:
  QSet<QString> gone;

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_MenuItem) {
      if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
          item && gone.contains(item->text)) {
        QStyleOptionMenuItem greyed(*item);
        for (QPalette::ColorRole role :
             {QPalette::Text, QPalette::ButtonText, QPalette::WindowText, QPalette::HighlightedText})
          greyed.palette.setColor(role, item->palette.color(QPalette::Disabled, QPalette::Text));
        QProxyStyle::drawControl(element, &greyed, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

GreyedEntries* StyleOf(QMenu& menu) {
  if (auto* style = menu.findChild<GreyedEntries*>(QString(), Qt::FindDirectChildrenOnly)) return style;
  auto* style = new GreyedEntries;
  style->setParent(&menu);
  menu.setStyle(style);
  return style;
}

// Entries 1 to 9 and 10 take their number as the access key, as other editors' lists do.
QString EntryText(std::size_t k, const std::string& path) {
  QString shown = ToDisplay(path);
  shown.replace('&', "&&");
  return k < 9 ? QString("&%1 %2").arg(k + 1).arg(shown) : QString("1&0 %1").arg(shown);
}

}  // namespace

void FillRecentFilesMenu(QMenu& menu, const std::vector<std::string>& paths,
                         const std::function<void(const std::string&)>& chosen) {
  GreyedEntries* style = StyleOf(menu);
  style->gone.clear();
  menu.clear();
  if (paths.empty()) {
    menu.addAction(ToDisplay(messages::kNoRecentFiles))->setEnabled(false);
    return;
  }
  for (std::size_t k = 0; k < paths.size(); ++k) {
    const std::string path = paths[k];
    QAction* action = menu.addAction(EntryText(k, path));
    action->setObjectName(QString("RecentFile%1").arg(k + 1));
    FileInfo info;
    const bool present = Stat(path, info).ok() && info.kind == FileKind::Regular;
    action->setData(present);
    if (!present) style->gone.insert(action->text());
    QObject::connect(action, &QAction::triggered, &menu, [chosen, path] { chosen(path); });
  }
}

}  // namespace nudax
