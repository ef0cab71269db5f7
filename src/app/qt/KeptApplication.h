// The application object, and the last guard of every event the program is given: a failure that
// an event's handler lets out (a slot, a timer, a queued call, a handler of any widget) is kept
// inside and told on the status line, so the program and its unsaved text stay.
#pragma once

#include <QApplication>
#include <functional>
#include <string>

namespace nudax {

class KeptApplication : public QApplication {
 public:
  KeptApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  // Where a failure is told; until it is set, a failure is only kept.
  void SetReport(std::function<void(const std::string&)> report) { report_ = std::move(report); }
  bool notify(QObject* receiver, QEvent* e) override;

 private:
  std::function<void(const std::string&)> report_;
};

}  // namespace nudax
