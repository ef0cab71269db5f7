#include "files/MoveCommands.h"

#include "core/Texts.h"
#include "files/FileCommands.h"
#include "core/Report.h"
#include "files/ShowFile.h"
#include "files/TextFile.h"

namespace nudax {

namespace {

// Shows the entry the position moved to; the position stays moved when it cannot be shown.
void ShowMovedEntry(Context& c) {
  const std::string path = c.st.CurrentPath();
  if (ShowFile(c, path)) return;
  c.host.MessageBox(texts::kCannotDisplay, Buttons::OkOnly);
  ShowTitle(c, path);
}

}  // namespace

void PreviousFile(Context& c) {
  Guarded(c, kSitePreviousFile, [&] {
    if (c.st.CurrentFile() <= 0) {
      ShowMessage(c, texts::kFirstFile);
      return;
    }
    if (!SavePromptPasses(c)) return;
    --c.st.CurrentFile();
    ShowMovedEntry(c);
  });
}

void NextFile(Context& c) {
  Guarded(c, kSiteNextFile, [&] {
    if (c.st.CurrentFile() >= c.st.LastFile()) {
      ShowMessage(c, texts::kLastFile);
      return;
    }
    if (!SavePromptPasses(c)) return;
    ++c.st.CurrentFile();
    ShowMovedEntry(c);
  });
}

void UpOneLevel(Context& c) {
  Guarded(c, kSiteUpOneLevel, [&] {
    if (!SavePromptPasses(c)) return;
    if (c.st.currentLevel <= 0) {
      ShowMessage(c, texts::kAtHighestLevel);
      return;
    }
    SetLevel(c, c.st.currentLevel - 1);
    const std::string path = c.st.CurrentPath();
    if (!path.empty()) {
      ShowFile(c, path);
    } else {
      c.editor().SetText("");
      ShowTitle(c, "");
      c.st.textChanged = false;
    }
  });
}

void DeleteCurrentFile(Context& c) {
  Guarded(c, kSiteDeleteCurrentFile, [&] {
    const int level = c.st.currentLevel;
    const std::string path = c.st.CurrentPath();
    if (path.empty()) {
      ShowMessage(c, texts::kNoFilename);
      return;
    }
    if (!DeleteOneFile(c, path)) return;
    long& current = c.st.CurrentFile();
    long& last = c.st.LastFile();
    if (last == 0) {
      c.st.fileList.Set(level, current, "");
      c.editor().SetText("");
      c.st.textChanged = false;
      ShowTitle(c, "");
      ShowMessage(c, texts::Deleted(path));
      return;
    }
    if (current == last) {
      --current;
    } else {
      for (long i = current; i < last; ++i) c.st.fileList.Set(level, i, c.st.fileList.At(level, i + 1));
    }
    --last;
    ShowFile(c, c.st.CurrentPath());
  });
}

}  // namespace nudax
