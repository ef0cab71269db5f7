/*
 * Words the editor's reports and hands messages, title and level to the host. The text builders
 * touch no state; the Show functions and SetLevel act on the Context.
 */
#include "core/Report.h"

namespace nudax {

std::string ErrorText(int site, std::string_view description) {
  return "Error(" + std::to_string(site) + "): \"" + std::string(description) + "\"";
}

std::string TitleText(std::string_view path, long currentFile, long lastFile) {
  std::string title = "Nudax editor";
  if (!path.empty()) {
    title += " - ";
    title += path;
    // Indexes count from 0, people from 1: currentFile 0 and lastFile 2 give "file #1 of 3".
    title += " - file #" + std::to_string(currentFile + 1) + " of " + std::to_string(lastFile + 1);
  }
  return title;
}

std::string OpenedText(std::string_view path, Pos length) {
  return "Opened \"" + std::string(path) + "\" (" + std::to_string(length) + " bytes)";
}

void ShowMessage(Context& c, std::string_view text) {
  // Each step on its own: a failing status line still repaints and lets events run.
  try { c.host.SetStatus(text); } catch (...) {}
  try { c.host.Repaint(); } catch (...) {}
  try { c.host.ProcessEvents(); } catch (...) {}
}

void ShowTitle(Context& c, std::string_view path) {
  // The numbers come from the current level's entries, so the level must be set before this call.
  Guarded(c, kSiteShowTitle, [&] {
    c.host.SetTitle(TitleText(path, c.st.CurrentFile(), c.st.LastFile()));
  });
}

void SetLevel(Context& c, int level) {
  // The title is not redrawn here.
  c.st.currentLevel = level;
  c.host.SetLevelLabel(std::to_string(level));
}

}  // namespace nudax
