#include "files/ShowFile.h"

#include "core/Texts.h"
#include "core/Report.h"
#include "files/TextFile.h"

namespace nudax {

bool ShowFile(Context& c, const std::string& path, const std::function<void()>& opened, ShownAs as) {
  Pos length = 0;
  if (!OpenInEditor(c, path, length)) return false;
  if (opened) opened();
  ShowTitle(c, path);
  ShowMessage(c, as == ShownAs::Opened ? OpenedText(path, length) : texts::Reloaded(path, length));
  return true;
}

void SetFileList(Context& c, int level, const std::vector<std::string>& paths) {
  const long n = static_cast<long>(paths.size());
  c.st.fileList.GrowTo(n);
  for (long i = 0; i < n; ++i) c.st.fileList.Set(level, i, paths[static_cast<std::size_t>(i)]);
  c.st.currentFile[level] = 0;
  c.st.lastFile[level] = n - 1;
}

}  // namespace nudax
