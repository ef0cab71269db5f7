/*
 * Puts a file or an empty text on show, and stores and restores the reader's place in the
 * navigation history.
 */
#include "files/ShowFile.h"

#include "files/FileSteps.h"
#include "model/Messages.h"
#include "model/Report.h"

namespace nudax {

bool ShowFile(Context& c, const std::string& path, const std::function<void()>& opened, ShownAs as) {
  Pos length = 0;
  if (!OpenInEditor(c, path, length)) return false;
  // Runs before the title is made, so a level set here already counts for it.
  if (opened) opened();
  ShowTitle(c, path);
  if (as == ShownAs::Quietly) return true;
  ShowMessage(c, as == ShownAs::Opened ? OpenedText(path, length) : messages::Reloaded(path, length));
  return true;
}

void ShowEmptyText(Context& c) {
  c.editor().LoadEmpty();
  c.st.shownPath.clear();
  c.st.textChanged = false;
}

void RememberPlace(Context& c) {
  // After a failed move the text belongs to another entry, whose caret must not be stored here.
  if (!c.st.EditorShowsEntry()) return;
  const Editor& ed = c.editor();
  c.st.nav.RememberPlace({ed.SelStart(), ed.FirstVisiblePos()});
}

void ReturnToPlace(Context& c) {
  const auto place = c.st.nav.PlaceToReturnTo();
  if (!place) return;
  Editor& ed = c.editor();
  ed.SetSelStart(place->caret);
  ed.ScrollToShow(place->firstVisible);
}

}  // namespace nudax
