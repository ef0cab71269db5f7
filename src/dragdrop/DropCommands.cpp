#include "dragdrop/DropCommands.h"

namespace nudax {

void ChooseDropMode(Context& c, DropMode mode) {
  for (const auto& entry : kDropModes) c.host.SetMenuChecked(entry.menuName, entry.mode == mode);
  c.dropMode = mode;
  for (const auto& entry : kDropModes)
    if (entry.mode == mode) c.host.SetDndLabel(entry.label);
}

void LookForFiles(Context& c) {
  if (c.drops.empty()) return;
  // Taking the drop releases it; the drop modes act on it once they exist.
  c.drops.pop_front();
}

}  // namespace nudax
