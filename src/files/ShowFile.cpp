#include "files/ShowFile.h"

#include "model/Messages.h"
#include "model/Report.h"
#include "files/FileSteps.h"

namespace nudax {

bool ShowFile(Context& c, const std::string& path, const std::function<void()>& opened, ShownAs as) {
  Pos length = 0;
  if (!OpenInEditor(c, path, length)) return false;
  if (opened) opened();
  ShowTitle(c, path);
  ShowMessage(c, as == ShownAs::Opened ? OpenedText(path, length) : messages::Reloaded(path, length));
  return true;
}

void ShowEmptyText(Context& c) {
  c.editor().LoadEmpty();
  c.st.shownPath.clear();
  c.st.textChanged = false;
}

void RememberPlace(Context& c) {
  const std::string& path = c.st.CurrentPath();
  if (path.empty() || !c.st.EditorShowsEntry()) return;
  const Editor& ed = c.editor();
  c.st.places.Remember(c.st.currentLevel, c.st.CurrentFile(), path, {ed.SelStart(), ed.FirstVisiblePos()});
}

void ReturnToPlace(Context& c) {
  const auto place = c.st.places.Find(c.st.currentLevel, c.st.CurrentFile(), c.st.CurrentPath());
  if (!place) return;
  Editor& ed = c.editor();
  ed.SetSelStart(place->caret);
  ed.ScrollToShow(place->firstVisible);
}

void SetFileList(Context& c, int level, const std::vector<std::string>& paths) {
  c.st.places.ForgetFrom(level);
  const long n = static_cast<long>(paths.size());
  c.st.fileList.GrowTo(n);
  for (long i = 0; i < n; ++i) c.st.fileList.Set(level, i, paths[static_cast<std::size_t>(i)]);
  c.st.currentFile[level] = 0;
  c.st.lastFile[level] = n - 1;
}

}  // namespace nudax
