/*
 * Wraps Qt's event delivery in KeepFailure.
 */
#include "app/qt/KeptApplication.h"

#include "base/Failure.h"

namespace nudax {

bool KeptApplication::notify(QObject* receiver, QEvent* e) {
  // Stays true when delivery fails, so the sender sees the event as handled.
  bool handled = true;
  KeepFailure([&] { handled = QApplication::notify(receiver, e); },
              [&](const std::string& message) {
                if (report_) report_(message);
              });
  return handled;
}

}  // namespace nudax
