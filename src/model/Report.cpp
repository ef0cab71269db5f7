/*
 * Wording comes from messages, and the host shows it; the title's file numbers are those of the
 * navigation history's current level.
 */
#include "model/Report.h"

#include "model/Messages.h"

namespace nudax {

std::string ErrorText(int site, std::string_view description) { return messages::Failure(site, description); }

std::string TitleText(std::string_view path, long currentFile, long lastFile) {
  return messages::Title(path, currentFile, lastFile);
}

std::string OpenedText(std::string_view path, Pos length) { return messages::Opened(path, length); }

void ShowMessage(Context& c, std::string_view text) {
  // Each step on its own: a failing status line still repaints and lets events run.
  Quietly([&] { c.host.SetStatus(text); });
  Quietly([&] { c.host.Repaint(); });
  Quietly([&] { c.host.ProcessEvents(); });
}

void ShowTitle(Context& c, std::string_view path) {
  // A failure while building or setting the title is reported on the status line through
  // ShowMessage.
  Guarded(c, kSiteShowTitle, [&] { c.host.SetTitle(TitleText(path, c.st.nav.Current(), c.st.nav.Last())); });
}

void SetLevel(Context& c, int level) {
  // The history moves first: level 100 throws here, so the label keeps showing the old level.
  c.st.nav.SetLevel(level);
  c.host.SetLevelLabel(std::to_string(level));
}

}  // namespace nudax
