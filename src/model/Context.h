// Everything a command works on: the host services, the editor state and the queued drops.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "model/Host.h"
#include "model/DropModes.h"
#include "model/EditorState.h"

namespace nudax {

// The shown file as the editor last read or wrote it, so that a save can tell whether another
// program has changed it since.
struct FileStamp {
  std::string path;  // "" when nothing is known
  std::int64_t size = 0, modifiedNs = 0;
  std::uint64_t device = 0, inode = 0;
  bool operator==(const FileStamp&) const = default;
};

struct Context {
  explicit Context(Host& h) : host(h) {}
  Host& host;
  EditorState st;
  DropMode dropMode = DropMode::OpenFiles;
  bool underline = false;
  bool lineNumbers = false;
  // Drops queued by the window, each the full paths in the order given; LookForFiles takes them.
  std::deque<std::vector<std::string>> drops;
  FileStamp lastSeen;

  Editor& editor() { return host.editor(); }
};

}  // namespace nudax
