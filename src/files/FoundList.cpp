/*
 * Turns a set of found files into the next level's list, with the index, depth and save prompt
 * checked before the navigation changes.
 */
#include "files/FoundList.h"

#include "files/FileCommands.h"
#include "files/ShowFile.h"
#include "model/Messages.h"
#include "model/Report.h"

namespace nudax {

bool ShowFoundAsNextLevel(Context& c, const std::vector<std::string>& files, long chosen) {
  NavigationHistory& nav = c.st.nav;
  if (chosen < 0 || chosen >= static_cast<long>(files.size())) return false;
  if (nav.Level() >= kDeepestLevel) {
    // Levels count from 0, hence the added one.
    ShowMessage(c, messages::AtMaximumDepth(kDeepestLevel + 1));
    return false;
  }
  if (!SavePromptPasses(c)) return false;
  const int level = nav.Level();
  RememberPlace(c);  // Go up one level comes back here
  nav.StartLinks();
  for (const std::string& path : files) nav.AddLink(path);
  nav.ChooseLink(chosen);
  // The level changes only once the file has opened.
  return ShowFile(c, files[static_cast<std::size_t>(chosen)], [&] { SetLevel(c, level + 1); });
}

}  // namespace nudax
