// The chosen drop mode and the drops waiting for their turn.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "dragdrop/DropModes.h"

namespace nudax {

struct Drops {
  DropMode mode = DropMode::OpenFiles;
  // Each drop the full paths in the order given; LookForFiles takes them one at a time.
  std::deque<std::vector<std::string>> queue;
};

}  // namespace nudax
