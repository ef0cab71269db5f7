#include "dragdrop/DropCommands.h"

#include <string>
#include <vector>

#include "files/FileCommands.h"
#include "core/Report.h"
#include "files/TextFile.h"
#include "filetools/FileToolCommands.h"
#include "links/LinkMarkup.h"

namespace nudax {

using Paths = std::vector<std::string>;

// The dropped files become the current level's list, and the first is opened.
void OpenDropped(Context& c, const Paths& paths) {
  // A changed text is offered for saving first, as Open File(s) does.
  if (!SavePromptPasses(c)) return;
  const int level = c.st.currentLevel;
  const long n = static_cast<long>(paths.size());
  c.st.fileList.GrowTo(n);
  for (long k = 0; k < n; ++k) c.st.fileList.Set(level, k, paths[static_cast<size_t>(k)]);
  c.st.currentFile[level] = 0;
  c.st.lastFile[level] = n - 1;
  const std::string path = c.st.fileList.At(level, 0);
  Pos length = 0;
  if (!OpenInEditor(c, path, length)) return;
  ShowTitle(c, path);
  ShowMessage(c, OpenedText(path, length));
}

void DeleteDropped(Context& c, const Paths& paths) { DeletePaths(c, paths, OnFailure::Stop); }

void InsertLinksDropped(Context& c, const Paths& paths) {
  const std::string markup = LinksMarkup(paths);
  Editor& ed = c.editor();
  const Pos at = ed.SelStart();
  ed.Insert(at, markup);
  ed.SetSelStart(at + static_cast<Pos>(markup.size()));
}

void LookForFiles(Context& c, std::span<const DropModeRow> modes) {
  if (c.drops.empty()) return;
  // Taken off the queue before anything runs: the drop is released on every way out, and a drop
  // queued while this one is handled waits for the next turn.
  const Paths paths = std::move(c.drops.front());
  c.drops.pop_front();
  if (paths.empty()) return;
  for (const auto& row : modes) {
    if (row.mode != c.dropMode) continue;
    Guarded(c, row.site, [&] { row.act(c, paths); });
    return;
  }
  ShowMessage(c, "Internal program error");
}

}  // namespace nudax
